# What the two scripts that run draft_levels.py share: PYTHON, SOURCE and OUT given, and OUT a new,
# empty scratch folder.
foreach(variable PYTHON SOURCE OUT)
    if(NOT ${variable})
        message(FATAL_ERROR "${variable} not set")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

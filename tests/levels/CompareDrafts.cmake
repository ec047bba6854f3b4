# Fails unless the level files drafted from tools/levelcheck/level_designs.py are, byte for byte,
# the ones in data/levels: a hand edit of a drafted file would be lost at the next draft.
# cmake -DPYTHON=<python3> -DSOURCE=<source tree> -DOUT=<scratch folder> -P CompareDrafts.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/DraftScratch.cmake)
# The script runs from the source tree, where Python would leave its compiled modules: -B keeps
# them unwritten, whatever the environment says (a compiled-modules folder already there is the
# developer's own).
set(compiled ${SOURCE}/tools/levelcheck/__pycache__)
set(compiled_before FALSE)
if(EXISTS ${compiled})
    set(compiled_before TRUE)
endif()
unset(ENV{PYTHONDONTWRITEBYTECODE})
execute_process(COMMAND ${PYTHON} -B ${SOURCE}/tools/levelcheck/draft_levels.py --out ${OUT}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "draft_levels.py failed (${status}):\n${error}")
endif()
if(NOT compiled_before AND EXISTS ${compiled})
    message(FATAL_ERROR "draft_levels.py left its compiled modules in the source tree: ${compiled}")
endif()

file(GLOB drafted RELATIVE ${OUT} ${OUT}/*.txt)
list(LENGTH drafted count)
if(count EQUAL 0)
    message(FATAL_ERROR "draft_levels.py drafted nothing into ${OUT}")
endif()
set(differ "")
foreach(name ${drafted})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SOURCE}/data/levels/${name}
                    RESULT_VARIABLE same OUTPUT_QUIET ERROR_QUIET)
    if(NOT same EQUAL 0)
        list(APPEND differ "data/levels/${name}")
    endif()
endforeach()
if(differ)
    list(JOIN differ "\n" report)
    message(FATAL_ERROR "drafted from tools/levelcheck/level_designs.py, yet different (edit the design and "
                        "redraft with python3 tools/levelcheck/draft_levels.py):\n${report}")
endif()
file(REMOVE_RECURSE ${OUT})
message(STATUS "${count} drafted level files match data/levels")

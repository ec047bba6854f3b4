# Fails unless draft_levels.py refuses what it does not know before it drafts: --help prints the
# usage with status 0, an unknown word or a misspelt option prints it with status 2, and none of
# them writes a file. The script runs from a scratch copy of its folder, so its default output is
# the scratch tree's data/levels, never the source tree's.
# cmake -DPYTHON=<python3> -DSOURCE=<source tree> -DOUT=<scratch folder> -P DraftCommandLine.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/DraftScratch.cmake)
file(MAKE_DIRECTORY ${OUT}/data/levels ${OUT}/elsewhere)
file(COPY ${SOURCE}/tools/levelcheck/draft_levels.py ${SOURCE}/tools/levelcheck/level_designs.py
          ${SOURCE}/tools/levelcheck/chapter_plan.h DESTINATION ${OUT}/tools/levelcheck)
set(script ${OUT}/tools/levelcheck/draft_levels.py)

# Runs the script with the words given: it must end with status wanted, print its usage and leave
# both output folders empty.
function(expect_usage wanted)
    execute_process(COMMAND ${PYTHON} ${script} ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    if(NOT status EQUAL wanted)
        message(FATAL_ERROR "draft_levels.py ${ARGN}: status ${status}, not ${wanted}:\n${out}${error}")
    endif()
    if(NOT "${out}${error}" MATCHES "usage: draft_levels.py")
        message(FATAL_ERROR "draft_levels.py ${ARGN} printed no usage:\n${out}${error}")
    endif()
    file(GLOB written ${OUT}/data/levels/* ${OUT}/elsewhere/*)
    if(written)
        message(FATAL_ERROR "draft_levels.py ${ARGN} wrote:\n${written}")
    endif()
endfunction()

expect_usage(0 --help)
expect_usage(2 draft)
expect_usage(2 --chek)
expect_usage(2 --out ${OUT}/elsewhere --chek)

# The copy does draft into its own data/levels when asked, so a write above would have been seen.
execute_process(COMMAND ${PYTHON} ${script} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
file(GLOB drafted ${OUT}/data/levels/*.txt)
if(NOT status EQUAL 0 OR NOT drafted)
    message(FATAL_ERROR "the scratch copy of draft_levels.py drafted nothing (${status}):\n${error}")
endif()
file(REMOVE_RECURSE ${OUT})
message(STATUS "draft_levels.py drafts nothing on --help, an unknown word or a misspelt option")

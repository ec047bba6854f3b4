# Runs CHECK (CheckHolds.cmake, or another version of it) on the small tree of data/holds and fails
# unless it fails with exactly the report below: each line quoted whole, its semicolons and
# brackets as written, and nothing of game/commented.h, whose calls are all in comments or strings.
# A regular expression of ctest cannot say this: CTest splits one at its semicolons into
# alternatives of which any one passes.
# cmake -DCHECK=<CheckHolds.cmake> -DSRC=<data/holds> -P ExpectHoldsReport.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT SRC)
    message(FATAL_ERROR "CHECK and SRC must be set")
endif()

# The count, then a splash, a box, a waiting screen and slides each calling past the hold, spelt
# every way the check must read: a bare call after `using namespace platform;`, a call after a
# "/*" in a line comment and in a string, and a call after a character literal's quote.
set(expected [[
Flips or waits past the hold: 9
core/TGame_pause.cpp:4: ccFlipInTheMainLoop();
game/box.h:6: ccFlipInTheMainLoop();
media/new_splash.cpp:7: platform::Flip(1);
media/slides.cpp:7: platform::Flip(1);
media/slides.cpp:9: Say('"'), platform::Delay(5), Say("done");
screens/using_platform.cpp:5: Flip(frames[i]);
screens/using_platform.cpp:6: Delay(20);
screens/waits.cpp:4: ::platform::Delay(5);
screens/waits.cpp:5: platform :: Flip (0);
]])
set(never_named game/commented.h platform/)

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${SRC} -P ${CHECK} RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
# CMake sets a message's lines in by two spaces, the check's quoted lines by more: each line is
# compared whole with the indent taken off.
string(REGEX REPLACE "\n[ \t]+" "\n" lines "\n${output}\n")

set(faults "")
if(result EQUAL 0)
    string(APPEND faults "\n  the check passed")
endif()
while(NOT expected STREQUAL "")
    string(FIND "${expected}" "\n" end)
    string(SUBSTRING "${expected}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${expected}" ${end} -1 expected)
    string(FIND "${lines}" "\n${line}\n" at)
    if(at EQUAL -1)
        string(APPEND faults "\n  missing: ${line}")
    endif()
endwhile()
foreach(name ${never_named})
    string(FIND "${output}" "${name}" at)
    if(NOT at EQUAL -1)
        string(APPEND faults "\n  reported: ${name}")
    endif()
endforeach()

if(NOT faults STREQUAL "")
    message("The check's output:\n${output}")
    message(FATAL_ERROR "The hold check's report is not the one expected:${faults}\n")
endif()
message(STATUS "The hold check reports every flip and wait past the hold below ${SRC}, and only those")

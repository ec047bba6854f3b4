# Fails when a file of SRC shows a frame or waits where no hold can be: out of play (minimised,
# behind another window, under a screen lock) a loop of its own must stand still with its sounds
# held, and only the framework's flips and waits do that for it (framework/cc_out_of_play.h). A
# new splash or box that flipped with platform::Flip, or yielded with platform::Delay, would play
# on behind a lock with no test to notice; here it fails the build's checks until it calls
# ccFlip or one of the waits, or is added below with its reason.
#   platform::Flip       only the framework's flips (ccFlip holds, ccFlipInTheMainLoop is the main
#                        loop's);
#   platform::Delay      only the waits that hold at every pass, and the main loop's own pause;
#   ccFlipInTheMainLoop  only the main loop and the single frames it shows between two of its
#                        passes: its own check pauses the game there.
# platform itself, which defines them, is not read. A mention in a comment does not count.
# cmake -DSRC=<src folder> -P CheckHolds.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
    message(FATAL_ERROR "SRC not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# Each call (its spelling: a regular expression) and the files that may make it, each with its
# reason.
set(calls Flip Delay ccFlipInTheMainLoop)
set(spelt_Flip "platform[ \t]*::[ \t]*Flip")
set(spelt_Delay "platform[ \t]*::[ \t]*Delay")
set(spelt_ccFlipInTheMainLoop "ccFlipInTheMainLoop")
set(allowed_Flip
    framework/cc_draw.cpp          # ccFlip and ccFlipInTheMainLoop, the game's only flips
)
set(allowed_Delay
    framework/cc_input.cpp         # ccWaitForTime and ccWaitForKeyOrMouse, each pass held
    core/TGame_pause.cpp           # the main loop's pause, which is its own hold
)
set(allowed_ccFlipInTheMainLoop
    framework/cc_draw.h            # declared
    framework/cc_draw.cpp          # defined, and ccFlip's flip before its hold
    core/TGame_loop.cpp            # the main loop's flip
    core/TGame_keys.cpp            # the frame after the boss key's minimise, read in the main loop
    media/TGameFade.cpp            # a screen fade's last frame, run by the main loop
    media/TLoadingScreen.cpp       # the loading picture a screen shows while the main loop loads it
    framework/cc_out_of_play.cpp   # the one frame that shows a held loop held, inside the hold
)

set(found "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
foreach(file ${files})
    if(file MATCHES "^platform/")
        continue()
    endif()
    # The file's lines as a CMake list, numbered as written: the characters a list reads (";", the
    # brackets, the backslash) are taken out first, and only names are looked for.
    file(READ ${SRC}/${file} text)
    string(REGEX REPLACE "[];[\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(REGEX REPLACE "//.*$" "" code "${line}")
        foreach(call ${calls})
            if(code MATCHES "(^|[^A-Za-z0-9_])${spelt_${call}}([^A-Za-z0-9_]|$)"
               AND NOT file IN_LIST allowed_${call})
                string(STRIP "${code}" code)
                list(APPEND found "${file}:${number}: ${code}")
            endif()
        endforeach()
    endforeach()
endforeach()

list(LENGTH found count)
if(count GREATER 0)
    list(JOIN found "\n" report)
    message(FATAL_ERROR "Flips or waits past the hold: ${count}\n${report}\n"
                        "Outside the main loop flip with ccFlip and wait with ccWaitForTime or "
                        "ccWaitForKeyOrMouse (they hold while the game is out of play); a file that "
                        "must call one itself is added to tests/layers/CheckHolds.cmake with its reason.")
endif()
message(STATUS "Every flip and wait below ${SRC} holds")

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
# platform itself, which defines them, is not read. A mention in a comment or a string does not
# count; after `using namespace platform;` a bare Flip( or Delay( is platform's.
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

# The characters a CMake list reads (";", the brackets, the backslash) stand in the text as control
# characters no source holds, so that a file splits into its lines and each is quoted as written.
string(ASCII 28 semicolon_mark)
string(ASCII 29 open_mark)
string(ASCII 30 close_mark)
string(ASCII 31 backslash_mark)
# A string or character literal on one line, escapes and all: what it names is no call. A character
# literal is the one or escaped character, so that '"' opens no string and 1'000 no literal.
set(literal "\"([^\"${backslash_mark}\n]|${backslash_mark}[^\n])*\"|'(${backslash_mark}[^\n]|[^'\n])'")

set(found "")
set(count 0)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
foreach(file ${files})
    if(file MATCHES "^platform/")
        continue()
    endif()
    file(READ ${SRC}/${file} text)
    string(REPLACE ";" "${semicolon_mark}" text "${text}")
    string(REPLACE "[" "${open_mark}" text "${text}")
    string(REPLACE "]" "${close_mark}" text "${text}")
    string(REPLACE "\\" "${backslash_mark}" text "${text}")
    string(REPLACE "\n" ";" written "${text}")
    # The code of the file keeps every line end, so that its lines are numbered as written: a block
    # comment is blanked but for its line ends, then the literals are emptied. A "/*" after a line
    # comment's "//", or inside a literal, opens no comment (a path such as "Data/*.png" would hide
    # every call after it).
    set(code_text "")
    while(TRUE)
        string(FIND "${text}" "/*" open)
        if(open EQUAL -1)
            string(APPEND code_text "${text}")
            break()
        endif()
        string(SUBSTRING "${text}" 0 ${open} before)
        string(APPEND code_text "${before}")
        string(SUBSTRING "${text}" ${open} -1 text)
        string(FIND "${code_text}" "\n" line_start REVERSE)
        math(EXPR line_start "${line_start} + 1")
        string(SUBSTRING "${code_text}" ${line_start} -1 line_so_far)
        string(REGEX REPLACE "${literal}" "" line_so_far "${line_so_far}")
        if(line_so_far MATCHES "//|\"")
            string(APPEND code_text "/*")
            string(SUBSTRING "${text}" 2 -1 text)
            continue()
        endif()
        string(FIND "${text}" "*/" close)
        if(close EQUAL -1)
            set(comment "${text}")
            set(text "")
        else()
            math(EXPR after "${close} + 2")
            string(SUBSTRING "${text}" 0 ${after} comment)
            string(SUBSTRING "${text}" ${after} -1 text)
        endif()
        string(REGEX REPLACE "[^\n]" "" comment "${comment}")
        string(APPEND code_text "${comment}")
    endwhile()
    string(REGEX REPLACE "${literal}" "\"\"" code_text "${code_text}")
    string(REGEX REPLACE "//[^\n]*" "" code_text "${code_text}")
    # With platform's names brought in, a bare Flip( or Delay( is platform's.
    set(bare "")
    if(code_text MATCHES "using[ \t]+namespace[ \t]+(::)?platform[ \t]*${semicolon_mark}")
        set(bare "|(^|[^A-Za-z0-9_.>:])")
    endif()
    string(REPLACE "\n" ";" lines "${code_text}")
    set(number 0)
    foreach(code IN LISTS lines)
        math(EXPR number "${number} + 1")
        foreach(call ${calls})
            set(spelt "(^|[^A-Za-z0-9_])${spelt_${call}}([^A-Za-z0-9_]|$)")
            if(bare AND NOT call STREQUAL "ccFlipInTheMainLoop")
                set(spelt "${spelt}${bare}${call}[ \t]*\\(")
            endif()
            if(code MATCHES "${spelt}" AND NOT file IN_LIST allowed_${call})
                # The line as written, set in by four spaces so that the message prints it as it
                # stands rather than as prose to wrap.
                math(EXPR index "${number} - 1")
                list(GET written ${index} line)
                string(STRIP "${line}" line)
                string(REPLACE "${semicolon_mark}" ";" line "${line}")
                string(REPLACE "${open_mark}" "[" line "${line}")
                string(REPLACE "${close_mark}" "]" line "${line}")
                string(REPLACE "${backslash_mark}" "\\" line "${line}")
                string(APPEND found "\n    ${file}:${number}: ${line}")
                math(EXPR count "${count} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(count GREATER 0)
    message(FATAL_ERROR "Flips or waits past the hold: ${count}${found}\n"
                        "Outside the main loop flip with ccFlip and wait with ccWaitForTime or "
                        "ccWaitForKeyOrMouse (they hold while the game is out of play); a file that "
                        "must call one itself is added to tests/layers/CheckHolds.cmake with its reason.")
endif()
message(STATUS "Every flip and wait below ${SRC} holds")

# sw_add_tests(folder SOURCES a.cpp ... [GL_SOURCES b.cpp ...] [LIBS lib ...] [REQUIRES fixture ...]
#              [TIMEOUT seconds] [SCALED_WINDOW gtest-filter] [GL_LAUNCHER command ...]
#              [DRAW_ON_READ] [WAITS])
# Makes test_<folder> (label <folder>) and test_<folder>_gl (labels <folder> and gl, needs a display).
# Every test is killed after its timeout, so a hung test fails instead of stalling the suite.
# REQUIRES names CTest fixtures (FIXTURES_REQUIRED) that run before the folder's tests. TIMEOUT
# raises the timeout of a folder whose tests run the whole game.
# SCALED_WINDOW names the GL tests (a gtest filter) that run a second time, as <name>.scaled_window,
# full screen on the larger desktop (SLEETWHISTLE_TEST_SCALED_WINDOW=1 opens the suite's mode full
# screen; the game opens full screen unless told otherwise), every frame drawn straight into the
# window at its scale (SLEETWHISTLE_OFFSCREEN_FRAME=0; players get the frame drawn at its size and
# scaled once) and its draws kept for whatever reads the frame, with the same checks as the first
# pass. GL_LAUNCHER runs each GL test through a command, e.g. one that gives
# it a display of its own (SW_PRIVATE_DISPLAY, for tests that read the window's pixels or the
# pointer). DRAW_ON_READ has the games that the GL tests run draw only the frames
# they keep (not in the scaled-window pass, which draws and presents every frame). WAITS weighs the
# GL tests as runs that mostly wait (below).
find_package(GTest REQUIRED)
include(GoogleTest)

set(SLEETWHISTLE_TEST_TIMEOUT 60 CACHE STRING "Seconds before CTest kills a test (raise for slow builds)")
# Off, the tests that need a display are neither built nor listed: the sanitizer build runs only
# the others, and building the rest would cost it more than running them.
option(SLEETWHISTLE_GL_TESTS "Build the tests that need a display" ON)

# How many tests run at once. scripts/test.sh counts the processors in thirds: CTest's -j is three
# times the number of busy tests it runs at once, and each test weighs its PROCESSORS. A test that
# keeps a processor busy weighs three thirds; a run that mostly waits on real time (a desktop's
# answer, a lock held for seconds, a level played on the real clock: the desktop runs) weighs two,
# so that half as many again of those run at once, on the time the others leave. Twice as many
# overloaded two busy cores: Mir then dropped a key for longer than its run allows. A test that
# starts threads of its own weighs more (levelcheck_all).
set(SW_TEST_BUSY 3)
set(SW_TEST_WAITS 2)

# sw_add_test_program(target SOURCES a.cpp ... [LIBS lib ...] [WHOLE lib ...] [TIMEOUT seconds]
#                     [FIXTURES fixture ...])
# One test program that needs no display, with the label of the folder it is made in. sw_add_tests
# makes a folder's; a folder whose tests must link apart (each module of the platform layer alone,
# so a call into a module above fails to link) makes more. WHOLE links static libraries whole:
# every object file, not only those the tests call, so each of their calls must resolve.
# In the caller's scope: T_TIMEOUT given a default, and `fixtures` the properties that make its
# tests wait for the fixtures listed in the variable named.
macro(sw_test_timeout_and_fixtures fixture_list)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT ${SLEETWHISTLE_TEST_TIMEOUT})
    endif()
    set(fixtures "")
    if(${fixture_list})
        list(JOIN ${fixture_list} ";" joined)
        set(fixtures FIXTURES_REQUIRED "${joined}")
    endif()
endmacro()

function(sw_add_test_program target)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;WHOLE;FIXTURES" ${ARGN})
    sw_test_timeout_and_fixtures(T_FIXTURES)
    add_executable(${target} ${T_SOURCES})
    list(TRANSFORM T_WHOLE REPLACE ".+" "$<LINK_LIBRARY:WHOLE_ARCHIVE,\\0>")
    target_link_libraries(${target} PRIVATE ${T_WHOLE} ${T_LIBS} GTest::gtest GTest::gtest_main)
    sw_warnings(${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT ${T_TIMEOUT} ${fixtures} PROCESSORS ${SW_TEST_BUSY} ENVIRONMENT "SLEETWHISTLE_HEADLESS=1")
endfunction()

function(sw_add_tests folder)
    cmake_parse_arguments(T "DRAW_ON_READ;WAITS" "TIMEOUT;SCALED_WINDOW" "SOURCES;GL_SOURCES;LIBS;REQUIRES;GL_LAUNCHER" ${ARGN})
    sw_test_timeout_and_fixtures(T_REQUIRES)
    # Every test of the folder carries the folder's label; GL tests add "gl".
    set_property(DIRECTORY PROPERTY LABELS ${folder})
    if(T_SOURCES)
        sw_add_test_program(test_${folder} SOURCES ${T_SOURCES} LIBS ${T_LIBS} test_support TIMEOUT ${T_TIMEOUT}
                            FIXTURES ${T_REQUIRES})
    endif()
    if(T_GL_SOURCES)
        # Each GL test also fails on an X error the platform passed while it ran.
        add_executable(test_${folder}_gl ${T_GL_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/XErrorsPassed.cpp)
        target_link_libraries(test_${folder}_gl PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main)
        sw_warnings(test_${folder}_gl)
        if(NOT SLEETWHISTLE_GL_TESTS)
            # Still defined, for the folder's own settings of it, but neither built nor listed.
            set_property(TARGET test_${folder}_gl PROPERTY EXCLUDE_FROM_ALL ON)
            return()
        endif()
        if(T_GL_LAUNCHER)
            # gtest_discover_tests runs the listing and every test through the target's emulator.
            set_property(TARGET test_${folder}_gl PROPERTY CROSSCOMPILING_EMULATOR ${T_GL_LAUNCHER})
        endif()
        set(weight ${SW_TEST_BUSY})
        if(T_WAITS)
            set(weight ${SW_TEST_WAITS})
        endif()
        set(draw "")
        if(T_DRAW_ON_READ)
            set(draw ENVIRONMENT_MODIFICATION "SLEETWHISTLE_DRAW_ON_READ=set:1")
        endif()
        gtest_discover_tests(test_${folder}_gl DISCOVERY_MODE PRE_TEST
            PROPERTIES LABELS gl TIMEOUT ${T_TIMEOUT} ${fixtures} PROCESSORS ${weight} ENVIRONMENT "SLEETWHISTLE_HEADLESS=1"
                       ${draw})
        if(T_SCALED_WINDOW)
            # Once more full screen, drawn at the window's scale: the frames read must be those of
            # the first pass, which the tests check against the frame drawn unscaled.
            gtest_discover_tests(test_${folder}_gl DISCOVERY_MODE PRE_TEST TEST_SUFFIX .scaled_window
                TEST_FILTER ${T_SCALED_WINDOW}
                PROPERTIES LABELS gl TIMEOUT ${T_TIMEOUT} ${fixtures} PROCESSORS ${weight} ENVIRONMENT "SLEETWHISTLE_HEADLESS=1"
                           ENVIRONMENT_MODIFICATION "SLEETWHISTLE_TEST_SCALED_WINDOW=set:1;SLEETWHISTLE_OFFSCREEN_FRAME=set:0")
        endif()
    endif()
endfunction()

# Fails unless, where apt-get is, scripts/play.sh installs only what building and running the game
# needs and builds it with the tests and benchmarks off, and scripts/test.sh adds the test
# libraries and the programs the suite runs and switches the tests and benchmarks back on (the
# build folder's cache keeps play.sh's off), leaving the caller's CMAKE_ARGS the last word.
# Each case runs the script with a PATH of its own: links to the few tools it names, a dpkg-query
# that finds nothing installed, an apt-get, sudo, cmake, ctest and game that only record their
# arguments, and an Xvfb that only makes its display's lock file and socket and waits to be ended.
# cmake -DBASH=<bash> -DSOURCE=<source tree> -P SetupWithApt.cmake
cmake_minimum_required(VERSION 3.25)

set(tmp /tmp)
if(DEFINED ENV{TMPDIR})
    set(tmp $ENV{TMPDIR})
endif()
execute_process(COMMAND mktemp -d ${tmp}/sleetwhistle-apt.XXXXXX
                OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

macro(fail)
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "${ARGN}")
endmacro()

# With those the suite's displays are started and ended (tests/support/x_servers.sh).
set(tools sh dirname nproc grep id mktemp mkdir rm mkfifo setsid tail sleep cat mv tr stat ln)
foreach(tool ${tools})
    find_program(real_${tool} ${tool} NO_CACHE)
    if(NOT real_${tool})
        fail("no ${tool} to link into the cases' PATH")
    endif()
endforeach()

# run_case(name SCRIPT script [CMAKE_ARGS words] [INSTALLS package...] [SKIPS package...]
#          [CONFIGURE -Doption=value...] [BUILD argument...] [THEN game|ctest])
# The script must end with status 0, having asked apt-get to install each of INSTALLS and none of
# SKIPS, configured with each CONFIGURE option's value last, built with BUILD, and run THEN.
function(run_case name)
    cmake_parse_arguments(C "" "SCRIPT;CMAKE_ARGS;THEN" "INSTALLS;SKIPS;CONFIGURE;BUILD" ${ARGN})
    string(MAKE_C_IDENTIFIER ${name} id)
    set(dir ${root}/${id})
    file(MAKE_DIRECTORY ${dir}/bin ${dir}/build/bin)
    foreach(tool ${tools})
        file(CREATE_LINK ${real_${tool}} ${dir}/bin/${tool} SYMBOLIC)
    endforeach()
    file(CREATE_LINK ${BASH} ${dir}/bin/bash SYMBOLIC)
    set(record "#!/bin/sh\nprintf '[%s]' \"$@\" >>${dir}/<log>.log\necho >>${dir}/<log>.log\n")
    foreach(fake apt-get cmake ctest)
        string(REPLACE <log> ${fake} script "${record}")
        file(WRITE ${dir}/bin/${fake} "${script}")
    endforeach()
    string(REPLACE <log> game script "${record}")
    file(WRITE ${dir}/build/bin/sleetwhistle "${script}")
    file(WRITE ${dir}/bin/dpkg-query "#!/bin/sh\nexit 1\n")
    file(WRITE ${dir}/bin/sudo "#!/bin/sh\nexec \"$@\"\n")
    # Its lock file and socket are the suite's to remove once it has been ended.
    file(WRITE ${dir}/bin/Xvfb "#!/bin/sh\nn=\${1#:}\n[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix\necho $$ > /tmp/.X$n-lock\n: > /tmp/.X11-unix/X$n\nexec sleep 600\n")
    file(CHMOD ${dir}/bin/apt-get ${dir}/bin/cmake ${dir}/bin/ctest ${dir}/bin/Xvfb ${dir}/bin/dpkg-query ${dir}/bin/sudo
               ${dir}/build/bin/sleetwhistle PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=BUILD_TYPE PATH=${dir}/bin BUILD_DIR=${dir}/build
                CMAKE_ARGS=${C_CMAKE_ARGS} ${BASH} ${SOURCE}/scripts/${C_SCRIPT}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        fail("${name}: ${C_SCRIPT} ended with status ${status}:\n${out}${error}")
    endif()
    foreach(log apt-get cmake ${C_THEN})
        if(NOT EXISTS ${dir}/${log}.log)
            fail("${name}: ${log} never ran:\n${out}${error}")
        endif()
    endforeach()

    file(STRINGS ${dir}/apt-get.log installs REGEX "^\\[install\\]")
    if(NOT installs MATCHES "\\[--no-install-recommends\\]")
        fail("${name}: apt-get did not install once without recommends:\n${installs}")
    endif()
    foreach(package ${C_INSTALLS})
        string(FIND "${installs}" "[${package}]" at)
        if(at EQUAL -1)
            fail("${name}: ${package} was not installed:\n${installs}")
        endif()
    endforeach()
    foreach(package ${C_SKIPS})
        string(FIND "${installs}" "[${package}]" at)
        if(NOT at EQUAL -1)
            fail("${name}: ${package} was installed, which ${C_SCRIPT} does not need:\n${installs}")
        endif()
    endforeach()

    file(STRINGS ${dir}/cmake.log calls)
    list(LENGTH calls count)
    if(NOT count EQUAL 2)
        fail("${name}: cmake ran ${count} times, not to configure and then build:\n${calls}")
    endif()
    list(GET calls 0 configure)
    list(GET calls 1 build)
    # An option given twice counts as the last one gives it.
    foreach(argument ${C_CONFIGURE})
        string(REGEX REPLACE "=.*" "" option "${argument}")
        string(REGEX MATCHALL "\\[${option}=[^]]*\\]" given "${configure}")
        list(POP_BACK given last)
        if(NOT last STREQUAL "[${argument}]")
            fail("${name}: cmake configured without a last [${argument}]:\n${configure}")
        endif()
    endforeach()
    foreach(argument "--build][${dir}/build" ${C_BUILD})
        string(FIND "${build}" "[${argument}]" at)
        if(at EQUAL -1)
            fail("${name}: cmake built without [${argument}]:\n${build}")
        endif()
    endforeach()
    message(STATUS "${name}: as it should")
endfunction()

set(game_packages cmake g++ libsdl2-dev libx11-dev libxext-dev libxrandr-dev libx11-xcb-dev libxcb-shape0-dev libxi-dev
    libcairo2-dev fonts-cabinsketch fonts-dejavu-core
    libgl1-mesa-dri libdecor-0-plugin-1-cairo)
set(test_packages libgtest-dev libgmock-dev)
set(suite_packages xvfb desktop-file-utils appstream x11-utils fontconfig weston xwayland i3-wm
    kwin-wayland kwin-style-breeze cage dbus-daemon xdotool xsecurelock xtrlock)

run_case("play.sh: the game's packages only, the tests and benchmarks off" SCRIPT play.sh
    INSTALLS ${game_packages}
    SKIPS ${test_packages} libbenchmark-dev ${suite_packages}
    CONFIGURE -DSLEETWHISTLE_TESTS=OFF -DSLEETWHISTLE_BENCH=OFF
    BUILD --target][sleetwhistle
    THEN game)
# The caller switches the benchmarks off: test.sh's own "on" comes first and gives way.
run_case("test.sh: the suite's packages too, the tests back on" SCRIPT test.sh
    CMAKE_ARGS "-DSLEETWHISTLE_BENCH=OFF"
    INSTALLS ${game_packages} ${test_packages} ${suite_packages}
    SKIPS libbenchmark-dev
    CONFIGURE -DSLEETWHISTLE_TESTS=ON -DSLEETWHISTLE_BENCH=OFF
    THEN ctest)

file(REMOVE_RECURSE ${root})

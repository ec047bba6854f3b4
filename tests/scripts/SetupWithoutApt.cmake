# Fails unless scripts/setup.sh, on a system without apt-get or dpkg-query, checks what the build
# needs itself: with everything there it configures and builds, giving cmake the fonts it found;
# with something missing it names every missing piece in one message, exits 1 and builds nothing.
# Each case runs the script with a PATH of its own: links to the few tools it names, a cmake that
# only records its arguments, and a pkg-config that can hide modules. Fonts lie at Debian's paths
# under a folder of the case's own (DEBIAN_FONT_DIR) or in the one folder its fontconfig knows.
# cmake -DBASH=<bash> -DSOURCE=<source tree> -DCARD_FONT=<Cabin Sketch Bold>
#       -DFALLBACK_FONT=<DejaVu Sans> -P SetupWithoutApt.cmake
cmake_minimum_required(VERSION 3.25)

set(tmp /tmp)
if(DEFINED ENV{TMPDIR})
    set(tmp $ENV{TMPDIR})
endif()
execute_process(COMMAND mktemp -d ${tmp}/sleetwhistle-setup.XXXXXX
                OUTPUT_VARIABLE root OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

macro(fail)
    file(REMOVE_RECURSE ${root})
    message(FATAL_ERROR "${ARGN}")
endmacro()

# The font files of a case, by name: Cabin Sketch Regular ships beside Bold.
get_filename_component(card_dir ${CARD_FONT} DIRECTORY)
set(font_card ${CARD_FONT})
set(font_card_regular ${card_dir}/CabinSketch-Regular.ttf)
set(font_fallback ${FALLBACK_FONT})
foreach(font ${font_card} ${font_card_regular} ${font_fallback})
    if(NOT EXISTS ${font})
        fail("no font file ${font} to lay out the cases with")
    endif()
endforeach()

set(tools dirname nproc pkg-config fc-match cc c++ make)
foreach(tool ${tools})
    find_program(real_${tool} ${tool} NO_CACHE)
    if(NOT real_${tool})
        fail("no ${tool} to link into the cases' PATH")
    endif()
endforeach()

# run_case(name STATUS s [WITHOUT tool...] [HIDE module...] [DEBIAN_FONTS font...] [FONTS font...]
#          [CMAKE_ARGS words] [SAYS regex...] [NOT_SAYS regex...] [CONFIGURE argument...])
# DEBIAN_FONTS and FONTS name fonts above (card, card_regular, fallback). With status 0 the stand-in
# cmake must have configured with each CONFIGURE argument (<case> standing for the case's folder)
# and then built; otherwise it must not have run, and the message must match each SAYS and no
# NOT_SAYS.
function(run_case name)
    cmake_parse_arguments(C "" "STATUS;CMAKE_ARGS" "WITHOUT;HIDE;DEBIAN_FONTS;FONTS;SAYS;NOT_SAYS;CONFIGURE" ${ARGN})
    string(MAKE_C_IDENTIFIER ${name} id)
    set(dir ${root}/${id})
    file(MAKE_DIRECTORY ${dir}/bin ${dir}/debian/cabinsketch ${dir}/debian/dejavu ${dir}/fonts)
    foreach(tool dirname nproc fc-match cc c++ make)
        if(NOT tool IN_LIST C_WITHOUT)
            file(CREATE_LINK ${real_${tool}} ${dir}/bin/${tool} SYMBOLIC)
        endif()
    endforeach()
    if(NOT pkg-config IN_LIST C_WITHOUT)
        list(JOIN C_HIDE " " hidden)
        file(WRITE ${dir}/bin/pkg-config "#!/bin/sh\nfor word in \"$@\"; do\n    case \" ${hidden} \" in\n        *\" $word \"*) exit 1 ;;\n    esac\ndone\nexec ${real_pkg-config} \"$@\"\n")
    endif()
    file(WRITE ${dir}/bin/cmake "#!/bin/sh\nprintf '[%s]' \"$@\" >>${dir}/cmake.log\necho >>${dir}/cmake.log\n")
    file(GLOB scripts LIST_DIRECTORIES false ${dir}/bin/pkg-config ${dir}/bin/cmake)
    file(CHMOD ${scripts} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    foreach(font ${C_DEBIAN_FONTS})
        if(font STREQUAL "card")
            file(CREATE_LINK ${font_card} ${dir}/debian/cabinsketch/CabinSketch-Bold.ttf SYMBOLIC)
        elseif(font STREQUAL "fallback")
            file(CREATE_LINK ${font_fallback} ${dir}/debian/dejavu/DejaVuSans.ttf SYMBOLIC)
        endif()
    endforeach()
    foreach(font ${C_FONTS})
        get_filename_component(file ${font_${font}} NAME)
        file(CREATE_LINK ${font_${font}} ${dir}/fonts/${file} SYMBOLIC)
    endforeach()
    file(WRITE ${dir}/fonts.conf "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
         "<fontconfig><dir>${dir}/fonts</dir><cachedir>${dir}/fontcache</cachedir></fontconfig>\n")

    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=BUILD_TYPE --unset=CMAKE_GENERATOR
                PATH=${dir}/bin BUILD_DIR=${dir}/build CMAKE_ARGS=${C_CMAKE_ARGS}
                DEBIAN_FONT_DIR=${dir}/debian FONTCONFIG_FILE=${dir}/fonts.conf XDG_CACHE_HOME=${dir}/cache
                ${BASH} ${SOURCE}/scripts/setup.sh
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE error)
    set(said "${out}${error}")
    set(calls "")
    if(EXISTS ${dir}/cmake.log)
        file(STRINGS ${dir}/cmake.log calls)
    endif()
    if(NOT status STREQUAL C_STATUS)
        fail("${name}: setup.sh ended with status ${status}, not ${C_STATUS}:\n${said}")
    endif()
    if(C_STATUS EQUAL 0)
        list(LENGTH calls count)
        if(NOT count EQUAL 2)
            fail("${name}: cmake ran ${count} times, not to configure and then build:\n${calls}\n${said}")
        endif()
        list(GET calls 0 configure)
        list(GET calls 1 build)
        foreach(argument "-S][.][-B][<case>/build" ${C_CONFIGURE})
            string(REPLACE "<case>" "${dir}" argument "${argument}")
            string(FIND "${configure}" "[${argument}]" at)
            if(at EQUAL -1)
                fail("${name}: cmake configured without [${argument}]:\n${configure}")
            endif()
        endforeach()
        string(FIND "${build}" "[--build][${dir}/build]" at)
        if(NOT at EQUAL 0)
            fail("${name}: the second cmake call did not build ${dir}/build:\n${build}")
        endif()
    else()
        if(calls)
            fail("${name}: setup.sh ran cmake although something was missing:\n${calls}")
        endif()
        foreach(regex ${C_SAYS})
            if(NOT said MATCHES "${regex}")
                fail("${name}: the message does not name ${regex}:\n${said}")
            endif()
        endforeach()
        foreach(regex ${C_NOT_SAYS})
            if(said MATCHES "${regex}")
                fail("${name}: the message names ${regex}, which is there:\n${said}")
            endif()
        endforeach()
    endif()
    message(STATUS "${name}: as it should")
endfunction()

run_case("everything there, fonts at Debian's paths" STATUS 0
    DEBIAN_FONTS card fallback
    CONFIGURE -DSLEETWHISTLE_CARD_FONT=<case>/debian/cabinsketch/CabinSketch-Bold.ttf
              -DSLEETWHISTLE_FALLBACK_FONT=<case>/debian/dejavu/DejaVuSans.ttf)
# GoogleTest and Google Benchmark are asked for only while the tests and benchmarks are built.
run_case("fonts through fontconfig, no tests or benchmarks without GoogleTest" STATUS 0
    FONTS card card_regular fallback HIDE gtest gmock benchmark
    CMAKE_ARGS "-DSLEETWHISTLE_TESTS=OFF -DSLEETWHISTLE_BENCH=off"
    CONFIGURE -DSLEETWHISTLE_TESTS=OFF -DSLEETWHISTLE_BENCH=off
              -DSLEETWHISTLE_CARD_FONT=<case>/fonts/CabinSketch-Bold.ttf
              -DSLEETWHISTLE_FALLBACK_FONT=<case>/fonts/DejaVuSans.ttf)
# fontconfig answers "Cabin Sketch:bold" with the Regular face: the right family, not the right font.
run_case("two libraries hidden, Cabin Sketch only in Regular" STATUS 1
    FONTS card_regular fallback HIDE vorbisenc gtest
    SAYS "vorbisenc" "gtest" "Cabin Sketch Bold"
    NOT_SAYS "sdl2" "cairo" "vorbisfile" "DejaVu" "pkg-config \\(" "compiler")
# fontconfig answers "DejaVu Sans" with the regular face of another family, Cabin Sketch.
run_case("no pkg-config or C++ compiler, no DejaVu Sans" STATUS 1
    WITHOUT pkg-config c++ FONTS card card_regular
    SAYS "pkg-config \\(" "C\\+\\+20 compiler" "DejaVu Sans"
    NOT_SAYS "Cabin Sketch" "a C compiler" "make \\(")

file(REMOVE_RECURSE ${root})

# Fails when a file of SRC includes a folder its own folder may not include. The folders stand in
# layers, each including only its own layer and those below:
#   platform
#   framework
#   core, media, widgets, profiles   (one layer: they include each other)
#   board
#   game, screens                    (one layer: each opens the other's screens)
#   program                          (the start-up that makes every screen)
#   main.cpp
# headless stands beside game and screens and includes up to board; only headless includes it (the
# game never links it). Every folder of SRC must have its place here: a new one fails until added.
# platform is itself cut into modules, each including only itself and those below it:
#   system
#   render                           (pixmaps, images, fonts, the renderer)
#   window                           (modes, the window, input: presents render's frames)
#   audio                            (beside render and window, on system alone)
# Every source file of platform lies in a module, and every module must have its place here.
# cmake -DSRC=<src folder> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
    message(FATAL_ERROR "SRC not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(below_board platform framework core media widgets profiles)
set(may_platform platform)
set(may_framework platform framework)
foreach(folder core media widgets profiles)
    set(may_${folder} ${below_board})
endforeach()
set(may_board ${below_board} board)
set(may_game ${below_board} board game screens)
set(may_screens ${may_game})
set(may_headless ${below_board} board headless)
set(may_program ${may_game} program)
set(may_main ${may_program})

set(platform_may_system system)
set(platform_may_render system render)
set(platform_may_window system render window)
set(platform_may_audio system audio)

set(found "")
# The folder of SRC that an include of path names in file: the first folder of the path, or for a
# path that climbs ("../core/TGame.h"), the first folder of where it lands from the file's own
# folder. Empty when it lands outside SRC.
function(included_folder file path result)
    if(path MATCHES "^\\.\\./")
        get_filename_component(folder "${file}" DIRECTORY)
        cmake_path(SET landed NORMALIZE "${SRC}/${folder}/${path}")
        file(RELATIVE_PATH path "${SRC}" "${landed}")
    endif()
    string(REGEX MATCH "^[A-Za-z_]+/" target "${path}")
    string(REPLACE "/" "" target "${target}")
    set(${result} "${target}" PARENT_SCOPE)
endfunction()

# The module of platform that an include of path names in file ("platform/render/draw.h", or a
# climbing path that lands there), else empty.
function(included_module file path result)
    if(path MATCHES "^\\.\\./")
        get_filename_component(folder "${file}" DIRECTORY)
        cmake_path(SET landed NORMALIZE "${SRC}/${folder}/${path}")
        file(RELATIVE_PATH path "${SRC}" "${landed}")
    endif()
    string(REGEX MATCH "^platform/[A-Za-z_]+/" module "${path}")
    string(REGEX REPLACE "^platform/|/$" "" module "${module}")
    set(${result} "${module}" PARENT_SCOPE)
endfunction()

# Notes each include, in the files of platform given, of a module that the file's own module may
# not include.
function(check_platform_files files)
    foreach(file ${files})
        if(NOT file MATCHES "^platform/([A-Za-z_]+)/")
            if(file MATCHES "\\.(h|cpp)$")
                list(APPEND found "${file}: a source outside the modules of platform")
            endif()
            continue()
        endif()
        set(own "${CMAKE_MATCH_1}")
        if(NOT DEFINED platform_may_${own})
            list(APPEND found "platform/${own}/: a module without a layer")
            continue()
        endif()
        file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*[A-Za-z_]+/")
        foreach(line ${lines})
            string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*).*" "\\1" path "${line}")
            included_module("${file}" "${path}" module)
            if(NOT module STREQUAL "" AND NOT module IN_LIST platform_may_${own})
                string(STRIP "${line}" line)
                list(APPEND found "${file}: ${line}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(found "${found}" PARENT_SCOPE)
endfunction()

# Notes each include, in the files given, of a folder of SRC that the list allowed does not hold:
# "dir/...", <dir/...> and "../dir/..." (climbing any number of folders) alike.
function(check_files files allowed)
    foreach(file ${files})
        file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*[A-Za-z_]+/")
        foreach(line ${lines})
            string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*).*" "\\1" path "${line}")
            included_folder("${file}" "${path}" target)
            if(NOT target STREQUAL "" AND IS_DIRECTORY ${SRC}/${target} AND NOT target IN_LIST allowed)
                string(STRIP "${line}" line)
                list(APPEND found "${file}: ${line}")
            endif()
        endforeach()
    endforeach()
    set(found "${found}" PARENT_SCOPE)
endfunction()

file(GLOB entries RELATIVE ${SRC} ${SRC}/*)
foreach(entry ${entries})
    if(IS_DIRECTORY ${SRC}/${entry})
        if(NOT DEFINED may_${entry})
            list(APPEND found "${entry}/: a folder without a layer")
            continue()
        endif()
        file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${entry}/*)
        check_files("${files}" "${may_${entry}}")
        if(entry STREQUAL "platform")
            check_platform_files("${files}")
        endif()
    else()
        check_files("${entry}" "${may_main}")
    endif()
endforeach()

list(LENGTH found count)
if(count GREATER 0)
    list(JOIN found "\n" report)
    message(FATAL_ERROR "${count} layer faults:\n${report}")
endif()
message(STATUS "No upward includes below ${SRC}")

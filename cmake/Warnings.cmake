# Warnings for our own targets: sw_warnings(target).
function(sw_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O3 takes the copies inside std::string's operator+ for overlapping ones
        # ("accessing 9223372036854775810 or more bytes"), a false report GCC 13 no longer makes.
        # Off for every target and build type: which files it strikes follows GCC's inlining of the
        # standard library, not our code, and a warning off where it cannot fire costs nothing.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SLEETWHISTLE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Warnings for our own targets: sw_warnings(target).
function(sw_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # A unity build includes each source file into a batch's: GCC then takes the file for a
        # header, and every class deriving from one of the file's own (a test fixture in an
        # unnamed namespace) for a class that headers would share between files.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
       AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12 at -O3 takes the copies inside std::string's operator+ for overlapping ones
        # ("accessing 9223372036854775810 or more bytes"), a false report GCC 13 no longer makes.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SLEETWHISTLE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

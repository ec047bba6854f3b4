# Paths the tests and benchmarks are compiled with, relative to the folder the programs lie in
# (tests/support/from_program.h finds it when they run): the same text in every clone of the tree,
# so that the compiler's cache (ccache) serves a fresh clone.
# sw_from_program(<variable> <absolute path>): a trailing "/" is kept.
function(sw_from_program variable path)
    file(RELATIVE_PATH relative ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${path})
    if(path MATCHES "/$" AND NOT relative MATCHES "/$")
        string(APPEND relative "/")
    endif()
    set(${variable} "${relative}" PARENT_SCOPE)
endfunction()

# __FILE__ (in the test framework's reports) names a file from the tree's root, for the same reason.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Part of `cmake --install`: writes the desktop entry with the installed program's absolute path in
# Exec, so the entry starts the game from whatever prefix it went to, and installs it into
# share/applications/ (DESTDIR and install_manifest.txt included).
# Expects SLEETWHISTLE_APP_ID, DESKTOP_TEMPLATE and DESKTOP_WORK_DIR; reads CMAKE_INSTALL_PREFIX.
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(program "${prefix}/bin/sleetwhistle")
if(program MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot name a program whose path holds a line break or tab: ${program}")
endif()

# Exec's own quoting: a path with a reserved character goes in double quotes, inside which ", `, $
# and \ take a backslash; % is doubled everywhere. Then the file's string escape doubles every \.
set(exec "${program}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[^-A-Za-z0-9_./+,:@=%]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" SLEETWHISTLE_DESKTOP_EXEC "${exec}")

set(entry "${DESKTOP_WORK_DIR}/${SLEETWHISTLE_APP_ID}.desktop")
configure_file("${DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${entry}")

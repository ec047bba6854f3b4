# The game on a Linux desktop: the icons drawn by the asset generator, the AppStream metadata and
# the fonts' licence texts, laid out in the build tree as they are installed (share/icons/hicolor/,
# share/metainfo/, share/doc/sleetwhistle/), and the desktop entry, written at install time so that
# it starts the program of the prefix it went to. All share SLEETWHISTLE_APP_ID, which the running
# window also takes as its class.
set(SLEETWHISTLE_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/share/icons)
set(SLEETWHISTLE_DOC_DIR ${CMAKE_BINARY_DIR}/share/doc/sleetwhistle)
set(SLEETWHISTLE_METAINFO ${CMAKE_BINARY_DIR}/share/metainfo/${SLEETWHISTLE_APP_ID}.metainfo.xml)

# Icons: every size drawn again whenever the generator changes.
set(ICON_STAMP ${CMAKE_BINARY_DIR}/tools/assetgen/icons.stamp)
add_custom_command(OUTPUT ${ICON_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SLEETWHISTLE_ICON_THEME_DIR}
    COMMAND assetgen --icon ${SLEETWHISTLE_APP_ID} ${SLEETWHISTLE_ICON_THEME_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ICON_STAMP}
    DEPENDS assetgen
    COMMENT "Drawing the application icons"
    VERBATIM)

configure_file(${PROJECT_SOURCE_DIR}/desktop/sleetwhistle.metainfo.xml.in ${SLEETWHISTLE_METAINFO} @ONLY)

# The fonts' licences go with every copy of the game (the game font's licence asks for it). They
# are the system's own copies: Debian's copyright files by default.
set(SLEETWHISTLE_CARD_FONT_LICENSE /usr/share/doc/fonts-cabinsketch/copyright
    CACHE FILEPATH "Licence text of the game font (SLEETWHISTLE_CARD_FONT), installed with the game")
set(SLEETWHISTLE_FALLBACK_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright
    CACHE FILEPATH "Licence text of the built-in font (SLEETWHISTLE_FALLBACK_FONT), installed with the game")
file(MAKE_DIRECTORY ${SLEETWHISTLE_DOC_DIR})
set(LICENSE_COPIES "")
foreach(font CARD FALLBACK)
    set(source ${SLEETWHISTLE_${font}_FONT_LICENSE})
    get_filename_component(font_file ${SLEETWHISTLE_${font}_FONT} NAME_WE)
    if(EXISTS ${source})
        set(copy ${SLEETWHISTLE_DOC_DIR}/${font_file}.license.txt)
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
            DEPENDS ${source}
            COMMENT "Copying the licence of ${font_file}"
            VERBATIM)
        list(APPEND LICENSE_COPIES ${copy})
    else()
        message(WARNING "The licence of ${font_file} is not at ${source}: the game is built and "
                        "installed without it. Set SLEETWHISTLE_${font}_FONT_LICENSE to its path.")
    endif()
endforeach()

add_custom_target(desktop_files ALL DEPENDS ${ICON_STAMP} ${LICENSE_COPIES})
add_dependencies(sleetwhistle desktop_files)

install(DIRECTORY ${SLEETWHISTLE_ICON_THEME_DIR} DESTINATION share)
install(FILES ${SLEETWHISTLE_METAINFO} DESTINATION share/metainfo)
install(DIRECTORY ${SLEETWHISTLE_DOC_DIR} DESTINATION share/doc)
install(CODE "
    set(SLEETWHISTLE_APP_ID ${SLEETWHISTLE_APP_ID})
    set(DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/desktop/sleetwhistle.desktop.in\")
    set(DESKTOP_WORK_DIR \"${CMAKE_BINARY_DIR}/desktop-entry\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")

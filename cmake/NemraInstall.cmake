# Helpers for the installed files that Debian wants compressed.

# Compresses FILE into FILE.gz at build time; -n keeps the name and time out of it, so the same
# input always gives the same bytes.
function(nemra_gzip file target)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${file}
        DEPENDS ${file}
        COMMENT "Compressing ${file}")
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# Installs the manual page PAGE (name.section) of this folder, with the project's version in it.
function(nemra_install_manual page)
    string(REGEX MATCH "[^.]+$" section ${page})
    set(built ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${page} ${built} @ONLY)
    nemra_gzip(${built} ${page}_manual)
    install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# The Debian package's own files (component "system"): `cpack -G DEB` puts the IDE folder into
# /usr/lib/vesk-mini/ (its install prefix is /usr/lib) and these beside it, one level up in
# /usr: the command on the PATH, the desktop entry with the .java type, the icon, the manual
# page, the copyright and changelog, and the mark that tells the IDE its folder is shared.
# Left out of a plain `cmake --install`, which installs the portable folder only.

set(VESK_DEB_SOURCE ${CMAKE_CURRENT_LIST_DIR}/debian)
set(VESK_DEB_BUILD ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${VESK_DEB_BUILD})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${VESK_DEB_SOURCE}/vesk-mini.1 ${VESK_DEB_SOURCE}/changelog)

# Compressed without a name or time stamp, as Debian's documentation is.
function(vesk_gzip source target)
    configure_file(${source} ${target} @ONLY)
    execute_process(COMMAND gzip -9nf ${target} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${target} failed")
    endif()
endfunction()
vesk_gzip(${VESK_DEB_SOURCE}/vesk-mini.1 ${VESK_DEB_BUILD}/vesk-mini.1)
vesk_gzip(${VESK_DEB_SOURCE}/changelog ${VESK_DEB_BUILD}/changelog)
file(CREATE_LINK ../lib/${VESK_PACKAGE_DIR}/Vesk-mini ${VESK_DEB_BUILD}/vesk-mini SYMBOLIC)
configure_file(${PROJECT_SOURCE_DIR}/data/Vesk.png ${VESK_DEB_BUILD}/vesk-mini.png COPYONLY)

set(system COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${VESK_DEB_SOURCE}/shared-install.txt DESTINATION ${VESK_PACKAGE_DIR} ${system})
install(FILES ${VESK_DEB_BUILD}/vesk-mini DESTINATION ../bin ${system})
install(FILES ${VESK_DEB_SOURCE}/vesk-mini.desktop DESTINATION ../share/applications ${system})
install(FILES ${VESK_DEB_BUILD}/vesk-mini.png DESTINATION ../share/icons/hicolor/128x128/apps
    ${system})
install(FILES ${VESK_DEB_BUILD}/vesk-mini.1.gz DESTINATION ../share/man/man1 ${system})
install(FILES ${VESK_DEB_SOURCE}/copyright ${VESK_DEB_BUILD}/changelog.gz
    DESTINATION ../share/doc/vesk-mini ${system})
install(FILES ${VESK_DEB_SOURCE}/lintian-overrides DESTINATION ../share/lintian/overrides
    RENAME vesk-mini ${system})
# As Debian's own packages are: without the compiler's notes (the executables are stripped).
# Runs after the IDE folder's component has installed them.
install(CODE "
    foreach(binary Vesk-mini Запуск0 Запускfx0)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VESK_PACKAGE_DIR}/\${binary}\"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR \"objcopy \${binary} failed\")
        endif()
    endforeach()" ${system})

set(CPACK_DEBIAN_PACKAGE_NAME vesk-mini)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vesk-mini developers <vesk-mini@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simple school editor for Java programs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vesk-mini is a small desktop IDE in which school pupils learn Java, with a
Russian interface. A pupil edits one Java file with highlighting and
completion, starts programs from templates or examples, compiles and runs
them in a terminal window, packs a JAR and deploys a launcher beside the
finished program.
.
One installation serves every user of the computer: each pupil's settings,
keyword list and first.java live in the pupil's own folders, and the
administrator can set defaults for everyone in /etc/xdg/Vesk-mini/jdk.ini.")
# The libraries come from dpkg-shlibdeps; a JDK and a terminal are started by name, the
# Russian Qt texts are loaded from Qt's folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "default-jdk | java-sdk, xterm | x-terminal-emulator, qt6-translations-l10n")
# xterm shows Cyrillic with these fonts; JavaFX programs need openjfx; the cheat sheet opens
# in a browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openjfx, firefox-esr | www-browser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

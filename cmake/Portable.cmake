# The packages, made by cpack in the build folder from the IDE folder VESK_PACKAGE_DIR, whose
# executable, launchers and data files are installed by their own folders (component "ide"):
# * `cpack -G TGZ`, the portable package: that one folder, which starts from anywhere on a
#   Debian 12 desktop with X11 and a JDK but without Qt 6 or QScintilla. Here come the Qt
#   plugins, the Russian Qt texts, the bundled libraries and qt.conf, which points Qt at them
#   (component "portable").
# * `cpack -G DEB`, the Debian package: the folder in /usr/lib/ with the system's Qt and
#   QScintilla, and the files of cmake/Debian.cmake (component "system").
# The staged build/vesk-mini/ stays as it is.

# Plugins the IDE loads: the X11 platform and the compose input method (keyboard dead keys).
# Its icons are drawn into the executable at build time, so it needs no icon-engine or
# image-format plugin.
set(VESK_BUNDLE_PLUGINS
    platforms/libqxcb.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/portable/qt.conf DESTINATION ${VESK_PACKAGE_DIR}
    COMPONENT portable)
install(CODE "
    set(VESK_BUNDLE_EXECUTABLE \"$<TARGET_FILE:Vesk-mini>\")
    set(VESK_BUNDLE_FOLDER \"${VESK_PACKAGE_DIR}\")
    set(VESK_QT_PLUGINS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}\")
    set(VESK_QT_TRANSLATIONS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}\")
    set(VESK_BUNDLE_PLUGINS \"${VESK_BUNDLE_PLUGINS}\")
    set(VESK_DESKTOP_LIBS \"${CMAKE_CURRENT_LIST_DIR}/portable/desktop-libs.txt\")"
    COMPONENT portable)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/portable/bundle.cmake COMPONENT portable)

include(${CMAKE_CURRENT_LIST_DIR}/Debian.cmake)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME vesk-mini-${PROJECT_VERSION}-linux-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Each generator packs its own components into one package (cmake/portable/generators.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/portable/generators.cmake)
include(CPack)

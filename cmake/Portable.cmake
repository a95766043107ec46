# The portable package: `cpack -G TGZ` in the build folder packs one folder, VESK_PACKAGE_DIR,
# that starts from anywhere on a Debian 12 desktop with X11 and a JDK but without Qt 6 or
# QScintilla. The executable, the launchers and the data files are installed by their own
# folders; here come the Qt plugins, the Russian Qt texts, the bundled libraries and qt.conf,
# which points Qt at them. The staged build/vesk-mini/ stays as it is.

# Plugins the IDE loads: the X11 platform and the compose input method (keyboard dead keys).
# Its icons are drawn into the executable at build time, so it needs no icon-engine or
# image-format plugin.
set(VESK_BUNDLE_PLUGINS
    platforms/libqxcb.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/portable/qt.conf DESTINATION ${VESK_PACKAGE_DIR})
install(CODE "
    set(VESK_BUNDLE_EXECUTABLE \"$<TARGET_FILE:Vesk-mini>\")
    set(VESK_BUNDLE_FOLDER \"${VESK_PACKAGE_DIR}\")
    set(VESK_QT_PLUGINS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}\")
    set(VESK_QT_TRANSLATIONS \"${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}\")
    set(VESK_BUNDLE_PLUGINS \"${VESK_BUNDLE_PLUGINS}\")
    set(VESK_DESKTOP_LIBS \"${CMAKE_CURRENT_LIST_DIR}/portable/desktop-libs.txt\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/portable/bundle.cmake)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME vesk-mini-${PROJECT_VERSION}-linux-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)

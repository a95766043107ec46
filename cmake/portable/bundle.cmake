# Runs at install time (cmake --install, cpack): copies into the installed IDE folder the Qt
# plugins the IDE loads, the Russian Qt texts it loads, and every shared library that these and
# the executable need but a desktop does not have (desktop-libs.txt lists what it has).
# Set by the install(CODE) before it: VESK_BUNDLE_EXECUTABLE, VESK_BUNDLE_FOLDER,
# VESK_QT_PLUGINS, VESK_QT_TRANSLATIONS, VESK_BUNDLE_PLUGINS, VESK_DESKTOP_LIBS.

set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VESK_BUNDLE_FOLDER}")

# The libraries the desktop provides are neither copied nor followed further.
file(STRINGS "${VESK_DESKTOP_LIBS}" rows REGEX "^[^#].*:")
set(desktop_regexes)
foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[^:]*:" "" names "${row}")
    separate_arguments(names UNIX_COMMAND "${names}")
    foreach(name IN LISTS names)
        string(REPLACE "." "\\." name "${name}")
        string(REPLACE "+" "\\+" name "${name}")
        list(APPEND desktop_regexes "^${name}$")
    endforeach()
endforeach()

set(plugin_files)
foreach(plugin IN LISTS VESK_BUNDLE_PLUGINS)
    set(source "${VESK_QT_PLUGINS}/${plugin}")
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Qt plugin ${source} is missing")
    endif()
    get_filename_component(kind "${plugin}" DIRECTORY)
    file(INSTALL DESTINATION "${folder}/plugins/${kind}" TYPE FILE FILES "${source}")
    list(APPEND plugin_files "${source}")
endforeach()

file(INSTALL DESTINATION "${folder}/translations" TYPE FILE
    FILES "${VESK_QT_TRANSLATIONS}/qtbase_ru.qm")

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${VESK_BUNDLE_EXECUTABLE}"
    MODULES ${plugin_files}
    PRE_EXCLUDE_REGEXES ${desktop_regexes}
    RESOLVED_DEPENDENCIES_VAR libraries
    UNRESOLVED_DEPENDENCIES_VAR missing
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
if(missing OR conflicting_FILENAMES)
    message(FATAL_ERROR "Cannot bundle: unresolved ${missing}, conflicting ${conflicting_FILENAMES}")
endif()

# Each library under the name the loader asks for (its soname), as one real file.
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    get_filename_component(real "${library}" REALPATH)
    message(STATUS "Bundling: ${name}")
    file(MAKE_DIRECTORY "${folder}/lib")
    file(COPY_FILE "${real}" "${folder}/lib/${name}" ONLY_IF_DIFFERENT)
    file(CHMOD "${folder}/lib/${name}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
        WORLD_READ)
endforeach()

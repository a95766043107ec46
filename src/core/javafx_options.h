#pragma once

#include <QString>

// JavaFX is not part of the JDK since version 11: a program that uses it needs the folder of its
// modules on the module path, for javac and for java alike.

// Where Debian's openjfx package puts the modules.
inline const QString kOpenJfxLibFolder = QStringLiteral("/usr/share/openjfx/lib");

// The JDK that runs when no JDK folder is set: the one of javac on the PATH (links followed);
// empty when there is none.
QString systemJdkFolder();

// The folder of JavaFX modules for the JDK in `jdkFolder` (empty: the system's): the "lib" of a
// JavaFX SDK (a folder "javafx-sdk…") beside that JDK, else `systemLibFolder`; only a folder
// holding javafx.controls.jar counts. Empty when there is none.
QString javaFxLibFolder(const QString& jdkFolder,
                        const QString& systemLibFolder = kOpenJfxLibFolder);

// The javac and java options that let a JavaFX program compile and run: the module path and
// the controls module (which brings the graphics and base modules with it).
QString javaFxOptions(const QString& libFolder);

#pragma once

#include "core/settings.h"

#include <QString>
#include <QStringList>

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

// What the pupil is told when a JavaFX program meets a JDK without JavaFX.
QString javaFxMissingText();

// Whether a program's source names a JavaFX package (an import or a full class name).
bool usesJavaFx(const QStringList& sourceLines);

// The options less the words that serve JavaFX alone: a module path of JavaFX folders, the
// JavaFX modules to add, native access for JavaFX; the rest stays as typed.
QString withoutJavaFxOptions(const QString& options);

// The settings as the commands use them for a program: a program that does not use JavaFX gets
// the java and javac options without those of JavaFX, so that a console program starts as fast
// as it would without them (the JVM would load the JavaFX modules first).
Settings settingsForProgram(const Settings& settings, const QStringList& sourceLines);

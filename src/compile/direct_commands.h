#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Workbench;

// The JDK tools the IDE starts itself, without a script.

// Saves the source and compiles it with javac in a terminal, which stays open after a failed
// compile until Enter; once it has closed the output line says whether the compile succeeded
// and `whenFinished` learns it.
void compile(Workbench& workbench, std::function<void(bool succeeded)> whenFinished = {});
// Runs the compiled class in a terminal.
void runClass(Workbench& workbench);
// Shows the source's applet with the JDK's appletviewer.
void runApplet(Workbench& workbench);
// Runs the class's JAR with java -jar: a program that opens windows by itself (a JavaFX one
// with the java options of the settings), and once it has failed the output line says why; a
// console program in a terminal that stays open until Enter.
void runJar(Workbench& workbench);
// What the output line says about a window program's JAR that has ended with `exitCode` after
// writing `errorOutput`; empty when it did not fail.
QString jarRunFailureText(const QString& jarFile, int exitCode, const QString& errorOutput);

// Whether a program's source uses Swing, AWT, applets or JavaFX, so that it shows windows of its
// own rather than reading and printing in a console.
bool opensWindows(const QStringList& sourceLines);
// Opens jshell in a terminal.
void startJshell(Workbench& workbench);

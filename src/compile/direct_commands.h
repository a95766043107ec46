#pragma once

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
// Runs the class's JAR with java -jar.
void runJar(Workbench& workbench);
// Opens jshell in a terminal.
void startJshell(Workbench& workbench);

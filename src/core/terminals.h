#pragma once

#include "core/settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

// How a terminal takes the command it runs: the program and its arguments as separate words
// after one option. ("-e" of the terminals that take "-x" or "--" takes only one word, a command
// line of its own, so the compiler's options would become the terminal's.)
enum class CommandOption {
    DashE,      // "-e"
    DashX,      // "-x"
    TwoDashes,  // "--"
    XtermDashE, // "-e", after a scalable font large enough to read on a projector
};

// One terminal emulator the IDE knows.
struct Terminal {
    const char* name;
    CommandOption option;
    bool offered;        // in the settings window's list, when installed
    bool detected;       // tried, in the table's order, on any desktop
    const char* desktop; // tried first on a desktop whose DESKTOP_SESSION holds this word
};

// Every terminal the IDE knows, in the order the settings window offers them and detection
// tries them. A terminal not listed takes its command after "-e".
std::span<const Terminal> terminalTable();

// Which terminal a command's window uses. The commands that write a script and run it, a console
// program's JAR and jshell use the one set in «Настройка → Параметры» (detected while none is
// set); compiling, running the class and building the JAR always use the detected one.
enum class TerminalUser { ScriptRun, ConsoleJar, Jshell, Compile, ClassRun, JarBuild };
// The `terminalProgram` of the user's process description: empty lets the runner detect one.
QString terminalProgramFor(TerminalUser user, const Settings& settings);

// Terminal emulators the settings window offers, in the order it offers them: Debian's
// x-terminal-emulator first, then the usual desktops' own.
QStringList knownTerminals();

// The known terminals that `onPath` finds, in the order of knownTerminals().
QStringList installedTerminals(const std::function<bool(const QString&)>& onPath);

// Chooses a terminal emulator: first by DESKTOP_SESSION, then the table's order; only names
// that `onPath` finds count. Empty when none is found.
QString detectTerminal(const QString& desktopSession,
                       const std::function<bool(const QString&)>& onPath);

// The words that start `argv` in a terminal. `terminal` is the name as set (or detected),
// `executable` the file it resolves to (links followed), whose name finds its row of the table.
QStringList terminalCommand(const QString& terminal, const QString& executable,
                            const QStringList& argv);

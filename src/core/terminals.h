#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Terminal emulators the settings window offers, in the order it offers them: Debian's
// x-terminal-emulator first, then the usual desktops' own.
QStringList knownTerminals();

// The known terminals that `onPath` finds, in the order of knownTerminals().
QStringList installedTerminals(const std::function<bool(const QString&)>& onPath);

// The words that start `argv` in a terminal. `terminal` is the name as set (or detected),
// `executable` the file it resolves to (links followed), which tells how the terminal takes a
// command: most take it after "-e", a few after "-x" or "--". xterm and the scripts that start it
// get a scalable monospace font large enough to read on a projector.
QStringList terminalCommand(const QString& terminal, const QString& executable,
                            const QStringList& argv);

#include "core/terminals.h"

#include <QFileInfo>

namespace {

// xterm and Debian's scripts around it (x-terminal-emulator points to lxterm, which starts
// uxterm, which starts xterm with the options it was given).
const QStringList kXtermFamily = {QStringLiteral("xterm"), QStringLiteral("uxterm"),
                                  QStringLiteral("lxterm"), QStringLiteral("koi8rxterm")};

// The words before the command. "-e" of these takes only one word, a command line of its own;
// their "-x" (or "--") takes the program and its arguments as separate words.
QStringList commandOption(const QString& name) {
    if (name == u"gnome-terminal")
        return {QStringLiteral("--")};
    if (name == u"mate-terminal" || name == u"xfce4-terminal" || name == u"terminator")
        return {QStringLiteral("-x")};
    return {QStringLiteral("-e")};
}

} // namespace

QStringList knownTerminals() {
    return {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm"),
            QStringLiteral("gnome-terminal"),      QStringLiteral("konsole"),
            QStringLiteral("xfce4-terminal"),      QStringLiteral("mate-terminal"),
            QStringLiteral("lxterminal"),          QStringLiteral("terminator")};
}

QStringList installedTerminals(const std::function<bool(const QString&)>& onPath) {
    QStringList found;
    for (const QString& name : knownTerminals())
        if (onPath(name))
            found << name;
    return found;
}

QStringList terminalCommand(const QString& terminal, const QString& executable,
                            const QStringList& argv) {
    const QString name = QFileInfo(executable).fileName();
    QStringList words{terminal};
    // The bitmap font xterm uses by default is 6 × 13 pixels and needs extra fonts for Cyrillic.
    if (kXtermFamily.contains(name))
        words << QStringLiteral("-fa") << QStringLiteral("Monospace") << QStringLiteral("-fs")
              << QStringLiteral("14");
    return words + commandOption(name) + argv;
}

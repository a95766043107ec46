/*
 * Holds the table of known terminal emulators and uses it to choose a terminal, list the ones on
 * offer, and build the command line that runs a program inside a terminal. The table's fields
 * decide each step: offered fills the settings list, desktop and detected drive detection, and
 * option decides how the program's words are passed. detectTerminal and installedTerminals take an
 * onPath predicate instead of searching PATH themselves, so the caller decides what counts as
 * installed.
 */
#include "core/terminals.h"

#include <QFileInfo>

#include <array>

namespace {

// Debian's x-terminal-emulator points to lxterm, which starts uxterm, which starts xterm with
// the options it was given: all of them take xterm's options. Detection looks at the desktop's
// own rows first; the desktops are tried in the order of kDesktops.
constexpr std::array kTerminals{
    Terminal{"x-terminal-emulator", CommandOption::DashE, true, true, nullptr},
    Terminal{"xterm", CommandOption::XtermDashE, true, true, nullptr},
    Terminal{"aterm", CommandOption::DashE, false, true, "windowmaker"},
    Terminal{"wterm", CommandOption::DashE, false, true, "windowmaker"},
    Terminal{"rxvt", CommandOption::DashE, false, true, nullptr},
    Terminal{"gnome-terminal", CommandOption::TwoDashes, true, false, "gnome"},
    Terminal{"konsole", CommandOption::DashE, true, false, "kde"},
    Terminal{"xfce4-terminal", CommandOption::DashX, true, true, "xfce"},
    Terminal{"mate-terminal", CommandOption::DashX, true, false, nullptr},
    Terminal{"lxterminal", CommandOption::DashE, true, false, nullptr},
    Terminal{"terminator", CommandOption::DashX, true, false, nullptr},
    Terminal{"uxterm", CommandOption::XtermDashE, false, false, nullptr},
    Terminal{"lxterm", CommandOption::XtermDashE, false, false, nullptr},
    Terminal{"koi8rxterm", CommandOption::XtermDashE, false, false, nullptr},
};

// A session naming two desktops counts as the first of these it names.
constexpr std::array kDesktops{"kde", "gnome", "windowmaker", "xfce"};

// The match is exact and case-sensitive on the bare file name, so "xterm.real" finds no row.
const Terminal* terminalNamed(const QString& name) {
    for (const Terminal& terminal : kTerminals)
        if (name == QLatin1String(terminal.name))
            return &terminal;
    return nullptr;
}

} // namespace

std::span<const Terminal> terminalTable() {
    return kTerminals;
}

// Every case is listed without a default, so a new TerminalUser value makes the compiler warn
// here.
QString terminalProgramFor(TerminalUser user, const Settings& settings) {
    switch (user) {
    case TerminalUser::ScriptRun:
    case TerminalUser::ConsoleJar:
    case TerminalUser::Jshell:
        return settings.terminalProgram;
    case TerminalUser::Compile:
    case TerminalUser::ClassRun:
    case TerminalUser::JarBuild:
        // These users get an empty program, which leaves the choice to detection even when one is
        // set.
        break;
    }
    return {};
}

QStringList knownTerminals() {
    QStringList names;
    // Rows with offered false, such as aterm or uxterm, are still used by detection and by
    // terminalCommand but are not shown in the list.
    for (const Terminal& terminal : kTerminals)
        if (terminal.offered)
            names << QLatin1String(terminal.name);
    return names;
}

QStringList installedTerminals(const std::function<bool(const QString&)>& onPath) {
    QStringList found;
    for (const QString& name : knownTerminals())
        if (onPath(name))
            found << name;
    return found;
}

QString detectTerminal(const QString& desktopSession,
                       const std::function<bool(const QString&)>& onPath) {
    // Lowercased, so that "GNOME" or "KDE" in DESKTOP_SESSION still matches the table's lowercase
    // words.
    const QString session = desktopSession.toLower();
    auto first = [&](auto counts) -> QString {
        for (const Terminal& terminal : kTerminals)
            if (counts(terminal) && onPath(QLatin1String(terminal.name)))
                return QLatin1String(terminal.name);
        return {};
    };
    // Only the first word of kDesktops found in the session is tried. For "xfce-gnome", gnome
    // comes before xfce in kDesktops, so gnome-terminal is tried and xfce4-terminal is not.
    for (const char* desktop : kDesktops) {
        if (!session.contains(QLatin1String(desktop)))
            continue;
        const QString found = first([desktop](const Terminal& terminal) {
            // A desktop's own row may have detected false (gnome-terminal, konsole), so it is
            // reached only through its desktop.
            return terminal.desktop && qstrcmp(terminal.desktop, desktop) == 0;
        });
        if (!found.isEmpty())
            return found;
        // If the desktop's own terminal is not on the path, the loop stops instead of trying other
        // desktops, and the table's detected rows are used.
        break;
    }
    // In table order this tries x-terminal-emulator, then xterm, then the other detected rows.
    return first([](const Terminal& terminal) { return terminal.detected; });
}

QStringList terminalCommand(const QString& terminal, const QString& executable,
                            const QStringList& argv) {
    // The row is found from the resolved file and not from the name as set, so x-terminal-emulator
    // that resolves to xterm gets xterm's font options.
    const Terminal* known = terminalNamed(QFileInfo(executable).fileName());
    const CommandOption option = known ? known->option : CommandOption::DashE;
    QStringList words{terminal};
    switch (option) {
    case CommandOption::XtermDashE:
        // The bitmap font xterm uses by default is 6 × 13 pixels and needs extra fonts for
        // Cyrillic.
        words << QStringLiteral("-fa") << QStringLiteral("Monospace") << QStringLiteral("-fs")
              << QStringLiteral("14") << QStringLiteral("-e");
        break;
    case CommandOption::DashE:
        words << QStringLiteral("-e");
        break;
    case CommandOption::DashX:
        words << QStringLiteral("-x");
        break;
    case CommandOption::TwoDashes:
        words << QStringLiteral("--");
        break;
    }
    // The terminal name as set comes first. "konsole" with {"bash", "-c", "..."} gives {"konsole",
    // "-e", "bash", "-c", "..."}.
    return words + argv;
}

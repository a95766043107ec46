#include "package/desktop_entry.h"

namespace {

// One argument of the Exec key before the string escapes: quoted when it holds a reserved
// character, "%" doubled.
QString execArgument(const QString& word) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : word)
        quote = quote || reserved.contains(c);
    QString argument;
    for (const QChar c : word) {
        if (c == u'%')
            argument += QStringLiteral("%%");
        else if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += QStringLiteral("\\") + c;
        else
            argument += c;
    }
    return quote ? u'"' + argument + u'"' : argument;
}

} // namespace

QString desktopExecValue(const QString& program) {
    QStringList words;
    // Desktops built on GLib check that the program exists before they expand "%%", look for a
    // file with both percent signs and refuse the shortcut; a shell then starts the program.
    if (program.contains(u'%'))
        words << QStringLiteral("/bin/sh") << QStringLiteral("-c") << QStringLiteral("exec \"$0\"");
    words << program;
    QStringList arguments;
    for (const QString& word : std::as_const(words))
        arguments << execArgument(word);
    // The key is a string value, unescaped before the Exec quoting is read.
    return desktopStringValue(arguments.join(u' '));
}

QString desktopStringValue(const QString& text) {
    QString value;
    for (const QChar c : text) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QStringList desktopEntry(const QString& appDir) {
    // The folder goes through the string escapes: a line break in it would otherwise end the
    // line and start a key of its own.
    const QString icon = desktopStringValue(appDir + QStringLiteral("Vesk.png"));
    return {QStringLiteral("[Desktop Entry]"),
            QStringLiteral("Name=Vesk-mini"),
            QStringLiteral("Name[ru]=Vesk-mini"),
            QStringLiteral("Type=Application"),
            QStringLiteral("NoDisplay=false"),
            QStringLiteral("Exec=") + desktopExecValue(appDir + QStringLiteral("Vesk-mini")),
            QStringLiteral("Icon=") + icon,
            QStringLiteral("Icon[ru]=") + icon,
            QStringLiteral("Hidden=false"),
            QStringLiteral("Path=") + desktopStringValue(appDir),
            QStringLiteral("Terminal=false"),
            QStringLiteral("StartupNotify=false"),
            QStringLiteral("Categories=Application;Development")};
}

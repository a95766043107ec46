#include "package/desktop_entry.h"

QString desktopExecValue(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString argument;
    for (const QChar c : program) {
        if (c == u'%')
            argument += QStringLiteral("%%");
        else if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += QStringLiteral("\\") + c;
        else
            argument += c;
    }
    if (quote)
        argument = u'"' + argument + u'"';
    // The key is a string value, unescaped before the Exec quoting is read.
    return desktopStringValue(argument);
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

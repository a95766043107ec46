#pragma once

#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>

// Runs xdotool and gives its output; exitCode, when given, receives its exit status.
inline QString xdotool(const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The xterm windows open now.
inline QSet<QString> xtermWindows() {
    const QStringList list = xdotool({QStringLiteral("search"), QStringLiteral("--classname"),
                                      QStringLiteral("^xterm$")})
                                 .split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

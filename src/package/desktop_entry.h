#pragma once

#include <QString>
#include <QStringList>

// One program path as the Exec key wants it: quoted when it holds a reserved character, with
// "%" doubled and backslashes escaped for the key's string value; started through /bin/sh when
// it holds a "%".
QString desktopExecValue(const QString& program);

// A text as a key's string value: backslashes and line breaks escaped, blanks as they are.
QString desktopStringValue(const QString& text);

// "Vesk-mini.desktop" for the IDE in appDir (which ends in "/").
QStringList desktopEntry(const QString& appDir);

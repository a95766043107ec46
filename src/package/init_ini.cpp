/*
 * Builds the lines of init.ini: the settings on the first two or three lines, then a note set off
 * by rule lines. The launchers read no further than three lines, so the note never reaches java.
 */
#include "package/init_ini.h"

namespace {
const QString rule = QStringLiteral("#################################################");
}

QStringList launcherInitIni(const QString& jdkPath, const QString& qualifiedClassName) {
    return {jdkPath,
            qualifiedClassName,
            QString(),
            QString(),
            QString(),
            rule,
            QString(),
            QStringLiteral("1 - path jdk/jre"),
            QStringLiteral("2 - main class"),
            QString(),
            rule + u' '};
}

QStringList fxLauncherInitIni(const QString& jdkPath, const QString& qualifiedClassName,
                              const QString& javaParams) {
    return {jdkPath,
            qualifiedClassName,
            javaParams,
            QString(),
            QString(),
            rule,
            QString(),
            QStringLiteral("1 - path jdk/jre"),
            QStringLiteral("2 - main class"),
            QStringLiteral("3 - java parameter"),
            QString(),
            rule + u' '};
}

#pragma once

#include "core/ide_paths.h"

#include <QString>
#include <QStringList>

// The IDE's settings, kept in jdk.ini beside the executable as six lines in this order.
struct Settings {
    QString jdkPath;         // empty: the system's JDK
    QString terminalProgram; // empty: the process runner detects one
    QString javaOptions;
    bool showJdkVersion = false;
    bool showJavaVersion = false;
    QString javacOptions;

    bool operator==(const Settings&) const = default;
};

// jdk.ini's lines over the defaults: lines 1 to 6 in order, each taken whole; missing lines keep
// the default, lines after the sixth are ignored. Only the exact word "true" switches a version
// line on.
Settings settingsFromJdkIni(const QStringList& lines, Settings defaults = {});

// The six lines of jdk.ini: the JDK folder as the settings window shows it, then the others.
QStringList jdkIniLines(const QString& jdkFolder, const Settings& settings);

// The settings at start-up: jdk.ini beside the executable when it is a file (an unreadable one
// counts as one without lines), else the "jdk" folder beside it as the JDK when there is one.
Settings loadSettings(const IdePaths& paths);

// Replaces jdk.ini; the old file stays whole when writing fails (CommandError).
void saveJdkIni(const IdePaths& paths, const QStringList& lines);

// A JDK tool as the IDE starts it itself: JDK folder + "/bin/" + tool (under "/bin/" when no
// JDK folder is set).
QString toolPath(const Settings& settings, const QString& tool);

// Lines of an option list file beside the executable (java_par.ini, javac_par.ini); the
// fallback when there is no such file. CommandError when it cannot be read.
QStringList optionList(const IdePaths& paths, const QString& fileName, const QStringList& fallback);

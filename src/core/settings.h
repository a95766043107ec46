#pragma once

#include "core/ide_paths.h"

#include <QString>
#include <QStringList>

// The IDE's settings, kept in jdk.ini as six lines in this order.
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

// The jdk.ini the settings come from: the user's own (in settingsDir), else the administrator's,
// else the one beside the executable; empty when there is none.
QString jdkIniToRead(const IdePaths& paths);
// Where "Сохранить" writes jdk.ini: in settingsDir.
QString jdkIniToWrite(const IdePaths& paths);

// The settings at start-up: the lines of jdkIniToRead when there is one (an unreadable one counts
// as one without lines), else the "jdk" folder beside the executable as the JDK when there is one.
Settings loadSettings(const IdePaths& paths);

// Replaces jdkIniToWrite; the old file stays whole when writing fails (CommandError).
void saveJdkIni(const IdePaths& paths, const QStringList& lines);

// A JDK tool as the IDE starts it itself: JDK folder + "/bin/" + tool (under "/bin/" when no
// JDK folder is set).
QString toolPath(const Settings& settings, const QString& tool);

// Lines of an option list file beside the executable (java_par.ini, javac_par.ini); the
// fallback when there is no such file. CommandError when it cannot be read.
QStringList optionList(const IdePaths& paths, const QString& fileName, const QStringList& fallback);

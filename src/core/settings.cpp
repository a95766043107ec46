/*
 * Reads the IDE's settings from jdk.ini, writes them back, and works out the paths of JDK tools
 * and option files. Settings are read from the first jdk.ini found and saved only to the user's
 * own, so a saved file hides the administrator's from then on.
 */
#include "core/settings.h"

#include "core/command_error.h"
#include "core/line_file.h"

#include <QFileInfo>

namespace {
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");
} // namespace

Settings settingsFromJdkIni(const QStringList& lines, Settings defaults) {
    Settings s = std::move(defaults);
    const auto line = [&lines](int index, auto apply) {
        if (index < lines.size())
            apply(lines[index]);
    };
    line(0, [&s](const QString& v) { s.jdkPath = v; });
    line(1, [&s](const QString& v) { s.terminalProgram = v; });
    line(2, [&s](const QString& v) { s.javaOptions = v; });
    line(3, [&s](const QString& v) { s.showJdkVersion = v == kTrue; });
    line(4, [&s](const QString& v) { s.showJavaVersion = v == kTrue; });
    line(5, [&s](const QString& v) { s.javacOptions = v; });
    return s;
}

QStringList jdkIniLines(const QString& jdkFolder, const Settings& settings) {
    // This order must match the indices read in settingsFromJdkIni, or the values would come back
    // into the wrong fields.
    return {jdkFolder,
            settings.terminalProgram,
            settings.javaOptions,
            settings.showJdkVersion ? kTrue : kFalse,
            settings.showJavaVersion ? kTrue : kFalse,
            settings.javacOptions};
}

QString jdkIniToRead(const IdePaths& paths) {
    // The user's own file comes first, then each system folder in turn, then the file beside the
    // executable.
    QStringList places{jdkIniToWrite(paths)};
    for (const QString& folder : paths.systemDirs)
        places << folder + names::jdkIni;
    places << paths.besideExe(names::jdkIni);
    return firstExistingFile(places);
}

QString jdkIniToWrite(const IdePaths& paths) {
    return paths.settingsDir + names::jdkIni;
}

Settings loadSettings(const IdePaths& paths) {
    const QString iniPath = jdkIniToRead(paths);
    if (!iniPath.isEmpty()) {
        QStringList lines;
        try {
            lines = readLineFile(iniPath);
        } catch (const CommandError&) {
            // Start-up goes on with the defaults, as without the file's lines.
        }
        // Once a jdk.ini exists, the "jdk" folder beside the executable is not looked at, even
        // when the file leaves the JDK path empty.
        return settingsFromJdkIni(lines);
    }
    Settings settings;
    if (QFileInfo(paths.besideExe(names::jdkFolder)).isDir())
        settings.jdkPath = paths.besideExe(names::jdkFolder);
    return settings;
}

void saveJdkIni(const IdePaths& paths, const QStringList& lines) {
    writeSettingsFile(paths, names::jdkIni, joinLines(lines));
}

QString toolPath(const Settings& settings, const QString& tool) {
    return settings.jdkPath + names::binSubdir + tool;
}

QStringList optionList(const IdePaths& paths, const QString& fileName,
                       const QStringList& fallback) {
    const QString path = paths.besideExe(fileName);
    // Only a missing file, or a folder with that name, gives the fallback; a file that exists is
    // read, and its read errors are passed on to the caller.
    if (!QFileInfo(path).isFile())
        return fallback;
    return readLineFile(path);
}

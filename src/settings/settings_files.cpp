/*
 * Builds paths and line lists for files kept in the application folder. jdk.ini holds six lines in
 * a fixed order, and option lists fall back to built-in entries when their file is absent.
 */
#include "settings/settings_files.h"

#include "app/line_file.h"

#include <QFileInfo>

QString jdkIniPath(const SharedState& st) {
    return st.AppDir + QStringLiteral("jdk.ini");
}

QStringList jdkIniLines(const QString& jdkFolder, const SharedState& st) {
    return {jdkFolder,         st.TerminalProgram, st.JavaParams,
            st.ShowJdkVersion, st.ShowJavaVersion, st.JavacParams};
}

void saveJdkIni(const SharedState& st, const QStringList& lines) {
    writeLineFile(jdkIniPath(st), lines);
}

QStringList optionList(const SharedState& st, const QString& fileName,
                       const QStringList& fallback) {
    const QString path = st.AppDir + fileName;
    // Anything that is not a regular file, a folder included, counts as absent.
    if (!QFileInfo(path).isFile())
        return fallback;
    return readLineFile(path);
}

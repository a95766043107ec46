/*
 * Fills the shared state at start-up: fixed tool and script names, empty default settings, the
 * executable's and start file's folders, then the values from jdk.ini or a bundled jdk folder. The
 * calls depend on each other's order. setPaths must run before loadSettings, because loadSettings
 * looks for jdk.ini and the jdk folder under AppDir. setDefaultSettings must run before
 * loadSettings, or it would wipe what jdk.ini supplied.
 */
#include "startup.h"

#include "line_file.h"

#include <QDir>
#include <QFileInfo>

void setConstants(SharedState& st) {
    st.PathSep = QStringLiteral("/");
    st.BinSubdir = QStringLiteral("/bin/");
    st.JavacTool = QStringLiteral("javac");
    st.JavaConsoleTool = QStringLiteral("java");
    st.JavaGuiTool = QStringLiteral("java");
    st.JshellTool = QStringLiteral("jshell");
    st.ScriptCompileRun = QStringLiteral("0_compile_run.sh");
    st.ScriptFileRun = QStringLiteral("0_file_run.sh");
}

void setDefaultSettings(SharedState& st) {
    st.TerminalProgram.clear();
    st.JdkPath.clear();
    st.JavaParams.clear();
    st.JavacParams.clear();
    st.ShowJdkVersion = QStringLiteral("false");
    st.ShowJavaVersion = QStringLiteral("false");
}

QString folderOf(const QString& path) {
    // Worked cases: "/home/u/A.java" has its last slash at index 7, giving "/home/u"; "A.java"
    // gives -1 and so empty; "/A.java" gives 0 and so "/".
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString fileDirFor(const QString& currentFile, const QString& workingDir) {
    if (currentFile.isEmpty())
        return QStringLiteral("/");
    QString folder = folderOf(currentFile);
    if (folder.isEmpty())
        folder = workingDir;
    // The root folder "/" already ends in a slash, so it is not doubled; "/home/u" becomes
    // "/home/u/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void setPaths(SharedState& st, const QString& exePath, const QStringList& arguments,
              const QString& workingDir) {
    st.ExePath = exePath;
    // Only the first command-line argument is used as the start file; any further ones are
    // ignored.
    st.CurrentFile = arguments.isEmpty() ? QString() : arguments.front();
    const QString exeFolder = folderOf(exePath);
    // An exePath without any slash gives an empty folder, and AppDir then becomes "/".
    st.AppDir = exeFolder.endsWith(u'/') ? exeFolder : exeFolder + u'/';
    st.FileDir = fileDirFor(st.CurrentFile, workingDir);
}

void applyJdkIni(SharedState& st, const QStringList& lines) {
    // The order of targets is the line order of jdk.ini: JdkPath, TerminalProgram, JavaParams,
    // ShowJdkVersion, ShowJavaVersion, JavacParams. Lines past the sixth are ignored, and a
    // three-line file sets only the first three.
    QString* targets[] = {&st.JdkPath,        &st.TerminalProgram, &st.JavaParams,
                          &st.ShowJdkVersion, &st.ShowJavaVersion, &st.JavacParams};
    for (qsizetype i = 0; i < 6 && i < lines.size(); ++i)
        *targets[i] = lines[i];
}

void loadSettings(SharedState& st) {
    const QString iniPath = st.AppDir + QStringLiteral("jdk.ini");
    const QFileInfo ini(iniPath);
    // A folder named jdk.ini does not count as the settings file; the check then falls through to
    // the jdk folder.
    if (ini.exists() && !ini.isDir()) {
        QStringList lines;
        try {
            lines = readLineFile(iniPath);
        } catch (...) {
        }
        applyJdkIni(st, lines);
    } else if (QFileInfo(st.AppDir + QStringLiteral("jdk")).isDir()) {
        // The bundled jdk folder is used only when there is no jdk.ini file. When jdk.ini exists,
        // JdkPath comes from its first line, even if that line is empty.
        st.JdkPath = st.AppDir + QStringLiteral("jdk");
    }
}

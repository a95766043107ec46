#pragma once

#include <QString>
#include <QStringList>

// Names of the files the IDE keeps beside its executable and writes beside the pupil's source.
namespace names {
inline const QString binSubdir = QStringLiteral("/bin/");
inline const QString javac = QStringLiteral("javac");
inline const QString javaConsole = QStringLiteral("java");
inline const QString javaGui = QStringLiteral("java");
inline const QString jshell = QStringLiteral("jshell");
inline const QString compileRunScript = QStringLiteral("0_compile_run.sh");
inline const QString fileRunScript = QStringLiteral("0_file_run.sh");
inline const QString jdepsScript = QStringLiteral("0_jdeps.sh");
inline const QString jdkIni = QStringLiteral("jdk.ini");
inline const QString jdkFolder = QStringLiteral("jdk");
inline const QString javaOptionList = QStringLiteral("java_par.ini");
inline const QString javacOptionList = QStringLiteral("javac_par.ini");
inline const QString classKeyFolder = QStringLiteral("class_key");
inline const QString defaultWordList = QStringLiteral("key_java.ini");
inline const QString classList = QStringLiteral("main.ini");
inline const QString firstJava = QStringLiteral("first.java");
inline const QString inputFile = QStringLiteral("input.txt");
inline const QString outputFile = QStringLiteral("output.txt");
inline const QString jarPlusList = QStringLiteral("file_dir.ini");
inline const QString jarManifest = QStringLiteral("MYMANIFEST.MF");
inline const QString manifestFolder = QStringLiteral("META-INF");
inline const QString manifest = QStringLiteral("MANIFEST.MF");
inline const QString launcherIni = QStringLiteral("init.ini");
inline const QString desktopEntry = QStringLiteral("Vesk-mini.desktop");
// A teacher's own cheat sheet, opened instead of the IDE's when it lies beside the executable.
inline const QString cheatSheet = QStringLiteral("Java-CheatSheet_Edureka1.pdf");
inline const QString ownCheatSheet = QStringLiteral("Шпаргалка-Java.html");
inline const QString versionText = QStringLiteral("Версия: 2.0.03.exp");
} // namespace names

// Where the IDE runs: its executable, the folder beside it, and the folder it was started in
// (the IDE never changes its working folder; commands name every folder they use).
struct IdePaths {
    QString exePath;
    QString appDir; // ends in "/"
    QString startFolder;

    QString besideExe(const QString& name) const { return appDir + name; }
};

// exePath: the running executable; startFolder: the working folder at start.
IdePaths idePathsFor(const QString& exePath, const QString& startFolder);

// Everything before the last "/" of a path; "/" for a file in the root folder, empty without "/".
QString folderOf(const QString& path);

// Folder of the pupil's input.txt and output.txt, ending in "/"; no file at all gives "/".
QString ioFolderFor(const QString& currentFile);

// A path as given when absolute, else taken from `folder`; empty stays empty.
QString absolutePathIn(const QString& folder, const QString& path);

#pragma once

#include <QByteArray>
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
// In an IDE folder that many users share (an installed package, a school's share), this file
// says so: the IDE then writes nothing there, even for a user who could.
inline const QString sharedFolderMark = QStringLiteral("shared-install.txt");
// A teacher's own cheat sheet, opened instead of the IDE's when it lies beside the executable.
inline const QString cheatSheet = QStringLiteral("Java-CheatSheet_Edureka1.pdf");
inline const QString ownCheatSheet = QStringLiteral("Шпаргалка-Java.html");
inline const QString versionText = QStringLiteral("Версия: 2.0.03.exp");
} // namespace names

// Where the IDE runs: its executable, the folder beside it, and the folder it was started in
// (the IDE never changes its working folder; commands name every folder they use); and where
// it keeps what it writes for the user. An IDE folder of the user's own (a portable copy) holds
// that beside the executable; a shared one is never written, and each user's files go to the
// user's own folders instead.
struct IdePaths {
    QString exePath;
    QString appDir; // ends in "/"
    QString startFolder;
    // Where the settings (jdk.ini), the keyword list and the desktop shortcut are written: appDir,
    // or the user's config folder for a shared IDE folder. Ends in "/".
    QString settingsDir;
    // Where the new-file command keeps first.java: appDir, or the user's home for a shared IDE
    // folder. Ends in "/".
    QString newFileDir;
    // The administrator's folders with defaults for every user (see systemConfigFolders).
    QStringList systemDirs;

    QString besideExe(const QString& name) const { return appDir + name; }
    bool sharedFolder() const { return settingsDir != appDir; }
};

// exePath: the running executable; startFolder: the working folder at start. The IDE folder is
// shared when the user may not write it or it holds the shared-folder mark.
IdePaths idePathsFor(const QString& exePath, const QString& startFolder);
bool isSharedIdeFolder(const QString& appDir);

// The first of the paths that exists and is no folder; empty when there is none.
QString firstExistingFile(const QStringList& paths);

// Writes one of the files of settingsDir (jdk.ini, key_java.ini). In the user's config folder
// the folder is made open to the user alone and the file readable by the user alone.
// CommandError when it cannot be written.
void writeSettingsFile(const IdePaths& paths, const QString& name, const QByteArray& bytes);

// Everything before the last "/" of a path; "/" for a file in the root folder, empty without "/".
QString folderOf(const QString& path);

// Folder of the pupil's input.txt and output.txt, ending in "/"; no file at all gives "/".
QString ioFolderFor(const QString& currentFile);

// A path as given when absolute, else taken from `folder`; empty stays empty.
QString absolutePathIn(const QString& folder, const QString& path);

#pragma once

#include <QString>

// The IDE's process-wide values. Every command reads and assigns them directly;
// flags are the words "true" and "false", folders marked below end in "/".
struct SharedState {
    // Constants, set by start-up.
    QString PathSep;
    QString BinSubdir;
    QString JavacTool;
    QString JavaConsoleTool;
    QString JavaGuiTool;
    QString JshellTool;
    QString ScriptCompileRun;
    QString ScriptFileRun;
    QString VersionText;

    // Paths.
    QString ExePath;
    QString AppDir; // ends in "/"
    QString CurrentFile;
    QString FileDir; // ends in "/"

    // Settings (jdk.ini lines 1..6).
    QString JdkPath;
    QString TerminalProgram;
    QString JavaParams;
    QString ShowJdkVersion;
    QString ShowJavaVersion;
    QString JavacParams;

    // Left behind by the last build, run or packaging command.
    QString SourceFileName;
    QString PackageName;
    QString ClassOutOption;
};

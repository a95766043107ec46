#pragma once

#include "shared_state.h"

#include <QStringList>

// The constants of the shared state.
void setConstants(SharedState& st);

// Settings before jdk.ini is read: everything empty, both version switches "false".
void setDefaultSettings(SharedState& st);

// Everything before the last "/" of a path; "/" for a file in the root folder, empty without "/".
QString folderOf(const QString& path);

// Folder of the pupil's input.txt and output.txt, ending in "/". A name without a folder lies in
// the working folder; no file at all gives "/".
QString fileDirFor(const QString& currentFile, const QString& workingDir);

// ExePath, CurrentFile, AppDir and FileDir from the executable and the command line.
void setPaths(SharedState& st, const QString& exePath, const QStringList& arguments,
              const QString& workingDir);

// Takes jdk.ini's lines 1 to 6 in order; missing lines keep their current values.
void applyJdkIni(SharedState& st, const QStringList& lines);

// jdk.ini beside the executable when it is a file, else the "jdk" folder as JdkPath.
// An unreadable jdk.ini counts as one without lines.
void loadSettings(SharedState& st);

#pragma once

#include "app/app.h"

#include <QString>
#include <QStringList>

// Steps the build and run commands share.

// The editor holds no text: the source commands then do nothing at all.
bool editorIsEmpty(const App& app);

// The editor's current lines, which the package search reads.
QStringList editorLines(const App& app);

// Makes the folder of the source file the IDE's working folder, which the children inherit.
// A file name without a folder leaves it unchanged; a folder that cannot be entered throws.
void enterSourceFolder(const QString& currentFile);

// Refuses a name that would spread over several lines of a line file (a manifest, init.ini),
// where its second part would be read as a value of its own, such as a java option.
void requireOneLine(const QString& value, const QString& fileName);

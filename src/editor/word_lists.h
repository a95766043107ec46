#pragma once

#include "core/ide_paths.h"

#include <QString>

class JavaEditor;

// Where the completion word lists lie. A class box entry names its list file as it is, without
// trimming; the empty entry stands for the default list.
QString classWordListPath(const IdePaths& paths, const QString& entry);

// The list the keyword window edits: beside the executable, not in "class_key".
QString keywordWindowListPath(const IdePaths& paths);

// The class box's choice: the completion popup offers that class's words from now on. A class
// without a list keeps the words offered so far.
void chooseClassWordList(JavaEditor& editor, const IdePaths& paths, const QString& entry);

#pragma once

#include "core/ide_paths.h"

#include <QString>

// Where the completion word lists lie. A class box entry names its list file as it is, without
// trimming; the empty entry stands for the default list.
QString classWordListPath(const IdePaths& paths, const QString& entry);

// The list the keyword window shows (not the one in "class_key"): the user's own in settingsDir,
// else the one beside the executable (also when neither exists, for the error to name).
QString keywordWindowListPath(const IdePaths& paths);
// Where the keyword window saves its list: in settingsDir.
QString keywordWindowSavePath(const IdePaths& paths);

// The list to load when the class box's entry is chosen; empty for a class without a list,
// which keeps the words offered so far.
QString classWordListToLoad(const IdePaths& paths, const QString& entry);

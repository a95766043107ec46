#pragma once

#include "app/shared_state.h"

#include <QString>

// Where the completion word lists lie. A class box entry names its list file as it is, without
// trimming; the empty entry stands for the default list.
QString classWordListPath(const SharedState& st, const QString& entry);

// The list the keyword window edits: beside the executable, not in "class_key".
QString keywordWindowListPath(const SharedState& st);

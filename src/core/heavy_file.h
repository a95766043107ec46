#pragma once

#include <QString>
#include <QtGlobal>

// Files the editor handles badly: a very large one takes minutes and much memory to load, and a
// very long line (a data file, minified text) makes every key take seconds, since the editor
// lays out a line whole. Such a file is opened only after a question.
inline constexpr qint64 kHeavyFileBytes = qint64(64) * 1024 * 1024;
inline constexpr qint64 kHeavyLineBytes = 100 * 1000;

// The question to ask before opening `path`, naming what makes it heavy; empty for a file the
// editor handles well (or one that cannot be read here: its load says why). The lines are
// scanned only in a file under kHeavyFileBytes.
QString heavyFileQuestion(const QString& path);

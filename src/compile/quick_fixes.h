#pragma once

#include <QList>
#include <QString>
#include <optional>

// Fixes in character offsets (UTF-16 units) of the checked text, as the checks that read the
// text work in them; the diagnostics turn them into byte edits.
struct CharEdit {
    qsizetype from = 0;
    qsizetype to = 0;
    QString replacement;
};

struct CharFix {
    QString caption;
    QList<CharEdit> edits;
};

// "import java.util.Scanner;" after the file's last import, else after its package line, else
// on top.
CharFix importFix(const QString& text, const QString& qualifiedName);

// `symbol` (";", ")" or "]") inserted at `at` where it is surely missing: ";" only at the end
// of a line's code, a closing bracket only where its line opens more than it closes.
std::optional<CharFix> insertFix(const QString& text, qsizetype at, QChar symbol);

// [from, to) replaced by a name: "Исправить на …".
CharFix replaceFix(qsizetype from, qsizetype to, const QString& with);

// "()" added after the name ending at `nameEnd` (a method written as a field), or removed (a
// field written as a method).
CharFix addCallFix(qsizetype nameEnd, const QString& name);
std::optional<CharFix> removeCallFix(const QString& text, qsizetype nameEnd, const QString& name);

// The class `from` renamed to `to` where it stands for the class (see classNameUses).
std::optional<CharFix> classRenameFix(const QString& text, const QString& from, const QString& to);

// The extra "}" at `at` removed, with its line when nothing else stands there.
CharFix removeBraceFix(const QString& text, qsizetype at);

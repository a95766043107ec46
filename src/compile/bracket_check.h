#pragma once

#include "compile/java_tokens.h"

#include <QList>
#include <QString>
#include <optional>

// A bracket left open or one too many: what javac's cascade of messages after it comes from.
struct BracketSlip {
    enum Kind { Unclosed, Extra };
    Kind kind = Unclosed;
    QChar bracket;
    qsizetype at = -1; // character offset (UTF-16 units) of the bracket
    int line = 0;      // 1-based
};

// The brace slip of a source, if its braces do not pair up: which "{" was left open or which
// "}" is extra. The pupil's indentation tells which one: a "}" standing at the indentation of
// an outer block closes that block, so the inner ones it passes were left open; a "}" indented
// deeper than the block it would close is the extra one. Without such a hint the innermost
// block left open at the end, or the first "}" with nothing to close, is named. Also a ")" or
// "]" with no opening one on its line's statement.
std::optional<BracketSlip> bracketSlip(const QString& text, const QList<JavaToken>& tokens);

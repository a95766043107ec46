#pragma once

#include <QList>
#include <QString>

// One token of Java source, as far as the checks that read the text themselves need it: names,
// literals and single punctuation characters. Comments and blanks are left out.
struct JavaToken {
    enum Kind { Identifier, Number, String, TextBlock, Char, Symbol };
    Kind kind = Symbol;
    qsizetype from = 0; // character offsets (UTF-16 units) in the text
    qsizetype to = 0;
    int line = 1;       // 1-based line of `from`
    bool closed = true; // for literals: whether the closing quote is there
    QChar first;        // the first character

    bool is(char16_t symbol) const { return kind == Symbol && first == symbol; }
};

// The tokens of `text` in order. A string or character literal ends at its quote or its line;
// a text block ("""…""") and a comment run to their end or the end of the text.
QList<JavaToken> javaTokens(const QString& text);

// Whether `c` may continue a Java name.
bool isJavaNameChar(QChar c);
// Whether a text can be a Java name (of a class, say).
bool isJavaIdentifier(const QString& name);

// The width of the blanks a line starts with (a tab counts as four).
int lineIndent(const QString& text, qsizetype lineStart);

// Where the line holding `offset` starts.
qsizetype lineStartOf(const QString& text, qsizetype offset);

// Whether only blanks stand between the start of its line and `offset`.
bool startsItsLine(const QString& text, qsizetype offset);

// Java's reserved words.
bool isJavaKeyword(const QString& word);

/*
 * Splits Java source into a flat list of tokens and offers small helpers on offsets and names for
 * the checks that read the text themselves. javaTokens walks the text once with a cursor i and a
 * line counter that only advance moves, so each token records the line it starts on; blanks and
 * both kinds of comment are skipped without tokens. Unclosed literals do not stop the scan: they
 * are marked closed = false and end at their line or at the text's end. lineIndent, lineStartOf
 * and startsItsLine look at the text around an offset, and isJavaIdentifier and isJavaKeyword
 * judge single words.
 */
#include "compile/java_tokens.h"

#include <QSet>

bool isJavaNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

QList<JavaToken> javaTokens(const QString& text) {
    QList<JavaToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    // Advances over [i, end) counting the line breaks passed.
    const auto advance = [&](qsizetype end) {
        for (; i < end && i < n; ++i)
            if (text[i] == u'\n')
                ++line;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\n' || c.isSpace()) {
            advance(i + 1);
            continue;
        }
        // A line comment stops before its line break, which the next round then counts as a blank.
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            const qsizetype end = text.indexOf(u'\n', i);
            advance(end < 0 ? n : end);
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            advance(end < 0 ? n : end + 2);
            continue;
        }
        JavaToken token;
        token.from = i;
        token.line = line;
        token.first = c;
        // Three quotes are tested before one; otherwise a text block would read as an empty string
        // followed by a third quote.
        if (text.mid(i, 3) == QStringLiteral("\"\"\"")) {
            token.kind = JavaToken::TextBlock;
            qsizetype j = i + 3;
            token.closed = false;
            while (j < n) {
                // A backslash skips the character after it, so an escaped quote inside the block
                // does not end it.
                if (text[j] == u'\\') {
                    j += 2;
                } else if (text.mid(j, 3) == QStringLiteral("\"\"\"")) {
                    j += 3;
                    token.closed = true;
                    break;
                } else {
                    ++j;
                }
            }
            advance(qMin(j, n));
        } else if (c == u'"' || c == u'\'') {
            token.kind = c == u'"' ? JavaToken::String : JavaToken::Char;
            qsizetype j = i + 1;
            token.closed = false;
            // A line break ends the scan, so an unclosed string or character literal never
            // swallows the rest of the file.
            while (j < n && text[j] != u'\n') {
                if (text[j] == u'\\') {
                    j += 2;
                    continue;
                }
                if (text[j] == c) {
                    ++j;
                    token.closed = true;
                    break;
                }
                ++j;
            }
            advance(qMin(j, n));
        } else if (c.isDigit()) {
            token.kind = JavaToken::Number;
            qsizetype j = i + 1;
            while (j < n && (isJavaNameChar(text[j]) || text[j] == u'.'))
                ++j;
            advance(j);
        } else if (isJavaNameChar(c)) {
            token.kind = JavaToken::Identifier;
            qsizetype j = i + 1;
            while (j < n && isJavaNameChar(text[j]))
                ++j;
            advance(j);
        } else {
            token.kind = JavaToken::Symbol;
            advance(i + 1);
        }
        // `to` is one past the token's last character, at most the text's size.
        token.to = i;
        tokens << token;
    }
    return tokens;
}

// A tab moves to the next multiple of four: two blanks and a tab give 4, a blank and two tabs give
// 8.
int lineIndent(const QString& text, qsizetype lineStart) {
    int width = 0;
    for (qsizetype i = lineStart; i < text.size(); ++i) {
        if (text[i] == u' ')
            ++width;
        else if (text[i] == u'\t')
            width = (width / 4 + 1) * 4;
        else
            break;
    }
    return width;
}

qsizetype lineStartOf(const QString& text, qsizetype offset) {
    if (offset <= 0)
        return 0;
    // Looks for the break before the offset's own character; with none, lastIndexOf gives -1 and
    // the start is 0. For "ab\ncd" and offset 4: the break at 2 gives 3. An offset past the end is
    // clamped to the size.
    return text.lastIndexOf(u'\n', qMin(offset, text.size()) - 1) + 1;
}

bool startsItsLine(const QString& text, qsizetype offset) {
    for (qsizetype i = lineStartOf(text, offset); i < offset; ++i)
        if (text[i] != u' ' && text[i] != u'\t')
            return false;
    return true;
}

bool isJavaKeyword(const QString& word) {
    // Holds true, false and null too, which Java calls literals; contextual words such as var are
    // not in the set.
    static const QSet<QString> keywords = {
        "abstract", "assert", "boolean",    "break",     "byte",       "case",      "catch",
        "char",     "class",  "const",      "continue",  "default",    "do",        "double",
        "else",     "enum",   "extends",    "final",     "finally",    "float",     "for",
        "goto",     "if",     "implements", "import",    "instanceof", "int",       "interface",
        "long",     "native", "new",        "package",   "private",    "protected", "public",
        "return",   "short",  "static",     "strictfp",  "super",      "switch",    "synchronized",
        "this",     "throw",  "throws",     "transient", "try",        "void",      "volatile",
        "while",    "true",   "false",      "null"};
    return keywords.contains(word);
}

bool isJavaIdentifier(const QString& name) {
    // Only the first character is tested for a digit; isJavaKeyword is not consulted, so a
    // reserved word passes.
    if (name.isEmpty() || name[0].isDigit())
        return false;
    for (QChar c : name)
        if (!isJavaNameChar(c))
            return false;
    return true;
}

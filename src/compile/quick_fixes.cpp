/*
 * Builds quick fixes as edits in UTF-16 offsets of the checked text, each with a Russian caption.
 * importFix, insertFix, removeCallFix and removeBraceFix read the text (its tokens, a regular
 * expression or the bounds of a line) to find where the edit goes. insertFix, removeCallFix and
 * classRenameFix return nullopt when their fix does not apply. replaceFix and addCallFix only wrap
 * the offsets they are given.
 */
#include "compile/quick_fixes.h"

#include "compile/class_rename.h"
#include "compile/java_tokens.h"

#include <QRegularExpression>

CharFix importFix(const QString& text, const QString& qualifiedName) {
    const QString line = QStringLiteral("import %1;").arg(qualifiedName);
    CharFix fix;
    fix.caption = QStringLiteral("Добавить %1").arg(line);
    // The header ends where the first declaration (or anything but package and imports) starts.
    qsizetype after = -1;
    bool afterImport = false;
    const QList<JavaToken> tokens = javaTokens(text);
    // Walks statements from the top: each must start with import or package and run to its ';'.
    // For "package a;\nimport b.C;\nclass X" this stops at class, with after at the end of "import
    // b.C;" and afterImport true.
    for (qsizetype i = 0; i < tokens.size();) {
        const QString word = text.mid(tokens[i].from, tokens[i].to - tokens[i].from);
        if (word != QStringLiteral("import") && word != QStringLiteral("package"))
            break;
        qsizetype end = i;
        while (end < tokens.size() && !tokens[end].is(u';'))
            ++end;
        // A header statement with no ';' ends the scan, keeping the last complete statement's end.
        if (end == tokens.size())
            break;
        after = tokens[end].to;
        afterImport = word == QStringLiteral("import");
        i = end + 1;
    }
    // No package or import line: the import goes at the very top, followed by a blank line.
    if (after < 0) {
        fix.edits << CharEdit{0, 0, line + QStringLiteral("\n\n")};
    } else {
        // Inserted at the end of that statement's line, or at the text's end, so a trailing
        // comment stays on its line; after a package line an extra newline leaves a blank line.
        const qsizetype lineEnd = text.indexOf(u'\n', after);
        const qsizetype at = lineEnd < 0 ? text.size() : lineEnd;
        fix.edits << CharEdit{at, at,
                              (afterImport ? QStringLiteral("\n") : QStringLiteral("\n\n")) + line};
    }
    return fix;
}

std::optional<CharFix> insertFix(const QString& text, qsizetype at, QChar symbol) {
    // A place outside 0..size is not in the text.
    if (at < 0 || at > text.size())
        return std::nullopt;
    const qsizetype lineStart = lineStartOf(text, at);
    qsizetype lineEnd = text.indexOf(u'\n', at);
    if (lineEnd < 0)
        lineEnd = text.size();
    if (symbol == u';') {
        // Anything but blanks or a comment after the place: the ";" is not what is missing.
        const QString rest = text.mid(at, lineEnd - at).trimmed();
        if (!rest.isEmpty() && !rest.startsWith(QStringLiteral("//")))
            return std::nullopt;
    } else {
        // Counts openers minus closers over the whole line, not only up to at: "f(a, g(b)" gives 2
        // − 1 = 1, so ")" is offered; a balanced line gives 0 and no fix.
        const QChar opener = symbol == u')' ? u'(' : u'[';
        int open = 0;
        for (const JavaToken& t : javaTokens(text.mid(lineStart, lineEnd - lineStart)))
            open += t.is(opener.unicode()) ? 1 : t.is(symbol.unicode()) ? -1 : 0;
        if (open <= 0)
            return std::nullopt;
    }
    CharFix fix;
    fix.caption = QStringLiteral("Вставить «%1»").arg(symbol);
    fix.edits << CharEdit{at, at, QString(symbol)};
    return fix;
}

CharFix replaceFix(qsizetype from, qsizetype to, const QString& with) {
    CharFix fix;
    fix.caption = QStringLiteral("Исправить на %1").arg(with);
    fix.edits << CharEdit{from, to, with};
    return fix;
}

CharFix addCallFix(qsizetype nameEnd, const QString& name) {
    CharFix fix;
    fix.caption = QStringLiteral("Добавить скобки: %1()").arg(name);
    fix.edits << CharEdit{nameEnd, nameEnd, QStringLiteral("()")};
    return fix;
}

std::optional<CharFix> removeCallFix(const QString& text, qsizetype nameEnd, const QString& name) {
    // Only an empty pair of parentheses, with blanks allowed, directly after the name; for "size (
    // )" the edit removes " ( )", including the blank before it.
    static const QRegularExpression call(QStringLiteral("^\\s*\\(\\s*\\)"));
    const QRegularExpressionMatch m = call.match(QStringView(text).mid(nameEnd));
    if (!m.hasMatch())
        return std::nullopt;
    CharFix fix;
    fix.caption = QStringLiteral("Убрать скобки: %1").arg(name);
    fix.edits << CharEdit{nameEnd, nameEnd + m.capturedLength(), QString()};
    return fix;
}

std::optional<CharFix> classRenameFix(const QString& text, const QString& from, const QString& to) {
    const std::optional<QList<qsizetype>> uses = classNameUses(text, from, to);
    // No fix when classNameUses finds no place; each use is taken as the start of the old name.
    if (!uses || uses->isEmpty())
        return std::nullopt;
    CharFix fix;
    fix.caption = QStringLiteral("Переименовать класс в «%1»").arg(to);
    for (qsizetype at : *uses)
        fix.edits << CharEdit{at, at + from.size(), to};
    return fix;
}

CharFix removeBraceFix(const QString& text, qsizetype at) {
    CharFix fix;
    fix.caption = QStringLiteral("Удалить лишнюю «}»");
    const qsizetype lineStart = lineStartOf(text, at);
    qsizetype lineEnd = text.indexOf(u'\n', at);
    // A line holding only "}" goes whole, with its newline (on a last line without one, up to the
    // text's end); otherwise only the character at `at` is removed.
    const bool alone =
        text.mid(lineStart, (lineEnd < 0 ? text.size() : lineEnd) - lineStart).trimmed() ==
        QStringLiteral("}");
    if (alone)
        fix.edits << CharEdit{lineStart, lineEnd < 0 ? text.size() : lineEnd + 1, QString()};
    else
        fix.edits << CharEdit{at, at + 1, QString()};
    return fix;
}

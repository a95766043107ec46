#include "compile/problem_marks.h"

#include "core/javafx_options.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The character span [from, to) to underline, or from = -1 without a place.
std::pair<qsizetype, qsizetype> span(const Problem& problem, const QString& text) {
    qsizetype at = problem.position >= 0 ? problem.position : problem.start;
    if (at < 0 || at > text.size())
        return {-1, -1};
    if (problem.end > at && problem.end <= text.size() &&
        !QStringView(text).mid(at, problem.end - at).contains(u'\n'))
        return {at, problem.end};
    if (at < text.size() && isIdentifierChar(text[at])) {
        qsizetype end = at;
        while (end < text.size() && isIdentifierChar(text[end]))
            ++end;
        return {at, end};
    }
    if (at < text.size() && text[at] != u'\n')
        return {at, at + 1};
    // At a line end (such as a missing ";"): the character before it.
    return at > 0 ? std::pair<qsizetype, qsizetype>{at - 1, at}
                  : std::pair<qsizetype, qsizetype>{-1, -1};
}

bool isMissingJavaFxPackage(const Problem& problem) {
    return problem.code == u"compiler.err.doesnt.exist" &&
           problem.message.contains(QStringLiteral("javafx"));
}

// What follows from classes the compiler could not find: once JavaFX is there, they go.
bool followsFromMissingClasses(const Problem& problem) {
    return problem.code.startsWith(QStringLiteral("compiler.err.cant.resolve")) ||
           problem.code == u"compiler.err.method.does.not.override.superclass";
}

} // namespace

QList<ProblemMark> problemMarks(const CheckResult& result, const QByteArray& source,
                                const CompilerMessages& messages) {
    const QString text = QString::fromUtf8(source);
    // A JavaFX program on a JDK without JavaFX: every JavaFX import fails, and so does every
    // use of its classes. Said as what it is, at the imports only.
    const bool javaFxMissing =
        std::any_of(result.problems.begin(), result.problems.end(), isMissingJavaFxPackage);
    QList<ProblemMark> marks;
    for (const Problem& problem : result.problems) {
        if (javaFxMissing && followsFromMissingClasses(problem))
            continue;
        ProblemMark mark;
        mark.error = problem.kind == Problem::Error;
        mark.line = problem.line;
        mark.code = problem.code;
        mark.message = problem.message;
        mark.text = isMissingJavaFxPackage(problem)
                        ? javaFxMissingText() + QStringLiteral(" (") +
                              QString(problem.message).simplified() + u')'
                        : problemText(messages, problem.code, problem.message);
        const auto [from, to] = span(problem, text);
        if (from >= 0) {
            mark.from = utf8Offset(text, from);
            mark.to = utf8Offset(text, to);
            mark.line = int(QStringView(text).left(from).count(u'\n')) + 1;
        }
        marks << mark;
    }
    return marks;
}

QString checkSummary(const QList<ProblemMark>& marks) {
    int errors = 0;
    const ProblemMark* first = nullptr;
    for (const ProblemMark& mark : marks) {
        if (!mark.error)
            continue;
        ++errors;
        if (!first)
            first = &mark;
    }
    if (errors == 0)
        return QStringLiteral("Ошибок компиляции нет.");
    QString summary = QStringLiteral("Ошибок компиляции: %1").arg(errors);
    if (errors > 1)
        summary += QStringLiteral(" (F8 — к следующей)");
    summary += QStringLiteral(". ");
    if (first->line > 0)
        summary += QStringLiteral("Строка %1: ").arg(first->line);
    return summary + first->text;
}

QString misnamedPublicClass(const ProblemMark& mark) {
    if (mark.code != QStringLiteral("compiler.err.class.public.should.be.in.file"))
        return {};
    static const QRegularExpression name(QStringLiteral("^class (\\S+) is public"));
    const QRegularExpressionMatch match = name.match(mark.message);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isJavaIdentifier(const QString& name) {
    if (name.isEmpty() || name[0].isDigit())
        return false;
    for (QChar c : name)
        if (!isIdentifierChar(c))
            return false;
    return true;
}

QList<qsizetype> identifierUses(const QString& source, const QString& name) {
    QList<qsizetype> uses;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source[i];
        if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
            while (i < n && source[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'"' || c == u'\'') {
            // A string or character literal, with its escapes, ends at its quote or the line.
            ++i;
            while (i < n && source[i] != c && source[i] != u'\n')
                i += source[i] == u'\\' ? 2 : 1;
            ++i;
        } else if (isIdentifierChar(c)) {
            qsizetype end = i;
            while (end < n && isIdentifierChar(source[end]))
                ++end;
            if (QStringView(source).mid(i, end - i) == name)
                uses << i;
            i = end;
        } else {
            ++i;
        }
    }
    return uses;
}

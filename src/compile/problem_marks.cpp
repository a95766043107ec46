#include "compile/problem_marks.h"

#include "compile/diagnostic.h"
#include "compile/java_tokens.h"
#include "core/javafx_options.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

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
        if (!problem.file.isEmpty()) {
            // Another class of the folder: its line is not a line of this text.
            mark.line = -1;
            mark.text = QStringLiteral("Ошибка в файле %1, строка %2: %3")
                            .arg(problem.file)
                            .arg(problem.line)
                            .arg(mark.text);
            marks << mark;
            continue;
        }
        const auto [from, to] = problemSpan(problem, text);
        if (from >= 0) {
            mark.from = utf8Offset(text, from);
            mark.to = utf8Offset(text, to);
            mark.line = int(QStringView(text).left(from).count(u'\n')) + 1;
        }
        marks << mark;
    }
    // The compiler failed: that is never told as "no errors", even without a message to place.
    if (result.status == CheckResult::Errors &&
        std::none_of(marks.cbegin(), marks.cend(), [](const ProblemMark& m) { return m.error; })) {
        ProblemMark mark;
        mark.text = QStringLiteral("Компилятор не принял программу, но не назвал места ошибки.");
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
        if (!isJavaNameChar(c))
            return false;
    return true;
}

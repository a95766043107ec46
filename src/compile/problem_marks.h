#pragma once

#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A compiler problem placed in the pupil's text: the bytes to underline and what to say.
struct ProblemMark {
    bool error = true;
    int line = -1;       // 1-based; -1 when the compiler named no place
    qsizetype from = -1; // byte positions in the checked text; -1 without a place
    qsizetype to = -1;
    QString text; // the Russian explanation (when the table has one) and the compiler's text
    QString code;
    QString message;
};

// Where each problem of a check goes in `source` (the UTF-8 text that was checked): the span
// the compiler gives when it stays on one line, else the word (or the one character) at the
// place it points at, so that a mark never covers a whole class.
QList<ProblemMark> problemMarks(const CheckResult& result, const QByteArray& source,
                                const CompilerMessages& messages);

// One line for the output line: whether the compile found errors, and the first of them.
QString checkSummary(const QList<ProblemMark>& marks);

// The quick fix of "class X is public, should be declared in a file named X.java": the class's
// name in the message, or an empty text for any other problem.
QString misnamedPublicClass(const ProblemMark& mark);

// Whether a text can be a Java class name.
bool isJavaIdentifier(const QString& name);

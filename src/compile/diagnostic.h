#pragma once

#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One change of the pupil's text: the bytes [from, to) of the checked UTF-8 text replaced.
struct TextEdit {
    qsizetype from = 0;
    qsizetype to = 0;
    QString replacement;

    bool operator==(const TextEdit&) const = default;
};

// A correction offered with a problem: its edits are applied together, as one undo step.
struct Fix {
    QString caption; // Russian, says what it does
    QList<TextEdit> edits;

    bool operator==(const Fix&) const = default;
};

// One thing the pupil is told about the checked text, from the checker's answer to the mark.
struct Diagnostic {
    enum class Severity {
        Error,
        Warning,
        Hint, // what the compiler accepts but a pupil hardly means
    };
    struct Range {
        qsizetype from = -1; // bytes of the checked UTF-8 text; -1 without a place in it
        qsizetype to = -1;
        int line = -1; // 1-based, in `file` when that is set; -1 when unknown
        int column = -1;
    };
    Severity severity = Severity::Error;
    Range range;
    QString text;     // Russian: what is wrong and why
    QString original; // the compiler's own text with simple type names; empty for our own finds
    QString code;     // javac's key, or "vesk.…" for what the IDE finds itself
    QString file;     // empty: the checked text; else another file of its folder ("Helper.java")
    std::optional<Fix> fix;
};

// What the pupil is told about a check of `source` (the UTF-8 text checked, saved or to be
// saved as `fileName`): each compiler message explained in Russian with the names it involves,
// a bracket or keyboard-layout slip named before the messages it causes (which are then left
// out), the checker's hints, and a fix where one is sure. A failed compile always yields an
// error. In the order of the text; problems of other files last.
QList<Diagnostic> diagnosticsOf(const CheckResult& result, const QByteArray& source,
                                const QString& fileName, const CompilerMessages& messages);

// The text said for a code the table does not explain (a sign the table lacks a line).
QString unexplainedText();

// The text with the fix's edits applied.
QByteArray applyFix(const QByteArray& source, const Fix& fix);

// A diagnostic with its place: "Строка 3: …", or "Ошибка в файле Helper.java, строка 3: …".
QString placedText(const Diagnostic& diagnostic);

// One line for the output line: errors and warnings counted, then the first error placed (or,
// without errors, the first warning).
QString diagnosticsSummary(const QList<Diagnostic>& diagnostics);

// The character span (UTF-16) of `text` a compiler problem marks: javac's span when it stays on
// one line, else the word (or the one character) at the place it points at; -1 without a place.
std::pair<qsizetype, qsizetype> problemSpan(const Problem& problem, const QString& text);

// javac's text with package prefixes left out ("java.lang.String" → "String").
QString simpleTypeNames(const QString& message);

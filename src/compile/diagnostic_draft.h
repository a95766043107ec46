#pragma once

#include "compile/diagnostic.h"
#include "compile/java_tokens.h"
#include "compile/quick_fixes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The parts diagnosticsOf is made of, shared by its files (diagnostic.cpp, diagnostic_values.cpp,
// diagnostic_slips.cpp); nothing else includes this.
namespace diagnostic_draft {

using Values = QMap<QString, QString>;

// A diagnostic on its way: places in characters (UTF-16) until the end.
struct Draft {
    Diagnostic::Severity severity = Diagnostic::Severity::Error;
    qsizetype from = -1;
    qsizetype to = -1;
    qsizetype position = -1; // the character javac points at
    qsizetype start = -1;    // where javac's span starts
    qsizetype end = -1;
    int line = -1; // for other files; else computed from `from`
    int column = -1;
    QString code;
    QString original;
    QString file;
    Values values;
    std::optional<CharFix> fix;
    bool muted = false;
    QStringList echoes; // the compiler's messages this one explains and leaves out
};

// The checked text with its tokens and where its lines start.
class Source {
public:
    explicit Source(const QByteArray& bytes);

    const QString text;
    const QList<JavaToken> tokens;

    int lineOf(qsizetype at) const; // 1-based
    int columnOf(qsizetype at) const { return int(at - lineStartOf(text, at)) + 1; }
    qsizetype bytes(qsizetype at) const { return utf8Offset(text, at); }
    QString word(const JavaToken& t) const { return text.mid(t.from, t.to - t.from); }
    // The token at or right after `at`, or -1.
    qsizetype tokenAt(qsizetype at) const;
    QString lineText(int line) const;

private:
    QList<qsizetype> m_lineStarts;
};

bool isSyntaxCode(const QString& code);
bool isJavacCode(const QString& code);
bool isCantResolve(const QString& code);
// Whether the source declares a class (or interface, enum, record) named `name`.
bool declaresClass(const Source& s, const QString& name);
// The class the file's name asks for, or empty.
QString fileClass(const QString& fileName);
// Whether a name can replace another in the text as it is (not "next().charAt(0)").
bool isPlainName(const QString& name);
// A "from:to" fact of the checker, or -1s.
std::pair<qsizetype, qsizetype> rangeFact(const Values& facts, const QString& key);
// Leaves `d` out, keeping its text with the diagnostic that explains it.
void mute(Draft& d, Draft& by, const Source& s);
int lineOfDraft(const Draft& d, const Source& s);
// Whether a draft has a place in the checked text.
bool placedHere(const Draft& d);

// Values a table line may name, read from javac's text.
Values messageValues(const QString& message);
// Values read from the text around the place of a problem.
void addSourceValues(Draft& d, const Source& s);
// What to underline: the name a message is about rather than the expression it stands in,
// javac's whole span on one line, the character after which a symbol is missing.
void placeMark(Draft& d, const Source& s);

// Keyboard-layout slips, named before the messages they cause.
void addLayoutSlips(QList<Draft>& drafts, const Source& s);
// "Public", "Else", "elseif": a keyword written otherwise, which the parser cannot take.
void addKeywordSlips(QList<Draft>& drafts, const Source& s);
// Syntax errors that only echo an earlier one.
void muteEchoes(QList<Draft>& drafts, const Source& s);
// A brace left open or one too many, named before javac's cascade after it.
void addBracketSlip(QList<Draft>& drafts, const Source& s);
// A file that does not declare the class its name promises: the program cannot start.
void addMissingFileClass(QList<Draft>& drafts, const Source& s, const QString& fileName);

} // namespace diagnostic_draft

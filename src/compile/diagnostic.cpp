/*
 * Turns a checker's CheckResult into the Diagnostics the editor shows. diagnosticsOf makes a Draft
 * for each Problem: its span in the UTF-16 Source text, values from the message, the file name and
 * the checker's facts, and a meant name from the table of slips. Passes over the whole list then
 * add slips and mute echoes, recording each muted text on the draft that explains it. Each
 * remaining draft gets a fix from fixFor, and finished turns its character offsets into UTF-8 byte
 * offsets. applyFix, placedText and diagnosticsSummary then work on the finished list.
 */
#include "compile/diagnostic.h"

#include "compile/diagnostic_draft.h"
#include "compile/java_tokens.h"
#include "core/source_naming.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace diagnostic_draft {

// m_lineStarts holds the offset of each line's first character; "ab\ncd" gives [0, 3].
Source::Source(const QByteArray& bytes) : text(QString::fromUtf8(bytes)), tokens(javaTokens(text)) {
    m_lineStarts << 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n')
            m_lineStarts << i + 1;
}

// Counts the line starts not after the offset, which is the 1-based line: in "ab\ncd", offset 3
// gives 2 and offset 2 (the "\n") gives 1.
int Source::lineOf(qsizetype at) const {
    return int(std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), at) -
               m_lineStarts.cbegin());
}

// Finds the first token whose end lies after the offset, so an offset in the space between tokens
// yields the following token, and one past the last token yields -1; the search relies on the
// tokens being in text order.
qsizetype Source::tokenAt(qsizetype at) const {
    const auto it = std::upper_bound(tokens.cbegin(), tokens.cend(), at,
                                     [](qsizetype a, const JavaToken& t) { return a < t.to; });
    return it == tokens.cend() ? -1 : it - tokens.cbegin();
}

// Lines run from 1 to the count of line starts; the text stops before the "\n", and the last line
// runs to the end of the text.
QString Source::lineText(int line) const {
    if (line < 1 || line > m_lineStarts.size())
        return {};
    const qsizetype from = m_lineStarts[line - 1];
    const qsizetype to = line < m_lineStarts.size() ? m_lineStarts[line] - 1 : text.size();
    return text.mid(from, to - from);
}

// javac's syntax errors: after a slip in the text they are its echo.
bool isSyntaxCode(const QString& code) {
    static const QSet<QString> codes = {
        QStringLiteral("compiler.err.expected"),
        QStringLiteral("compiler.err.expected2"),
        QStringLiteral("compiler.err.expected3"),
        QStringLiteral("compiler.err.expected4"),
        QStringLiteral("compiler.err.premature.eof"),
        QStringLiteral("compiler.err.illegal.start.of.expr"),
        QStringLiteral("compiler.err.illegal.start.of.type"),
        QStringLiteral("compiler.err.illegal.start.of.stmt"),
        QStringLiteral("compiler.err.not.stmt"),
        QStringLiteral("compiler.err.else.without.if"),
        QStringLiteral("compiler.err.orphaned"),
        QStringLiteral("compiler.err.invalid.meth.decl.ret.type.req"),
        QStringLiteral("compiler.err.variable.not.allowed"),
        QStringLiteral("compiler.err.dot.class.expected"),
        QStringLiteral("compiler.err.missing.meth.body.or.decl.abstract"),
        QStringLiteral("compiler.err.catch.without.try"),
        QStringLiteral("compiler.err.finally.without.try"),
        QStringLiteral("compiler.err.class.not.allowed"),
        QStringLiteral("compiler.err.mod.not.allowed.here"),
        QStringLiteral("compiler.err.unclosed.str.lit"),
        QStringLiteral("compiler.err.unclosed.char.lit"),
        QStringLiteral("compiler.err.empty.char.lit"),
        QStringLiteral("compiler.err.illegal.char"),
        QStringLiteral("compiler.err.illegal.line.end.in.char.lit"),
        QStringLiteral("compiler.err.illegal.esc.char"),
        QStringLiteral("compiler.err.int.number.too.large"),
        QStringLiteral("compiler.err.extraneous.semicolon"),
    };
    return codes.contains(code);
}

bool isJavacCode(const QString& code) {
    return code.startsWith(QStringLiteral("compiler."));
}

// Covers the whole cant.resolve family and the error for a package that does not exist.
bool isCantResolve(const QString& code) {
    return code.startsWith(QStringLiteral("compiler.err.cant.resolve")) ||
           code == QStringLiteral("compiler.err.doesnt.exist");
}

// A declaration keyword counts only when no "." comes before it, so a class literal such as
// "X.class" is not taken for a declaration; the loop stops one token early because it reads the
// following token.
bool declaresClass(const Source& s, const QString& name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i + 1 < s.tokens.size(); ++i) {
        const QString word = s.word(s.tokens[i]);
        if ((word == QStringLiteral("class") || word == QStringLiteral("interface") ||
             word == QStringLiteral("enum") || word == QStringLiteral("record")) &&
            (i == 0 || !s.tokens[i - 1].is(u'.')) && s.word(s.tokens[i + 1]) == name)
            return true;
    }
    return false;
}

// "Sum.java" gives "Sum"; a name that is not a .java file, or whose class part is not a Java
// identifier, gives an empty text.
QString fileClass(const QString& fileName) {
    if (!fileName.endsWith(QStringLiteral(".java")))
        return {};
    const QString name = classNameOf(fileName);
    return isJavaIdentifier(name) ? name : QString();
}

// A name that starts with a letter, "_" or "$" and holds only letters, digits, "_", "$" and dots;
// only such a suggestion is written into the text as a replacement.
bool isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_$][\\p{L}\\p{N}_$.]*$"));
    return plain.match(name).hasMatch();
}

// "12:15" gives {12, 15}; anything without exactly two parts gives {-1, -1}.
std::pair<qsizetype, qsizetype> rangeFact(const Values& facts, const QString& key) {
    const QStringList parts = facts.value(key).split(u':');
    if (parts.size() != 2)
        return {-1, -1};
    return {parts[0].toLongLong(), parts[1].toLongLong()};
}

QString echoOf(const Draft& d, const Source& s) {
    const int line = d.from >= 0 ? s.lineOf(d.from) : d.line;
    return QStringLiteral("%1: %2").arg(line).arg(d.original);
}

// finished shows the recorded echoes in place of the explaining draft's own text, so the pupil
// still sees what the muted messages said.
void mute(Draft& d, Draft& by, const Source& s) {
    d.muted = true;
    by.echoes << echoOf(d, s);
}

// The position javac points at is preferred; otherwise the start of the span is used, and -1 means
// the draft has no place in this text.
int lineOfDraft(const Draft& d, const Source& s) {
    const qsizetype at = d.position >= 0 ? d.position : d.from;
    return at >= 0 ? s.lineOf(at) : -1;
}

bool placedHere(const Draft& d) {
    return d.file.isEmpty() && (d.from >= 0 || d.position >= 0);
}

} // namespace diagnostic_draft

using namespace diagnostic_draft;

namespace {

// Captions for the fixes that carry the checker's own edit; a hint code without a caption of its
// own gets "Исправить".
QString hintCaption(const Draft& d) {
    const QString& code = d.code;
    if (code == QStringLiteral("vesk.hint.string.compare"))
        return QStringLiteral("Сравнить строки через equals");
    if (code == QStringLiteral("vesk.hint.empty.body"))
        return QStringLiteral("Убрать «;» после %1")
            .arg(d.values.value(QStringLiteral("statement")));
    if (code == QStringLiteral("vesk.hint.ignored.result"))
        return QStringLiteral("Записать результат в %1")
            .arg(d.values.value(QStringLiteral("target")));
    if (code == QStringLiteral("vesk.hint.assign.in.condition"))
        return QStringLiteral("Заменить «=» на «==»");
    if (code == QStringLiteral("vesk.hint.int.division"))
        return QStringLiteral("Делить с дробной частью: (double)");
    if (code == QStringLiteral("vesk.hint.main.static"))
        return QStringLiteral("Добавить static");
    if (code == QStringLiteral("vesk.hint.main.args"))
        return QStringLiteral("Исправить заголовок: main(String[] args)");
    if (code == QStringLiteral("vesk.hint.main.name"))
        return QStringLiteral("Переименовать в main");
    return QStringLiteral("Исправить");
}

// The fix a problem surely has, if any.
std::optional<CharFix> fixFor(const Draft& d, const Source& s, const QString& fileName) {
    // The checks run in a fixed order, so the checker's own edit wins over every fix derived here.
    const Values& v = d.values;
    const QString& code = d.code;
    if (v.contains(QStringLiteral("edit"))) {
        // The checker's own: "from:to:replacement".
        const QString edit = v.value(QStringLiteral("edit"));
        const QStringList parts = edit.split(u':');
        if (parts.size() < 3)
            return std::nullopt;
        CharFix fix;
        fix.caption = hintCaption(d);
        fix.edits << CharEdit{parts[0].toLongLong(), parts[1].toLongLong(), edit.section(u':', 2)};
        return fix;
    }
    // Renames the public class to the file's class, but only when the file name gives a class name
    // and the names differ.
    if (code == QStringLiteral("compiler.err.class.public.should.be.in.file")) {
        const QString wanted = fileClass(fileName);
        const QString name = v.value(QStringLiteral("name"));
        if (wanted.isEmpty() || name == wanted)
            return std::nullopt;
        return classRenameFix(s.text, name, wanted);
    }
    if (v.contains(QStringLiteral("import")))
        return importFix(s.text, v.value(QStringLiteral("import")));
    if (v.contains(QStringLiteral("newclass")) && d.from >= 0) {
        CharFix fix;
        fix.caption = QStringLiteral("Добавить new");
        fix.edits << CharEdit{d.from, d.from, QStringLiteral("new ")};
        return fix;
    }
    // The name's range from the "at" fact; the call and field fixes need only its end, and an end
    // of 0 or -1 means there is none.
    const auto [nameFrom, nameTo] = rangeFact(v, QStringLiteral("at"));
    if (v.contains(QStringLiteral("call")) && nameTo > 0)
        return addCallFix(nameTo, v.value(QStringLiteral("call")));
    if (v.contains(QStringLiteral("field")) && nameTo > 0)
        return removeCallFix(s.text, nameTo, v.value(QStringLiteral("field")));
    const QString suggest = v.value(QStringLiteral("suggest"));
    // A suggestion that is not a plain name gives no fix at all.
    if (isCantResolve(code) && isPlainName(suggest)) {
        if (nameTo > nameFrom && nameFrom >= 0)
            return replaceFix(nameFrom, nameTo, suggest);
        // From the table of slips: the name is where javac's span starts.
        const QString name = v.value(QStringLiteral("name"));
        if (d.from >= 0 && s.text.mid(d.from, name.size()) == name)
            return replaceFix(d.from, d.from + name.size(), suggest);
        return std::nullopt;
    }
    if (code == QStringLiteral("compiler.err.expected")) {
        if (v.contains(QStringLiteral("arraytype"))) {
            // Searches backwards from where javac points for the array type's text, and puts "new
            // " before it.
            const qsizetype at =
                s.text.lastIndexOf(v.value(QStringLiteral("arraytype")), d.position);
            if (at < 0)
                return std::nullopt;
            CharFix fix;
            fix.caption = QStringLiteral("Добавить new");
            fix.edits << CharEdit{at, at, QStringLiteral("new ")};
            return fix;
        }
        if (v.contains(QStringLiteral("header"))) {
            CharFix fix;
            fix.caption = QStringLiteral("Вставить «{»");
            fix.edits << CharEdit{d.position, d.position, QStringLiteral(" {")};
            return fix;
        }
        const QString symbol = v.value(QStringLiteral("symbol"));
        // Only these three symbols get an inserted character; other expected tokens get no fix.
        if (symbol == QStringLiteral(";") || symbol == QStringLiteral(")") ||
            symbol == QStringLiteral("]"))
            return insertFix(s.text, d.position, symbol[0]);
    }
    return std::nullopt;
}

// The draft's values are passed to the explanation, so table lines with "{name}" conditions can
// fit here; when no line fits, the fixed fallback text is used.
Diagnostic finished(const Draft& d, const Source& s, const CompilerMessages& messages) {
    Diagnostic out;
    out.severity = d.severity;
    out.code = d.code;
    out.file = d.file;
    out.original = d.original;
    if (!d.echoes.isEmpty())
        out.original = d.echoes.join(u'\n');
    out.text = messages.explanation(d.code, d.original, d.values);
    if (out.text.isEmpty())
        out.text = unexplainedText();
    // A problem in another file, or one with no span, keeps javac's line and column; a placed one
    // gets byte offsets, with its line and column taken from its span.
    if (!d.file.isEmpty() || d.from < 0) {
        out.range.line = d.line;
        out.range.column = d.column;
    } else {
        out.range.from = s.bytes(d.from);
        out.range.to = s.bytes(d.to);
        out.range.line = s.lineOf(d.from);
        out.range.column = s.columnOf(d.from);
    }
    // A fix belongs only to the checked text, and its character edits become byte edits.
    if (d.fix && d.file.isEmpty()) {
        Fix fix;
        fix.caption = d.fix->caption;
        for (const CharEdit& edit : d.fix->edits)
            fix.edits << TextEdit{s.bytes(edit.from), s.bytes(edit.to), edit.replacement};
        out.fix = fix;
    }
    return out;
}

} // namespace

// javac's end is used only when it lies on the same line. Otherwise the span is the whole name at
// the point, or one character, or at a line end the character before. For example, in "int x =
// 5\n" with a missing ";" at the "\n" (offset 9), the span is {8, 9}, which marks "5".
std::pair<qsizetype, qsizetype> problemSpan(const Problem& problem, const QString& text) {
    const qsizetype at = problem.position >= 0 ? problem.position : problem.start;
    if (at < 0 || at > text.size())
        return {-1, -1};
    if (problem.end > at && problem.end <= text.size() &&
        !QStringView(text).mid(at, problem.end - at).contains(u'\n'))
        return {at, problem.end};
    if (at < text.size() && isJavaNameChar(text[at])) {
        qsizetype end = at;
        while (end < text.size() && isJavaNameChar(text[end]))
            ++end;
        return {at, end};
    }
    if (at < text.size() && text[at] != u'\n')
        return {at, at + 1};
    // At a line end (such as a missing ";"): the character before it.
    return at > 0 ? std::pair<qsizetype, qsizetype>{at - 1, at}
                  : std::pair<qsizetype, qsizetype>{-1, -1};
}

QString simpleTypeNames(const QString& message) {
    // Removes package prefixes written in lower case before a capitalised name:
    // "java.util.List<java.lang.Integer>" becomes "List<Integer>".
    static const QRegularExpression prefix(QStringLiteral("\\b(?:[a-z_$][\\w$]*\\.)+(?=[A-Z])"));
    return QString(message).remove(prefix);
}

QString unexplainedText() {
    return QStringLiteral("Компилятор нашёл здесь ошибку, которую среда пока не умеет пояснить: "
                          "прочтите текст компилятора.");
}

namespace {

// A JavaFX program on a JDK without JavaFX: each import says so, and the unknown classes and
// overrides that follow from the missing packages are left out.
void muteMissingJavaFxEchoes(QList<Draft>& drafts) {
    const auto missingJavaFx = [](const Draft& d) {
        return d.code == QStringLiteral("compiler.err.doesnt.exist") &&
               d.original.contains(QStringLiteral("package javafx"));
    };
    if (std::none_of(drafts.cbegin(), drafts.cend(), missingJavaFx))
        return;
    for (Draft& d : drafts)
        if (!missingJavaFx(d) &&
            (isCantResolve(d.code) ||
             d.code == QStringLiteral("compiler.err.method.does.not.override.superclass")))
            d.muted = true;
}

} // namespace

QList<Diagnostic> diagnosticsOf(const CheckResult& result, const QByteArray& source,
                                const QString& fileName, const CompilerMessages& messages) {
    // No verdict at all gives no diagnostics; a NotChecked result keeps only the problems it
    // carries.
    if (result.status == CheckResult::Unavailable)
        return {};
    const Source s(source);
    QList<Draft> drafts;
    for (const Problem& problem : result.problems) {
        Draft d;
        d.severity = problem.kind == Problem::Error     ? Diagnostic::Severity::Error
                     : problem.kind == Problem::Warning ? Diagnostic::Severity::Warning
                                                        : Diagnostic::Severity::Hint;
        d.code = problem.code;
        d.original = simpleTypeNames(problem.message);
        d.file = problem.file;
        d.line = problem.line;
        d.column = problem.column;
        // Values are read from the shortened message, so they hold simple type names.
        d.values = messageValues(d.original);
        d.values.insert(QStringLiteral("thisfile"), fileName);
        d.values.insert(QStringLiteral("fileclass"), fileClass(fileName));
        // The file's own class is recorded only when the text declares it, so table conditions can
        // test for that.
        if (declaresClass(s, fileClass(fileName)))
            d.values.insert(QStringLiteral("fileclassdeclared"), fileClass(fileName));
        // The checker's facts go in last and overwrite any message value of the same name.
        for (auto fact = problem.facts.cbegin(); fact != problem.facts.cend(); ++fact)
            d.values.insert(fact.key(), fact.value());
        if (d.file.isEmpty()) {
            const auto [from, to] = problemSpan(problem, s.text);
            d.from = from;
            d.to = to;
            d.position = problem.position >= 0 ? problem.position : from;
            d.start = problem.start;
            d.end = problem.end;
            addSourceValues(d, s);
            placeMark(d, s);
        }
        // The table of slips is consulted only when the checker gave neither a meant name nor an
        // import.
        if (isCantResolve(d.code) && !d.values.contains(QStringLiteral("suggest")) &&
            !d.values.contains(QStringLiteral("import"))) {
            const QString slip = messages.slip(d.values.value(QStringLiteral("name")));
            if (!slip.isEmpty())
                d.values.insert(QStringLiteral("suggest"), slip);
        }
        drafts << d;
    }
    addLayoutSlips(drafts, s);
    addKeywordSlips(drafts, s);
    muteEchoes(drafts, s);
    addBracketSlip(drafts, s);
    addMissingFileClass(drafts, s, fileName);
    muteMissingJavaFxEchoes(drafts);

    // javac's own warning of an empty if, when the checker's hint says it with a fix.
    QSet<int> emptyBodyLines;
    // Compares by line, since the hint and javac's warning may not point at the same character.
    for (const Draft& d : drafts)
        if (d.code == QStringLiteral("vesk.hint.empty.body"))
            emptyBodyLines.insert(lineOfDraft(d, s));
    for (Draft& d : drafts)
        if (d.code == QStringLiteral("compiler.warn.empty.if") &&
            emptyBodyLines.contains(lineOfDraft(d, s)))
            d.muted = true;

    QList<Diagnostic> out;
    for (Draft& d : drafts) {
        if (d.muted)
            continue;
        // Fixes are made only for drafts left unmuted, and a fix that a pass already set is kept.
        if (!d.fix && d.file.isEmpty())
            d.fix = fixFor(d, s, fileName);
        out << finished(d, s, messages);
    }
    // The compiler failed: that is never told as "no errors", even without a message to place.
    if (result.status == CheckResult::Errors &&
        std::none_of(out.cbegin(), out.cend(), [](const Diagnostic& d) {
            return d.severity == Diagnostic::Severity::Error;
        })) {
        Draft d;
        d.code = QStringLiteral("vesk.errors.unplaced");
        out << finished(d, s, messages);
    }
    // In the order of the text; other files and places unknown last.
    std::stable_sort(out.begin(), out.end(), [](const Diagnostic& a, const Diagnostic& b) {
        const bool aHere = a.file.isEmpty() && a.range.from >= 0;
        const bool bHere = b.file.isEmpty() && b.range.from >= 0;
        if (aHere != bHere)
            return aHere;
        return aHere && a.range.from < b.range.from;
    });
    return out;
}

QByteArray applyFix(const QByteArray& source, const Fix& fix) {
    QList<TextEdit> edits = fix.edits;
    // From the last to the first, so that earlier places stay where they are.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const TextEdit& a, const TextEdit& b) { return a.from > b.from; });
    QByteArray out = source;
    for (const TextEdit& edit : edits)
        out.replace(edit.from, edit.to - edit.from, edit.replacement.toUtf8());
    return out;
}

QString placedText(const Diagnostic& d) {
    // Anything not an error, hints included, is called a warning here.
    if (!d.file.isEmpty())
        return QStringLiteral("%1 в файле %2, строка %3: %4")
            .arg(d.severity == Diagnostic::Severity::Error ? QStringLiteral("Ошибка")
                                                           : QStringLiteral("Предупреждение"),
                 d.file)
            .arg(d.range.line)
            .arg(d.text);
    if (d.range.line > 0)
        return QStringLiteral("Строка %1: %2").arg(d.range.line).arg(d.text);
    return d.text;
}

// Hints are counted as warnings. Two errors and one warning give "Ошибок компиляции: 2,
// предупреждений: 1 (F8 — к следующему). " followed by the first error's placed text. An empty
// list returns before any dereference, so the first diagnostic pointer is never null where it is
// read.
QString diagnosticsSummary(const QList<Diagnostic>& diagnostics) {
    int errors = 0;
    int warnings = 0;
    const Diagnostic* firstError = nullptr;
    const Diagnostic* firstWarning = nullptr;
    for (const Diagnostic& d : diagnostics) {
        if (d.severity == Diagnostic::Severity::Error) {
            ++errors;
            if (!firstError)
                firstError = &d;
        } else {
            ++warnings;
            if (!firstWarning)
                firstWarning = &d;
        }
    }
    if (errors == 0 && warnings == 0)
        return QStringLiteral("Ошибок компиляции нет.");
    QString summary = errors == 0 ? QStringLiteral("Ошибок компиляции нет")
                                  : QStringLiteral("Ошибок компиляции: %1").arg(errors);
    if (warnings > 0)
        summary += QStringLiteral(", предупреждений: %1").arg(warnings);
    if (errors + warnings > 1)
        summary += QStringLiteral(" (F8 — к следующему)");
    return summary + QStringLiteral(". ") + placedText(firstError ? *firstError : *firstWarning);
}

#include "compile/diagnostic.h"

#include "compile/bracket_check.h"
#include "compile/java_tokens.h"
#include "compile/layout_slips.h"
#include "compile/problem_marks.h"
#include "compile/quick_fixes.h"
#include "core/source_naming.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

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

bool isCantResolve(const QString& code) {
    return code.startsWith(QStringLiteral("compiler.err.cant.resolve")) ||
           code == QStringLiteral("compiler.err.doesnt.exist");
}

// Values a table line may name, read from javac's text.
Values messageValues(const QString& message) {
    struct Pattern {
        QRegularExpression re;
        QStringList names;
    };
    static const QList<Pattern> patterns = [] {
        const auto p = [](const char* re, QStringList names) {
            return Pattern{
                QRegularExpression(QString::fromLatin1(re), QRegularExpression::MultilineOption),
                std::move(names)};
        };
        return QList<Pattern>{
            p(R"(^\s*symbol:\s+(\w+)\s+([^\s(]+))", {"kind", "name"}),
            p(R"(possible lossy conversion from (\S+) to (\S+))", {"found", "required"}),
            p(R"(^incompatible types: (?!possible)(.+?) cannot be converted to (\S+))",
              {"found", "required"}),
            p(R"(argument mismatch; (.+?) cannot be converted to (\S+))", {"found", "required"}),
            p(R"(^(?:method|constructor) (\S+) in (?:class|interface|enum|record) (\S+) cannot be)",
              {"name", "class"}),
            p(R"(^\s*required: (.+)$)", {"required"}),
            p(R"(^\s*found:\s+(.+)$)", {"found"}),
            p(R"(^no suitable (?:method|constructor) found for ([^\s(]+)\((.*)\)$)",
              {"name", "found"}),
            p(R"(^(?:variable|method|class|interface|enum|record) ([^\s(]+)(?:\(.*?\))? is already defined in (?:method|constructor|class|interface|enum|record) ([^\s(]+))",
              {"name", "place"}),
            p(R"(^variable (\S+) might)", {"name"}),
            p(R"(final variable (\S+))", {"name"}),
            p(R"(^non-static (?:method|variable) ([^\s(]+))", {"name"}),
            p(R"(^class (\S+) is public, should be declared in a file named (\S+))",
              {"name", "file"}),
            p(R"(^package (\S+) does not exist)", {"name"}),
            p(R"(^(\S+) cannot be dereferenced)", {"type"}),
            p(R"(binary operator '(.+)')", {"operator"}),
            p(R"(first type:\s+(\S+))", {"first"}),
            p(R"(second type:\s+(\S+))", {"second"}),
            p(R"(^bad operand type (\S+) for unary operator '(.+)')", {"type", "operator"}),
            p(R"(^([^\s(]+)(?:\(.*?\))? has (?:private|protected) access in (\S+))",
              {"name", "class"}),
            p(R"(^([^\s(]+)(?:\(.*?\))? is not public in (\S+))", {"name", "class"}),
            p(R"(unreported exception (\S+?);)", {"exception"}),
            p(R"(exception (\S+) is never thrown)", {"exception"}),
            p(R"(^illegal character: '(.+)')", {"char"}),
            p(R"(^(\S+) is abstract; cannot be instantiated)", {"type"}),
            p(R"(^array required, but (\S+) found)", {"found"}),
            p(R"(^incomparable types: (\S+) and (\S+))", {"first", "second"}),
            p(R"(^(\S+) is not abstract and does not override abstract method ([^\s(]+)\(.*\) in (\S+))",
              {"class", "name", "type"}),
            p(R"(^([^\s(]+)(?:\(.*?\))? in (\S+) has been deprecated)", {"name", "class"}),
            p(R"(^(.+) expected$)", {"expected"}),
            p(R"(cannot inherit from final (\S+))", {"class"}),
        };
    }();
    Values values;
    const QString firstLine = message.section(u'\n', 0, 0);
    for (const Pattern& pattern : patterns) {
        const QRegularExpressionMatch m = pattern.re.match(
            pattern.names.contains(QStringLiteral("expected")) ? firstLine : message);
        if (!m.hasMatch())
            continue;
        for (qsizetype i = 0; i < pattern.names.size(); ++i)
            if (!values.contains(pattern.names[i]) && !m.captured(int(i) + 1).isEmpty())
                values.insert(pattern.names[i], m.captured(int(i) + 1).trimmed());
    }
    // "Integer(int) in Integer": a constructor.
    if (!values.value(QStringLiteral("name")).isEmpty() &&
        values.value(QStringLiteral("name")) == values.value(QStringLiteral("class")))
        values.insert(QStringLiteral("constructor"), values.value(QStringLiteral("name")));
    if (values.value(QStringLiteral("found")) == QStringLiteral("no arguments"))
        values.insert(QStringLiteral("found"), QStringLiteral("ничего"));
    if (values.value(QStringLiteral("required")) == QStringLiteral("no arguments"))
        values.insert(QStringLiteral("required"), QStringLiteral("ничего"));
    // "'\u201c'": the character itself.
    static const QRegularExpression escaped(QStringLiteral("^\\\\u([0-9a-fA-F]{4})$"));
    const QRegularExpressionMatch ch = escaped.match(values.value(QStringLiteral("char")));
    if (ch.hasMatch())
        values.insert(QStringLiteral("char"), QString(QChar(ch.captured(1).toUShort(nullptr, 16))));
    // "';' expected": the symbol alone.
    const QString expected = values.value(QStringLiteral("expected"));
    if (expected.size() == 3 && expected.startsWith(u'\'') && expected.endsWith(u'\''))
        values.insert(QStringLiteral("symbol"), expected.mid(1, 1));
    return values;
}

class Source {
public:
    explicit Source(const QByteArray& bytes)
        : text(QString::fromUtf8(bytes)), tokens(javaTokens(text)) {}

    const QString text;
    const QList<JavaToken> tokens;

    int lineOf(qsizetype at) const { return int(QStringView(text).left(at).count(u'\n')) + 1; }
    int columnOf(qsizetype at) const { return int(at - lineStartOf(text, at)) + 1; }
    qsizetype bytes(qsizetype at) const { return utf8Offset(text, at); }
    QString word(const JavaToken& t) const { return text.mid(t.from, t.to - t.from); }

    // The token at or right after `at`, or -1.
    qsizetype tokenAt(qsizetype at) const {
        for (qsizetype i = 0; i < tokens.size(); ++i)
            if (tokens[i].to > at)
                return i;
        return -1;
    }
    QString lineText(int line) const { return text.section(u'\n', line - 1, line - 1); }
};

// Whether the source declares a class (or interface, enum, record) named `name`.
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

// The class the file's name asks for, or empty.
QString fileClass(const QString& fileName) {
    if (!fileName.endsWith(QStringLiteral(".java")))
        return {};
    const QString name = classNameOf(fileName);
    return isJavaIdentifier(name) ? name : QString();
}

// Whether a name can replace another in the text as it is (not "next().charAt(0)").
bool isPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_$][\\p{L}\\p{N}_$.]*$"));
    return plain.match(name).hasMatch();
}

std::pair<qsizetype, qsizetype> rangeFact(const Values& facts, const QString& key) {
    const QStringList parts = facts.value(key).split(u':');
    if (parts.size() != 2)
        return {-1, -1};
    return {parts[0].toLongLong(), parts[1].toLongLong()};
}

// The method whose call's brackets hold the argument starting at `at`, or empty.
QString calledWith(const Source& s, qsizetype at) {
    qsizetype i = s.tokenAt(at);
    if (i <= 0 || !(s.tokens[i - 1].is(u'(') || s.tokens[i - 1].is(u',')))
        return {};
    int depth = 0;
    for (--i; i > 0; --i) {
        const JavaToken& t = s.tokens[i];
        if (t.is(u')'))
            ++depth;
        else if (t.is(u'(') && depth-- == 0) {
            const JavaToken& name = s.tokens[i - 1];
            const QString word = s.word(name);
            return name.kind == JavaToken::Identifier && !isJavaKeyword(word) ? word : QString();
        } else if (t.is(u';') || t.is(u'{') || t.is(u'}'))
            return {};
    }
    return {};
}

// Values read from the text around the place of a problem.
void addSourceValues(Draft& d, const Source& s) {
    Values& v = d.values;
    const QString& text = s.text;
    const qsizetype spanFrom = d.start >= 0 && d.start <= d.from ? d.start : d.from;
    const qsizetype spanTo = qMax(d.to, d.end);
    if (spanFrom >= 0 && spanTo > spanFrom) {
        const QString marked = text.mid(spanFrom, spanTo - spanFrom).simplified();
        if (marked.size() <= 60)
            v.insert(QStringLiteral("text"), marked);
        if (marked.contains(QStringLiteral("==")))
            v.insert(QStringLiteral("compare"), marked);
    }
    const qsizetype at = d.position >= 0 ? d.position : d.from;
    if (at < 0)
        return;
    const qsizetype i = s.tokenAt(at);
    const int line = s.lineOf(at);
    if (i >= 0 && s.tokens[i].from <= at + 1 && s.tokens[i].line == line)
        v.insert(QStringLiteral("word"), s.word(s.tokens[i]));
    const qsizetype before = i < 0 ? s.tokens.size() - 1 : i - 1;
    if (before >= 0)
        v.insert(QStringLiteral("prevword"), s.word(s.tokens[before]));
    if (i >= 0 && s.tokens[i].line == line && s.tokens[i].from >= at)
        v.insert(QStringLiteral("next"), s.word(s.tokens[i]));
    const QString lineText = s.lineText(line).trimmed();
    static const QRegularExpression forHeader(QStringLiteral("^for\\s*\\("));
    if (forHeader.match(lineText).hasMatch())
        v.insert(QStringLiteral("forheader"), QStringLiteral("for"));
    // A method's header at the line end: its body's "{" is missing.
    static const QRegularExpression header(
        QStringLiteral("^(?!(?:return|new|throw|else|if|while|for|switch|case)\\b)"
                       "(?:(?:public|private|protected|static|final)\\s+)*[\\w<>\\[\\], ]+\\s+"
                       "\\w+\\s*\\([^=;]*\\)$"));
    if (v.value(QStringLiteral("symbol")) == QStringLiteral(";") &&
        header.match(lineText).hasMatch())
        v.insert(QStringLiteral("header"), lineText);
    // What a member select was looked up in: "System.out" of "System.out.printIn".
    const auto [nameFrom, nameTo] = rangeFact(v, QStringLiteral("at"));
    if (spanFrom >= 0 && nameFrom > spanFrom) {
        QString owner = text.mid(spanFrom, nameFrom - spanFrom).trimmed();
        if (owner.endsWith(u'.'))
            owner.chop(1);
        owner = owner.trimmed();
        if (!owner.isEmpty() && owner.size() <= 40)
            v.insert(QStringLiteral("owner"), owner);
    }
    // A word of Russian letters where a name was expected: meant as text, most likely.
    const QString name = v.value(QStringLiteral("name"));
    if (!name.isEmpty() && name[0].script() == QChar::Script_Cyrillic &&
        v.value(QStringLiteral("kind")) == QStringLiteral("variable"))
        v.insert(QStringLiteral("textword"), name);
    // "\"Он сказал \"Привет\"\"": a quote inside a string ends it.
    for (qsizetype k = 0; k + 2 < s.tokens.size(); ++k)
        if (s.tokens[k].line == line && s.tokens[k].kind == JavaToken::String &&
            s.tokens[k + 1].kind == JavaToken::Identifier &&
            s.tokens[k + 2].kind == JavaToken::String && s.tokens[k + 1].from == s.tokens[k].to &&
            s.tokens[k + 2].from == s.tokens[k + 1].to)
            v.insert(QStringLiteral("innerquote"), s.word(s.tokens[k + 1]));
    // What stands right before javac's span: "return …", "a[…]".
    const qsizetype first = spanFrom >= 0 ? s.tokenAt(spanFrom) : -1;
    if (first > 0 && s.word(s.tokens[first - 1]) == QStringLiteral("return"))
        v.insert(QStringLiteral("inreturn"), QStringLiteral("return"));
    if (first > 0 && s.word(s.tokens[first - 1]) == QStringLiteral("case"))
        v.insert(QStringLiteral("incase"), QStringLiteral("case"));
    if (first > 0 && s.tokens[first - 1].is(u'['))
        v.insert(QStringLiteral("inindex"), QStringLiteral("["));
    // An argument of a call: "twice(\"4\")".
    if (d.code == QStringLiteral("compiler.err.prob.found.req") && spanFrom >= 0) {
        const QString method = calledWith(s, spanFrom);
        if (!method.isEmpty())
            v.insert(QStringLiteral("argof"), method);
    }
    // "int[] a = int[5];": an array made without "new".
    static const QRegularExpression arrayWithoutNew(
        QStringLiteral("=\\s*((?:int|long|short|byte|double|float|char|boolean|[A-Z]\\w*))\\s*"
                       "\\[\\s*[^\\]\\s]"));
    const QRegularExpressionMatch array = arrayWithoutNew.match(lineText);
    if (array.hasMatch() && d.code == QStringLiteral("compiler.err.expected"))
        v.insert(QStringLiteral("arraytype"), array.captured(1));
    // "public Mian()": a constructor whose name is not the class's (never a static method).
    if (d.code == QStringLiteral("compiler.err.invalid.meth.decl.ret.type.req") && i >= 0 &&
        s.tokens[i].kind == JavaToken::Identifier) {
        const QString method = s.word(s.tokens[i]);
        v.insert(QStringLiteral("method"), method);
        QString owner;
        for (qsizetype k = i - 1; k > 0 && owner.isEmpty(); --k)
            if (s.word(s.tokens[k - 1]) == QStringLiteral("class") &&
                s.tokens[k].kind == JavaToken::Identifier)
                owner = s.word(s.tokens[k]);
        const bool isStatic = lineText.contains(QRegularExpression(QStringLiteral("\\bstatic\\b")));
        if (!owner.isEmpty() && !isStatic && method != owner)
            v.insert(QStringLiteral("ctor"), owner);
    }
}

// What to underline: the name a message is about rather than the expression it stands in,
// javac's whole span on one line, the character after which a symbol is missing.
void placeMark(Draft& d, const Source& s) {
    const QString& text = s.text;
    const auto [nameFrom, nameTo] = rangeFact(d.values, QStringLiteral("at"));
    if (nameFrom >= 0 && nameTo > nameFrom && nameTo <= text.size()) {
        d.from = nameFrom;
        d.to = nameTo;
        return;
    }
    if (d.code.startsWith(QStringLiteral("compiler.err.expected")) && d.position > 0 &&
        d.position <= text.size() && !text[d.position - 1].isSpace()) {
        d.from = d.position - 1;
        d.to = d.position;
        return;
    }
    if (d.code == QStringLiteral("compiler.err.class.public.should.be.in.file")) {
        const QString name = d.values.value(QStringLiteral("name"));
        const qsizetype at = text.indexOf(name, d.position);
        if (!name.isEmpty() && at >= 0) {
            d.from = at;
            d.to = at + name.size();
        }
        return;
    }
    if (d.start >= 0 && d.start <= d.position && d.end > d.start && d.end <= text.size() &&
        d.end - d.start <= 80 && !QStringView(text).mid(d.start, d.end - d.start).contains(u'\n')) {
        d.from = d.start;
        d.to = d.end;
    }
    // "a.money", "Scanner.nextInt": the member named.
    const QString name = d.values.value(QStringLiteral("name"));
    if (!name.isEmpty() && d.to - d.from > name.size() &&
        QStringView(text).mid(d.from, d.to - d.from).endsWith(name) &&
        text[d.to - name.size() - 1] == u'.') {
        d.from = d.to - name.size();
    }
}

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

CharFix replaceFix(qsizetype from, qsizetype to, const QString& with) {
    CharFix fix;
    fix.caption = QStringLiteral("Исправить на %1").arg(with);
    fix.edits << CharEdit{from, to, with};
    return fix;
}

// The fix a problem surely has, if any.
std::optional<CharFix> fixFor(const Draft& d, const Source& s, const QString& fileName) {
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
    const auto [nameFrom, nameTo] = rangeFact(v, QStringLiteral("at"));
    if (v.contains(QStringLiteral("call")) && nameTo > 0)
        return addCallFix(nameTo, v.value(QStringLiteral("call")));
    if (v.contains(QStringLiteral("field")) && nameTo > 0)
        return removeCallFix(s.text, nameTo, v.value(QStringLiteral("field")));
    const QString suggest = v.value(QStringLiteral("suggest"));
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
        if (symbol == QStringLiteral(";") || symbol == QStringLiteral(")") ||
            symbol == QStringLiteral("]"))
            return insertFix(s.text, d.position, symbol[0]);
    }
    return std::nullopt;
}

QString echoOf(const Draft& d, const Source& s) {
    const int line = d.from >= 0 ? s.lineOf(d.from) : d.line;
    return QStringLiteral("%1: %2").arg(line).arg(d.original);
}

void mute(Draft& d, Draft& by, const Source& s) {
    d.muted = true;
    by.echoes << echoOf(d, s);
}

int lineOfDraft(const Draft& d, const Source& s) {
    const qsizetype at = d.position >= 0 ? d.position : d.from;
    return at >= 0 ? s.lineOf(at) : -1;
}

bool placedHere(const Draft& d) {
    return d.file.isEmpty() && (d.from >= 0 || d.position >= 0);
}

// Keyboard-layout slips, named before the messages they cause.
void addLayoutSlips(QList<Draft>& drafts, const Source& s) {
    for (const LayoutSlip& slip : layoutSlips(s.text, s.tokens)) {
        Draft d;
        d.from = slip.from;
        d.to = slip.to;
        d.position = slip.from;
        d.code = slip.kind == LayoutSlip::RussianPunctuation
                     ? QStringLiteral("vesk.layout.punctuation")
                 : slip.kind == LayoutSlip::RussianLetters ? QStringLiteral("vesk.layout.russian")
                                                           : QStringLiteral("vesk.layout.latin");
        d.values.insert(QStringLiteral("word"), slip.word);
        d.values.insert(QStringLiteral("letter"), QString(slip.letters[0]));
        if (slip.letters.size() > 1) {
            QStringList quoted;
            for (QChar c : slip.letters)
                quoted << QStringLiteral("«%1»").arg(c);
            d.values.insert(QStringLiteral("letters"), quoted.join(QStringLiteral(", ")));
        }
        if (!slip.meant.isEmpty()) {
            d.values.insert(QStringLiteral("meant"), slip.meant);
            CharFix fix;
            fix.caption = slip.kind == LayoutSlip::RussianPunctuation
                              ? QStringLiteral("Заменить «%1» на «%2»").arg(slip.word, slip.meant)
                              : QStringLiteral("Исправить на %1").arg(slip.meant);
            fix.edits << CharEdit{slip.wordFrom, slip.wordTo, slip.meant};
            d.fix = fix;
        }
        // The compiler's messages it causes: on its line, about the name it stands for, and
        // after a syntax error it causes, the rest of the syntax errors.
        bool syntaxOnLine = false;
        QList<qsizetype> related;
        for (qsizetype i = 0; i < drafts.size(); ++i) {
            const Draft& other = drafts[i];
            if (other.muted || !placedHere(other) || !isJavacCode(other.code) ||
                other.severity != Diagnostic::Severity::Error)
                continue;
            const bool sameLine = lineOfDraft(other, s) == slip.line;
            const QString name = other.values.value(QStringLiteral("name"));
            const bool namesIt = isCantResolve(other.code) && !name.isEmpty() &&
                                 (name == slip.word || name == slip.meant);
            if (sameLine || namesIt)
                related << i;
            syntaxOnLine = syntaxOnLine || (sameLine && isSyntaxCode(other.code));
        }
        if (syntaxOnLine)
            for (qsizetype i = 0; i < drafts.size(); ++i)
                if (!related.contains(i) && !drafts[i].muted && placedHere(drafts[i]) &&
                    isSyntaxCode(drafts[i].code) && drafts[i].position > slip.from)
                    related << i;
        if (related.isEmpty()) {
            // A name mixing alphabets that the compiler accepts still bites later.
            if (slip.kind == LayoutSlip::RussianPunctuation)
                continue;
            d.severity = Diagnostic::Severity::Hint;
        }
        for (qsizetype i : related)
            mute(drafts[i], d, s);
        drafts << d;
    }
}

// "Public", "Else", "elseif": a keyword written otherwise, which the parser cannot take.
void addKeywordSlips(QList<Draft>& drafts, const Source& s) {
    for (const JavaToken& token : s.tokens) {
        if (token.kind != JavaToken::Identifier)
            continue;
        const QString word = s.word(token);
        const QString lower = word.toLower();
        QString meant;
        // "Class<?>", "Class.forName": the class of that name, not a keyword.
        const qsizetype next = &token - s.tokens.constData() + 1;
        const bool typeUse =
            next < s.tokens.size() && (s.tokens[next].is(u'<') || s.tokens[next].is(u'.'));
        if (word != lower && isJavaKeyword(lower) && !typeUse)
            meant = lower;
        else if (lower == QStringLiteral("elseif"))
            meant = QStringLiteral("else if");
        if (meant.isEmpty())
            continue;
        QList<qsizetype> related;
        for (qsizetype i = 0; i < drafts.size(); ++i)
            if (!drafts[i].muted && placedHere(drafts[i]) && isSyntaxCode(drafts[i].code) &&
                (lineOfDraft(drafts[i], s) == token.line ||
                 (!related.isEmpty() && drafts[i].position > token.from)))
                related << i;
        if (related.isEmpty())
            continue;
        Draft d;
        d.from = token.from;
        d.to = token.to;
        d.position = token.from;
        d.code = meant == QStringLiteral("else if") ? QStringLiteral("vesk.keyword.elseif")
                                                    : QStringLiteral("vesk.keyword.case");
        d.values.insert(QStringLiteral("word"), word);
        d.values.insert(QStringLiteral("meant"), meant);
        d.fix = replaceFix(token.from, token.to, meant);
        for (qsizetype i : related)
            mute(drafts[i], d, s);
        drafts << d;
    }
}

// Syntax errors that only echo an earlier one: a method header missing its "{", later syntax
// errors on the line of a first one, the next line of a string left open.
void muteEchoes(QList<Draft>& drafts, const Source& s) {
    // A character the scanner cannot read (a stray "#", a quote left open) is the cause of
    // whatever else the parser says on its line.
    static const QSet<QString> lexical = {
        QStringLiteral("compiler.err.illegal.char"),
        QStringLiteral("compiler.err.unclosed.str.lit"),
        QStringLiteral("compiler.err.unclosed.char.lit"),
        QStringLiteral("compiler.err.empty.char.lit"),
        QStringLiteral("compiler.err.illegal.esc.char"),
        QStringLiteral("compiler.err.illegal.line.end.in.char.lit"),
    };
    for (Draft& cause : drafts) {
        if (cause.muted || !placedHere(cause) || !lexical.contains(cause.code))
            continue;
        for (Draft& other : drafts)
            if (&other != &cause && !other.muted && placedHere(other) && isSyntaxCode(other.code) &&
                !lexical.contains(other.code) && lineOfDraft(other, s) == lineOfDraft(cause, s))
                mute(other, cause, s);
    }
    // A method declared inside another: the class's end then looks misplaced to javac.
    static const QSet<QString> modifiers = {QStringLiteral("public"), QStringLiteral("private"),
                                            QStringLiteral("protected"), QStringLiteral("static")};
    for (Draft& cause : drafts) {
        if (cause.muted || cause.code != QStringLiteral("compiler.err.illegal.start.of.expr") ||
            !modifiers.contains(cause.values.value(QStringLiteral("word"))))
            continue;
        for (Draft& other : drafts)
            if (&other != &cause && !other.muted && placedHere(other) &&
                other.position > cause.position &&
                (other.code == QStringLiteral("compiler.err.expected4") ||
                 other.code == QStringLiteral("compiler.err.premature.eof") ||
                 other.code == QStringLiteral("compiler.err.illegal.start.of.type")))
                mute(other, cause, s);
    }
    // "import java.utils.Scanner;": every use of Scanner then fails too.
    for (Draft& cause : drafts) {
        if (cause.muted || cause.code != QStringLiteral("compiler.err.doesnt.exist") ||
            cause.from < 0)
            continue;
        static const QRegularExpression import(
            QStringLiteral("^\\s*import\\s+[\\w.]+\\.(\\w+)\\s*;"));
        const QRegularExpressionMatch m = import.match(s.lineText(s.lineOf(cause.from)));
        if (!m.hasMatch())
            continue;
        for (Draft& other : drafts)
            if (&other != &cause && !other.muted && isCantResolve(other.code) &&
                other.values.value(QStringLiteral("name")) == m.captured(1))
                mute(other, cause, s);
    }
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        Draft& first = drafts[i];
        if (first.muted || !placedHere(first) || !isSyntaxCode(first.code))
            continue;
        const int line = lineOfDraft(first, s);
        const bool header = first.values.contains(QStringLiteral("header"));
        const bool openString = first.code == QStringLiteral("compiler.err.unclosed.str.lit");
        for (qsizetype j = 0; j < drafts.size(); ++j) {
            Draft& other = drafts[j];
            if (j == i || other.muted || !placedHere(other) || !isSyntaxCode(other.code) ||
                other.position <= first.position)
                continue;
            const int otherLine = lineOfDraft(other, s);
            if (otherLine == line || header || (openString && otherLine == line + 1))
                mute(other, first, s);
        }
    }
}

// A brace left open or one too many, named before javac's cascade after it.
void addBracketSlip(QList<Draft>& drafts, const Source& s) {
    const bool syntax = std::any_of(drafts.cbegin(), drafts.cend(), [](const Draft& d) {
        return !d.muted && placedHere(d) && isSyntaxCode(d.code);
    });
    if (!syntax)
        return;
    const std::optional<BracketSlip> slip = bracketSlip(s.text, s.tokens);
    if (!slip)
        return;
    Draft d;
    d.from = slip->at;
    d.to = slip->at + 1;
    d.position = slip->at;
    d.values.insert(QStringLiteral("line"), QString::number(slip->line));
    d.values.insert(QStringLiteral("bracket"), QString(slip->bracket));
    if (slip->kind == BracketSlip::Unclosed) {
        d.code = QStringLiteral("vesk.brace.unclosed");
    } else if (slip->bracket == u'}') {
        d.code = QStringLiteral("vesk.brace.extra");
        d.fix = removeBraceFix(s.text, slip->at);
    } else {
        d.code = QStringLiteral("vesk.paren.extra");
    }
    for (Draft& other : drafts) {
        if (other.muted || !placedHere(other) || !isSyntaxCode(other.code))
            continue;
        const bool echo = d.code == QStringLiteral("vesk.paren.extra")
                              ? lineOfDraft(other, s) == slip->line
                              : other.position >= slip->at;
        if (echo)
            mute(other, d, s);
    }
    // Nothing javac says comes from it: the slip is not what failed.
    if (!d.echoes.isEmpty())
        drafts << d;
}

// A file that does not declare the class its name promises: the program cannot start.
void addMissingFileClass(QList<Draft>& drafts, const Source& s, const QString& fileName) {
    const QString wanted = fileClass(fileName);
    if (wanted.isEmpty())
        return;
    // Unreadable code hides its classes' names (class My-Program).
    if (std::any_of(drafts.cbegin(), drafts.cend(), [](const Draft& d) {
            return d.code == QStringLiteral("compiler.err.class.public.should.be.in.file") ||
                   (isSyntaxCode(d.code) && d.file.isEmpty());
        }))
        return;
    int depth = 0;
    qsizetype first = -1;
    for (qsizetype i = 0; i + 1 < s.tokens.size(); ++i) {
        const JavaToken& t = s.tokens[i];
        depth += t.is(u'{') ? 1 : t.is(u'}') ? -1 : 0;
        const QString word = s.word(t);
        if (depth != 0 || t.kind != JavaToken::Identifier ||
            (word != QStringLiteral("class") && word != QStringLiteral("interface") &&
             word != QStringLiteral("enum") && word != QStringLiteral("record")) ||
            (i > 0 && s.tokens[i - 1].is(u'.')))
            continue;
        if (s.word(s.tokens[i + 1]) == wanted)
            return;
        if (first < 0 && s.tokens[i + 1].kind == JavaToken::Identifier)
            first = i + 1;
    }
    if (first < 0)
        return;
    Draft d;
    const JavaToken& name = s.tokens[first];
    d.from = name.from;
    d.to = name.to;
    d.position = name.from;
    d.code = QStringLiteral("vesk.file.class.missing");
    d.values.insert(QStringLiteral("name"), s.word(name));
    d.values.insert(QStringLiteral("file"), fileName);
    d.values.insert(QStringLiteral("class"), wanted);
    d.fix = classRenameFix(s.text, s.word(name), wanted);
    drafts << d;
}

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
    if (!d.file.isEmpty() || d.from < 0) {
        out.range.line = d.line;
        out.range.column = d.column;
    } else {
        out.range.from = s.bytes(d.from);
        out.range.to = s.bytes(d.to);
        out.range.line = s.lineOf(d.from);
        out.range.column = s.columnOf(d.from);
    }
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
    static const QRegularExpression prefix(QStringLiteral("\\b(?:[a-z_$][\\w$]*\\.)+(?=[A-Z])"));
    return QString(message).remove(prefix);
}

QString unexplainedText() {
    return QStringLiteral("Компилятор нашёл здесь ошибку, которую среда пока не умеет пояснить: "
                          "прочтите текст компилятора.");
}

QList<Diagnostic> diagnosticsOf(const CheckResult& result, const QByteArray& source,
                                const QString& fileName, const CompilerMessages& messages) {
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
        d.values = messageValues(d.original);
        d.values.insert(QStringLiteral("thisfile"), fileName);
        d.values.insert(QStringLiteral("fileclass"), fileClass(fileName));
        if (declaresClass(s, fileClass(fileName)))
            d.values.insert(QStringLiteral("fileclassdeclared"), fileClass(fileName));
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

    // javac's own warning of an empty if, when the checker's hint says it with a fix.
    QSet<int> emptyBodyLines;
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

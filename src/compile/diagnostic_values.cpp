/*
 * Fills a draft's values, the named pieces a table line may quote, and picks what the draft
 * underlines. messageValues reads them from javac's text with a fixed list of regular expressions.
 * addSourceValues adds what the checked text shows around the problem's place, such as the word
 * there, what precedes javac's span or a method header lacking its brace, and placeMark then
 * narrows or moves from and to. addSourceValues reads the "symbol" value messageValues gives, and
 * both it and placeMark read the checker's "at" range from the values.
 */
#include "compile/diagnostic_draft.h"

#include <QRegularExpression>

namespace diagnostic_draft {

namespace {

// The method whose call's brackets hold the argument starting at `at`, or empty.
QString calledWith(const Source& s, qsizetype at) {
    // From the token starting the argument, it walks back, counting closing brackets, to the "("
    // that encloses it: for f(a, g(b), x) starting at x, the bracket after g is passed by and f is
    // returned. A keyword before that bracket, as in "if (", gives empty, and so does reaching
    // ";", "{" or "}".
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

} // namespace

Values messageValues(const QString& message) {
    struct Pattern {
        QRegularExpression re;
        QStringList names;
    };
    // Built once. MultilineOption lets ^ and $ match on each line of javac's text, whose detail
    // lines follow the first.
    static const QList<Pattern> patterns = [] {
        const auto p = [](const char* re, QStringList names) {
            return Pattern{
                QRegularExpression(QString::fromLatin1(re), QRegularExpression::MultilineOption),
                std::move(names)};
        };
        // The (?!possible) guard leaves "incompatible types: possible lossy conversion" to the
        // lossy-conversion pattern.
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
    // Patterns run in table order; the first to give a name keeps it, and empty captures are
    // skipped. For example, "cannot find symbol\n  symbol:   variable scaner" yields kind
    // "variable" and name "scaner". The "expected" pattern alone sees only the first line, so a
    // detail line ending in "expected" is not taken for it.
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
    // javac's "no arguments" becomes a Russian word for nothing, ready to quote.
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
    // Only one quoted character makes a "symbol": "';' expected" gives ";", while "<identifier>
    // expected" gives none.
    if (expected.size() == 3 && expected.startsWith(u'\'') && expected.endsWith(u'\''))
        values.insert(QStringLiteral("symbol"), expected.mid(1, 1));
    return values;
}

void addSourceValues(Draft& d, const Source& s) {
    Values& v = d.values;
    const QString& text = s.text;
    // javac's start counts only when it lies at or before from, and the end reaches to whichever
    // of to and end is further: from 40, to 45, start 32 and end 47 give the span 32 to 47.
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
    // "word" is the token at the place, or one starting one character after it, on the same line.
    // "next" is a token starting at or after the place on that line. With no token from the place
    // on, "prevword" is the text's last token.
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
    // This runs only for a missing ";": a line such as "int sum(int a, int b)" ends in ")" with no
    // brace, and muteEchoes then mutes every later syntax error. Lines starting with return, new,
    // if and the like, or with "=" or ";" inside the brackets, do not count.
    if (v.value(QStringLiteral("symbol")) == QStringLiteral(";") &&
        header.match(lineText).hasMatch())
        v.insert(QStringLiteral("header"), lineText);
    // What a member select was looked up in: "System.out" of "System.out.printIn".
    const auto [nameFrom, nameTo] = rangeFact(v, QStringLiteral("at"));
    // The text from the span's start to the name's start, less a final dot, is the owner; it is
    // kept when it is at most 40 characters long.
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
    // This applies only to a variable, not a method or class, whose name starts with a Cyrillic
    // letter.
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
    // These flags read the token right before the span's first token.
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
    // A character other than "]" or space must follow "[", so "int[] a" does not match; only
    // javac's plain "expected" code takes the value.
    const QRegularExpressionMatch array = arrayWithoutNew.match(lineText);
    if (array.hasMatch() && d.code == QStringLiteral("compiler.err.expected"))
        v.insert(QStringLiteral("arraytype"), array.captured(1));
    // "public Mian()": a constructor whose name is not the class's (never a static method).
    if (d.code == QStringLiteral("compiler.err.invalid.meth.decl.ret.type.req") && i >= 0 &&
        s.tokens[i].kind == JavaToken::Identifier) {
        // The owner is the nearest "class X" before the method name. A static line, or a name
        // equal to the class, leaves "ctor" unset, so "public Helpr()" in class Helper gives
        // method Helpr and ctor Helper.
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

// The first rule that applies sets the range: the checker's "at" range, then the character before
// a missing symbol, then the public class's name, then javac's short one-line span. The member
// trim at the end still runs after the span rule, or when no rule applied.
void placeMark(Draft& d, const Source& s) {
    const QString& text = s.text;
    const auto [nameFrom, nameTo] = rangeFact(d.values, QStringLiteral("at"));
    if (nameFrom >= 0 && nameTo > nameFrom && nameTo <= text.size()) {
        d.from = nameFrom;
        d.to = nameTo;
        return;
    }
    // For every code starting with "compiler.err.expected", the character before javac's place is
    // marked unless it is whitespace: javac at 18 with "5" at 17 marks 17 to 18.
    if (d.code.startsWith(QStringLiteral("compiler.err.expected")) && d.position > 0 &&
        d.position <= text.size() && !text[d.position - 1].isSpace()) {
        d.from = d.position - 1;
        d.to = d.position;
        return;
    }
    // The name is searched from javac's place on; when it is absent, the range is kept.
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
    // With name "money" and "a.money" marked from 10 to 17, from moves to 12; the dot check keeps
    // "xmoney" whole.
    if (!name.isEmpty() && d.to - d.from > name.size() &&
        QStringView(text).mid(d.from, d.to - d.from).endsWith(name) &&
        text[d.to - name.size() - 1] == u'.') {
        d.from = d.to - name.size();
    }
}

} // namespace diagnostic_draft

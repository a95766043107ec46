/*
 * Adds the IDE's own findings to the drafts made from javac's messages and lets each finding take
 * over the messages it accounts for. The findings are keyboard-layout slips, keywords in the wrong
 * case or written as "elseif", syntax errors that only echo an earlier one, a bracket out of
 * place, and a file without the class its name asks for. A finding claims a message by calling
 * mute, which keeps that message's text with the finding instead of showing it. Muted drafts are
 * skipped both as causes and as candidates, so the order these passes run in decides which finding
 * claims a message.
 */
#include "compile/diagnostic_draft.h"

#include "compile/bracket_check.h"
#include "compile/layout_slips.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace diagnostic_draft {

// Each slip from layoutSlips becomes one draft marked on the slip. It carries the slip's word, its
// first odd letter, and all such letters quoted when there are several. It gets a fix only when
// the meant word is known.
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
            // The fix edits the word range wordFrom to wordTo rather than the marked range.
            fix.edits << CharEdit{slip.wordFrom, slip.wordTo, slip.meant};
            d.fix = fix;
        }
        // The compiler's messages it causes: on its line, about the name it stands for, and
        // after a syntax error it causes, the rest of the syntax errors.
        bool syntaxOnLine = false;
        QList<qsizetype> related;
        // Only unmuted errors placed in the checked text with a javac code count, so warnings and
        // messages already claimed stay untouched.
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
        // A syntax error on the slip's line means the parser lost its way there, so every later
        // syntax error is claimed too: with the slip at character 120, errors at 130 and 400 go,
        // while one at 100 stays.
        if (syntaxOnLine)
            for (qsizetype i = 0; i < drafts.size(); ++i)
                if (!related.contains(i) && !drafts[i].muted && placedHere(drafts[i]) &&
                    isSyntaxCode(drafts[i].code) && drafts[i].position > slip.from)
                    related << i;
        // With nothing to explain, Russian punctuation is dropped and any other slip stays as a
        // hint.
        if (related.isEmpty()) {
            // A name mixing alphabets that the compiler accepts still bites later.
            if (slip.kind == LayoutSlip::RussianPunctuation)
                continue;
            d.severity = Diagnostic::Severity::Hint;
        }
        // mute writes into d before it is appended; drafts << d stores a copy, so claims made
        // after it would be lost.
        for (qsizetype i : related)
            mute(drafts[i], d, s);
        drafts << d;
    }
}

// An identifier such as "Public" or "Else", whose lowercase form is a keyword, or "elseif" in any
// case, is named only when the parser failed near it.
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
        // Syntax errors on the token's line are claimed. Once one is, any later syntax error
        // pointing past the token is claimed too, so drafts listed before the first same-line
        // match are judged by line alone.
        QList<qsizetype> related;
        for (qsizetype i = 0; i < drafts.size(); ++i)
            if (!drafts[i].muted && placedHere(drafts[i]) && isSyntaxCode(drafts[i].code) &&
                (lineOfDraft(drafts[i], s) == token.line ||
                 (!related.isEmpty() && drafts[i].position > token.from)))
                related << i;
        // Without a syntax error the compiler took the word as a name, which Java allows.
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
    // Lexical errors never mute each other, so each bad character on a line is reported.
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
    // The "word" value, set by addSourceValues, shows that javac first stumbled on a modifier. Any
    // expected4, premature.eof or illegal.start.of.type pointing after it is muted, whatever line
    // it is on, since the class's closing brace draws them.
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
        // The cause's line must be an import, and the last name after the final dot is taken, so a
        // wildcard import never matches. Cant-resolve drafts naming it are muted in any file, as
        // placedHere is not asked of them.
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
    // In list order, each syntax error still shown mutes later-pointing syntax errors on its line.
    // One whose line is a method header missing "{" mutes all later ones, and an unclosed string
    // literal also mutes those on the next line. A draft muted here is skipped when its turn as a
    // cause comes.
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

void addBracketSlip(QList<Draft>& drafts, const Source& s) {
    // A text with no shown syntax error in it never gets a bracket finding.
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
        // An extra bracket other than "}" upsets only its own line, so only that line's syntax
        // errors are claimed. A brace claims every syntax error pointing at or after it: a brace
        // at 200 claims errors at 200 and 950 but not one at 150.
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
    // Brace depth keeps the search to declarations outside every body, so a nested class of the
    // wanted name does not count. "Foo.class" is skipped by its dot, and stopping one token early
    // keeps tokens[i + 1] in range.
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
        // One top-level match is enough: if fileClass gives Main, "class Helper {} class Main {}"
        // passes, while "class Mian {}" alone marks Mian and offers to rename it.
        if (s.word(s.tokens[i + 1]) == wanted)
            return;
        if (first < 0 && s.tokens[i + 1].kind == JavaToken::Identifier)
            first = i + 1;
    }
    // There is no top-level declaration with a name, so there is nothing to rename.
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

} // namespace diagnostic_draft

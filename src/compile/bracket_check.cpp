/*
 * Finds the brace slip behind a cascade of javac errors by walking only the symbol tokens with a
 * stack of open brackets. Round and square brackets are matched loosely and dropped when their
 * block's brace closes. A "}" that starts its line is compared by indentation with the stack,
 * which yields the indentation-based candidates. At the end the counts of "{" and "}" decide which
 * of the recorded candidates is returned.
 */
#include "compile/bracket_check.h"

namespace {

// The bracket's character, its offset, its 1-based line and the indentation of the line it stands
// on.
struct Open {
    QChar bracket;
    qsizetype at;
    int line;
    int indent;
};

// Any character other than "}" or ")" maps to "["; callers pass only closing brackets.
QChar openerOf(QChar closer) {
    return closer == u'}' ? u'{' : closer == u')' ? u'(' : u'[';
}

BracketSlip slip(BracketSlip::Kind kind, QChar bracket, qsizetype at, int line) {
    BracketSlip s;
    s.kind = kind;
    s.bracket = bracket;
    s.at = at;
    s.line = line;
    return s;
}

} // namespace

std::optional<BracketSlip> bracketSlip(const QString& text, const QList<JavaToken>& tokens) {
    QList<Open> stack;
    // Only braces are counted; round and square brackets never affect the final choice between
    // unclosed and extra.
    int opens = 0;
    int closes = 0;
    // Each candidate keeps the first slip of its kind, so a later one never overwrites it.
    std::optional<BracketSlip> unclosedByIndent;
    std::optional<BracketSlip> extraByIndent;
    std::optional<BracketSlip> extraAtTop;
    std::optional<BracketSlip> extraParen;
    for (const JavaToken& token : tokens) {
        if (token.kind != JavaToken::Symbol)
            continue;
        const QChar c = token.first;
        if (c == u'{' || c == u'(' || c == u'[') {
            opens += c == u'{';
            stack.append(
                {c, token.from, token.line, lineIndent(text, lineStartOf(text, token.from))});
            continue;
        }
        if (c != u'}' && c != u')' && c != u']')
            continue;
        // A ")" or "]" neither counts nor uses indentation.
        if (c != u'}') {
            // A round or square bracket closes only within its statement.
            if (!stack.isEmpty() && stack.last().bracket == openerOf(c)) {
                stack.removeLast();
            } else if (stack.isEmpty() || stack.last().bracket == u'{') {
                if (!extraParen)
                    extraParen = slip(BracketSlip::Extra, c, token.from, token.line);
            } else {
                // "(]": the other kind was left open; javac names that one well.
                stack.removeLast();
                // After the mismatched opener is dropped, a matching opener just beneath it is
                // closed too, so "([)" leaves nothing behind.
                if (!stack.isEmpty() && stack.last().bracket == openerOf(c))
                    stack.removeLast();
            }
            continue;
        }
        ++closes;
        // Round and square brackets still open end with their block.
        while (!stack.isEmpty() && stack.last().bracket != u'{')
            stack.removeLast();
        // A "}" with no open brace at all is the first extra at top level.
        if (stack.isEmpty()) {
            if (!extraAtTop)
                extraAtTop = slip(BracketSlip::Extra, c, token.from, token.line);
            continue;
        }
        // A "}" after other code on its line, as in "{ x(); }", simply closes the innermost block;
        // only one starting its line is judged by indentation.
        if (!startsItsLine(text, token.from)) {
            stack.removeLast();
            continue;
        }
        const int indent = lineIndent(text, lineStartOf(text, token.from));
        const Open top = stack.last();
        // For example, with "{" at indents 0, 4 and 8 open, a "}" at indent 4 matches the brace at
        // indent 4, the brace at indent 8 is named unclosed, and both are dropped.
        if (top.indent > indent) {
            qsizetype match = stack.size() - 1;
            while (match >= 0 && !(stack[match].bracket == u'{' && stack[match].indent == indent))
                --match;
            if (match >= 0) {
                // It closes an outer block: the blocks inside it were left open.
                const Open& left = stack[match + 1];
                if (!unclosedByIndent)
                    unclosedByIndent = slip(BracketSlip::Unclosed, u'{', left.at, left.line);
                stack.resize(match);
                continue;
            }
        } else if (top.indent < indent && !extraByIndent) {
            extraByIndent = slip(BracketSlip::Extra, c, token.from, token.line);
        }
        stack.removeLast();
    }
    // More "{" than "}": the indentation hint wins, otherwise the innermost brace still open; with
    // no brace left open, the result falls through to the bracket slip below.
    if (opens > closes) {
        if (unclosedByIndent)
            return unclosedByIndent;
        for (qsizetype i = stack.size() - 1; i >= 0; --i)
            if (stack[i].bracket == u'{')
                return slip(BracketSlip::Unclosed, u'{', stack[i].at, stack[i].line);
    }
    // More "}" than "{": the indentation hint wins over the first top-level extra.
    if (closes > opens)
        return extraByIndent ? extraByIndent : extraAtTop;
    // With balanced braces only a stray ")" or "]" can be reported, even when indentation looked
    // off.
    return extraParen;
}

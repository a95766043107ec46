/*
 * Finds every place where a Java class name is used as a type, so that the class can be renamed;
 * it works on tokens, which leaves comments, strings and text blocks out. Reader wraps the token
 * list with index lookups that answer empty or false outside the list, so checks at i - 1 or i + 2
 * need no bounds tests. classBodies marks which "{" open a class body. classNameUses makes two
 * passes: the first looks for clashes and for the declaration, and the second tracks brace nesting
 * to sort each occurrence into Type, Other or Unsure. A single Unsure refuses the whole rename.
 */
#include "compile/class_rename.h"

#include "compile/java_tokens.h"

#include <QSet>

namespace {

// Unsure is never resolved later: it makes classNameUses return nothing at all.
enum class Use { Type, Other, Unsure };

class Reader {
public:
    // Only a reference to the text is kept, so the text must outlive the Reader; the tokens are
    // computed once here.
    Reader(const QString& text) : m_text(text), m_tokens(javaTokens(text)) {}

    qsizetype size() const { return m_tokens.size(); }
    // An index outside the list gives an empty string, which equals none of the words the callers
    // compare against.
    QString word(qsizetype i) const {
        if (i < 0 || i >= m_tokens.size())
            return {};
        const JavaToken& t = m_tokens[i];
        return m_text.mid(t.from, t.to - t.from);
    }
    bool isName(qsizetype i) const {
        return i >= 0 && i < m_tokens.size() && m_tokens[i].kind == JavaToken::Identifier &&
               !isJavaKeyword(word(i));
    }
    bool isSymbol(qsizetype i, char16_t c) const {
        return i >= 0 && i < m_tokens.size() && m_tokens[i].is(c);
    }
    bool isWord(qsizetype i, const char* w) const {
        return i >= 0 && i < m_tokens.size() && m_tokens[i].kind == JavaToken::Identifier &&
               word(i) == QLatin1String(w);
    }
    const JavaToken& at(qsizetype i) const { return m_tokens[i]; }

    // Whether the token before `i` can end a type: a name, a primitive, "]" or ">".
    bool endsType(qsizetype i) const {
        static const QSet<QString> primitives = {"int",   "long", "short",   "byte", "double",
                                                 "float", "char", "boolean", "void", "var"};
        return isName(i) || primitives.contains(word(i)) || isSymbol(i, u']') || isSymbol(i, u'>');
    }

    // Whether the name at `i` declares a method, field, parameter or local variable.
    bool declaresMember(qsizetype i) const {
        // A ">" before the name only counts when it closes type arguments. In "x = a > b;" the
        // name b sits between ">" and ";", but the walk back from ">" reaches "=" and fails, so b
        // is not taken for a declaration.
        if (!endsType(i - 1) || (isSymbol(i - 1, u'>') && !closesTypeArguments(i - 1)))
            return false;
        return isSymbol(i + 1, u'(') || isSymbol(i + 1, u'=') || isSymbol(i + 1, u';') ||
               isSymbol(i + 1, u',') || isSymbol(i + 1, u')') || isSymbol(i + 1, u':') ||
               isSymbol(i + 1, u'[');
    }

    // Whether the ">" at `i` closes type arguments ("List<String> x"), not a comparison.
    bool closesTypeArguments(qsizetype i) const {
        // Walks backwards: each ">" raises the depth and each "<" lowers it. When the depth falls
        // back to zero, that "<" must follow a name, as in "List<". Any token that cannot appear
        // inside type arguments ends the walk with false.
        int depth = 0;
        for (qsizetype j = i; j >= 0; --j) {
            if (isSymbol(j, u'>'))
                ++depth;
            else if (isSymbol(j, u'<') && --depth == 0)
                return isName(j - 1);
            else if (!isName(j) && !isSymbol(j, u',') && !isSymbol(j, u'.') && !isSymbol(j, u'?') &&
                     !isSymbol(j, u'[') && !isSymbol(j, u']') && !isWord(j, "extends") &&
                     !isWord(j, "super") && !isSymbol(j, u'&'))
                return false;
        }
        return false;
    }

    // Whether type arguments start at `i` ("<" … ">" of names only).
    bool opensTypeArguments(qsizetype i) const {
        // This is the forward mirror of closesTypeArguments, except that primitives are also
        // accepted (through endsType), so "<int[]>" passes.
        if (!isSymbol(i, u'<'))
            return false;
        int depth = 0;
        for (qsizetype j = i; j < size(); ++j) {
            if (isSymbol(j, u'<'))
                ++depth;
            else if (isSymbol(j, u'>') && --depth == 0)
                return true;
            else if (!isName(j) && !isSymbol(j, u',') && !isSymbol(j, u'.') && !isSymbol(j, u'?') &&
                     !isSymbol(j, u'[') && !isSymbol(j, u']') && !isWord(j, "extends") &&
                     !isWord(j, "super") && !isSymbol(j, u'&') && !endsType(j))
                return false;
        }
        return false;
    }

private:
    const QString& m_text;
    QList<JavaToken> m_tokens;
};

// For each "{": whether it opens a class body (a class declaration or an anonymous class).
QList<bool> classBodies(const Reader& r) {
    // declaring is set by a type keyword that does not follow "." (so "Main.class" does not set
    // it) and is cleared at ";" or "}". matchingOpen records, for each ")", the index of its "(".
    QList<bool> bodies(r.size(), false);
    bool declaring = false;
    QList<qsizetype> parens;
    QList<qsizetype> matchingOpen(r.size(), -1);
    for (qsizetype i = 0; i < r.size(); ++i) {
        if ((r.isWord(i, "class") || r.isWord(i, "interface") || r.isWord(i, "enum") ||
             r.isWord(i, "record")) &&
            !r.isSymbol(i - 1, u'.'))
            declaring = true;
        else if (r.isSymbol(i, u';') || r.isSymbol(i, u'}'))
            declaring = false;
        else if (r.isSymbol(i, u'('))
            parens << i;
        else if (r.isSymbol(i, u')') && !parens.isEmpty())
            matchingOpen[i] = parens.takeLast();
        else if (r.isSymbol(i, u'{')) {
            const qsizetype open = r.isSymbol(i - 1, u')') ? matchingOpen[i - 1] : -1;
            // An anonymous class looks like "new Runnable() {": the "(" is preceded by a name, and
            // that name by "new".
            const bool anonymous = open > 1 && r.isName(open - 1) && r.isWord(open - 2, "new");
            bodies[i] = declaring || anonymous;
            // Cleared after every "{", so the body of a method inside the class is not taken for a
            // class body.
            declaring = false;
        }
    }
    return bodies;
}

} // namespace

std::optional<QList<qsizetype>> classNameUses(const QString& source, const QString& from,
                                              const QString& to) {
    const Reader r(source);
    const QList<bool> bodies = classBodies(r);
    bool declared = false;
    bool variableOfTheName = false;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QString word = r.word(i);
        // Occurrences of `to` are looked at too, but only to detect a clash.
        if (r.at(i).kind != JavaToken::Identifier || (word != from && word != to))
            continue;
        const bool classDeclaration = (r.isWord(i - 1, "class") || r.isWord(i - 1, "interface") ||
                                       r.isWord(i - 1, "enum") || r.isWord(i - 1, "record")) &&
                                      !r.isSymbol(i - 2, u'.');
        const bool member = r.declaresMember(i);
        // Something already carries the new name: the rename would clash with it.
        if (word == to && (classDeclaration || member))
            return std::nullopt;
        if (word == from && classDeclaration)
            declared = true;
        // A variable named like the class, as in "Main Main = ...", makes later bare or dotted
        // uses ambiguous.
        if (word == from && member && !r.isSymbol(i + 1, u'('))
            variableOfTheName = true;
    }
    // Nothing is renamed unless this source itself declares `from` as a type.
    if (!declared)
        return std::nullopt;

    QList<qsizetype> uses;
    // This stack runs parallel to the open braces; its last entry tells whether the innermost "{"
    // is a class body.
    QList<bool> inClassBody; // per open "{"
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.isSymbol(i, u'{'))
            inClassBody << bodies[i];
        else if (r.isSymbol(i, u'}') && !inClassBody.isEmpty())
            inClassBody.removeLast();
        if (r.at(i).kind != JavaToken::Identifier || r.word(i) != from)
            continue;
        const bool atClassLevel = !inClassBody.isEmpty() && inClassBody.last();
        Use use = Use::Unsure;
        // In "x.Main" or "X::Main" the name refers to a member of something else.
        if (r.isSymbol(i - 1, u'.') || (r.isSymbol(i - 1, u':') && r.isSymbol(i - 2, u':'))) {
            use = Use::Other; // a member of something else
        } else if (r.isWord(i - 1, "class") || r.isWord(i - 1, "interface") ||
                   r.isWord(i - 1, "enum") || r.isWord(i - 1, "record") || r.isWord(i - 1, "new") ||
                   r.isWord(i - 1, "extends") || r.isWord(i - 1, "implements") ||
                   r.isWord(i - 1, "instanceof") || r.isWord(i - 1, "throws")) {
            use = Use::Type;
        } else if (r.isSymbol(i + 1, u'(')) {
            // A constructor is declared in its class's body without a result type; anything
            // else named and called so is a method.
            const bool constructor =
                atClassLevel && (r.isWord(i - 1, "public") || r.isWord(i - 1, "private") ||
                                 r.isWord(i - 1, "protected") || r.isSymbol(i - 1, u'{') ||
                                 r.isSymbol(i - 1, u'}') || r.isSymbol(i - 1, u';') || i == 0);
            use = constructor ? Use::Type : Use::Other;
        } else if (r.declaresMember(i)) {
            use = Use::Other; // a variable or field of that name
        } else if (r.isName(i + 1) || (r.isSymbol(i + 1, u'[') && r.isSymbol(i + 2, u']')) ||
                   (r.isSymbol(i + 1, u'.') && r.isSymbol(i + 2, u'.')) ||
                   (r.isSymbol(i + 1, u':') && r.isSymbol(i + 2, u':')) ||
                   (r.isSymbol(i + 1, u'.') &&
                    (r.isWord(i + 2, "class") || r.isWord(i + 2, "this")))) {
            use = Use::Type;
        } else if (r.opensTypeArguments(i + 1)) {
            use = Use::Type;
        } else if (r.isSymbol(i - 1, u'(') && r.isSymbol(i + 1, u')') &&
                   (r.isName(i + 2) || r.isSymbol(i + 2, u'(') ||
                    (i + 2 < r.size() && r.at(i + 2).kind != JavaToken::Symbol))) {
            use = Use::Type; // a cast
        } else if (r.isSymbol(i + 1, u'.') || r.isSymbol(i - 1, u'<') || r.isSymbol(i - 1, u',') ||
                   r.isSymbol(i + 1, u'>')) {
            // "Main.count", "List<Main>": the class, unless a variable carries its name.
            use = variableOfTheName ? Use::Unsure : Use::Type;
        } else {
            // Here the name stands alone in an expression: it is that variable when one carries
            // the name, and otherwise it cannot be told apart.
            use = variableOfTheName ? Use::Other : Use::Unsure;
        }
        // One unclear occurrence refuses the whole rename rather than renaming only part of the
        // uses.
        if (use == Use::Unsure)
            return std::nullopt;
        if (use == Use::Type)
            uses << r.at(i).from;
    }
    return uses;
}

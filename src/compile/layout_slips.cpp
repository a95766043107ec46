/*
 * Finds words typed in the wrong keyboard layout in tokenized Java source. layoutSlips first
 * gathers every identifier of the text, then walks the identifier and number tokens in order. A
 * trailing ж, б or ю at a line end becomes a punctuation slip and is chopped off, and what is left
 * of an identifier is judged by how many Cyrillic and Latin letters it holds. The twin table maps
 * look-alike letters both ways, so a slip can offer the meant word when every wrong letter has a
 * twin. Slips come back in token order, a punctuation slip ahead of the letter slip of the same
 * token.
 */
#include "compile/layout_slips.h"

#include <QHash>

namespace {

// Letters that look alike in both alphabets.
const QList<std::pair<QChar, QChar>>& twins() {
    // Each pair is Cyrillic first, Latin second; a letter without a pair here leaves a slip with
    // no meant word.
    static const QList<std::pair<QChar, QChar>> pairs = {
        {u'а', u'a'}, {u'с', u'c'}, {u'е', u'e'}, {u'о', u'o'}, {u'р', u'p'},
        {u'х', u'x'}, {u'у', u'y'}, {u'і', u'i'}, {u'А', u'A'}, {u'В', u'B'},
        {u'Е', u'E'}, {u'К', u'K'}, {u'М', u'M'}, {u'Н', u'H'}, {u'О', u'O'},
        {u'Р', u'P'}, {u'С', u'C'}, {u'Т', u'T'}, {u'Х', u'X'}, {u'І', u'I'}};
    return pairs;
}

bool isCyrillic(QChar c) {
    return c.script() == QChar::Script_Cyrillic;
}

bool isLatin(QChar c) {
    return c.script() == QChar::Script_Latin;
}

// The punctuation the Russian layout puts on the same key.
QChar punctuationOf(QChar letter) {
    return letter == u'ж' ? u';' : letter == u'б' ? u',' : letter == u'ю' ? u'.' : QChar();
}

// Whether only blanks or a comment follow `offset` on its line.
bool endsItsLine(const QString& text, qsizetype offset) {
    // A "//" comment counts as the line's end; '\r' counts as a blank, so lines ending in CRLF
    // behave the same.
    for (qsizetype i = offset; i < text.size() && text[i] != u'\n'; ++i) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'/')
            return true;
        if (text[i] != u' ' && text[i] != u'\t' && text[i] != u'\r')
            return false;
    }
    return true;
}

} // namespace

QChar latinTwin(QChar cyrillic) {
    // A linear search over the twenty pairs; the first match wins.
    for (const auto& [ru, en] : twins())
        if (ru == cyrillic)
            return en;
    return {};
}

QChar cyrillicTwin(QChar latin) {
    for (const auto& [ru, en] : twins())
        if (en == latin)
            return ru;
    return {};
}

QList<LayoutSlip> layoutSlips(const QString& text, const QList<JavaToken>& tokens) {
    // Every name the source uses, slipped or not: an all-Cyrillic word counts as a slip only when
    // its Latin twin is one of them.
    QSet<QString> names;
    for (const JavaToken& token : tokens)
        if (token.kind == JavaToken::Identifier)
            names.insert(text.mid(token.from, token.to - token.from));
    QList<LayoutSlip> slips;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const JavaToken& token = tokens[t];
        if (token.kind != JavaToken::Identifier && token.kind != JavaToken::Number)
            continue;
        QString word = text.mid(token.from, token.to - token.from);
        qsizetype wordTo = token.to;
        // "5ж", "x)ж": the layout's ";" at the line end. After a Russian letter it is a word.
        const QChar last = word.back();
        const bool lastEndsLine = endsItsLine(text, token.to);
        // For "xж" at a line end: ж maps to ';', the letter before it is Latin, so the slip covers
        // only ж and the word goes on as "x". In "тож" the letter before ж is Cyrillic, so the
        // word stays whole.
        if (!punctuationOf(last).isNull() && lastEndsLine &&
            (word.size() == 1 || !isCyrillic(word[word.size() - 2]))) {
            LayoutSlip slip;
            slip.kind = LayoutSlip::RussianPunctuation;
            slip.word = QString(last);
            slip.letters = QString(last);
            slip.meant = QString(punctuationOf(last));
            slip.from = token.to - 1;
            slip.to = token.to;
            slip.wordFrom = slip.from;
            slip.wordTo = slip.to;
            slip.line = token.line;
            slips << slip;
            word.chop(1);
            --wordTo;
        }
        // Numbers stop here after the punctuation test, and so does an identifier that was only
        // the letter.
        if (token.kind != JavaToken::Identifier || word.isEmpty())
            continue;
        // Digits, _ and $ belong to neither script and count toward neither tally.
        int cyrillic = 0;
        int latin = 0;
        for (QChar c : word) {
            cyrillic += isCyrillic(c);
            latin += isLatin(c);
        }
        LayoutSlip slip;
        slip.word = word;
        slip.wordFrom = token.from;
        slip.wordTo = wordTo;
        slip.line = token.line;
        // "privаte" with a Cyrillic а has 1 Cyrillic and 6 Latin letters, so it is RussianLetters;
        // "аb" ties 1 to 1 and is RussianLetters too.
        if (cyrillic > 0 && latin > 0) {
            // The fewer letters are the slip; on a tie the Russian ones (Java is typed in Latin).
            slip.kind = cyrillic <= latin ? LayoutSlip::RussianLetters : LayoutSlip::LatinLetters;
        } else if (cyrillic > 0 && latin == 0) {
            // All look-alikes, standing for a name the source uses in Latin ("х" for "x").
            QString twin;
            for (QChar c : word)
                if (!latinTwin(c).isNull())
                    twin += latinTwin(c);
            // Every letter needs a Latin twin and the twin must be a name of this text or a
            // keyword: "х" is a slip only when x is used; "мир" never is, since м has no twin
            // here.
            if (twin.size() != word.size() || (!names.contains(twin) && !isJavaKeyword(twin)))
                continue;
            slip.kind = LayoutSlip::RussianLetters;
        } else {
            continue;
        }
        const bool russian = slip.kind == LayoutSlip::RussianLetters;
        QString meant;
        bool allTwins = true;
        // Builds `meant` letter by letter, keeping the letters of the right script and swapping
        // the wrong ones for their twins; from and to mark only the first wrong letter.
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word[i];
            const bool wrong = russian ? isCyrillic(c) : isLatin(c);
            if (!wrong) {
                meant += c;
                continue;
            }
            if (slip.from < 0) {
                slip.from = token.from + i;
                slip.to = slip.from + 1;
            }
            if (!slip.letters.contains(c))
                slip.letters += c;
            const QChar twin = russian ? latinTwin(c) : cyrillicTwin(c);
            // A single wrong letter with no twin, such as ж in a Latin word, leaves `meant` empty,
            // though `letters` still lists it.
            allTwins = allTwins && !twin.isNull();
            meant += twin.isNull() ? c : twin;
        }
        if (allTwins)
            slip.meant = meant;
        slips << slip;
    }
    return slips;
}

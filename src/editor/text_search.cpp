/*
 * Searches UTF-8 bytes for a string by decoding one character at a time and comparing it with the
 * needle. Both sides are folded to one case unless case must match. findInText tries each start
 * position that is not a continuation byte, forwards or backwards between two byte offsets.
 * matchAt then checks the needle at that position, checks the bound, and for whole-word searches
 * checks the characters on both sides. Invalid bytes decode to values above the last Unicode code
 * point, which no needle character can equal. findAllInText repeats the forward search, each time
 * starting from the end of the previous match.
 */
#include "editor/text_search.h"

namespace {

// One character of UTF-8 text and the bytes it takes; a byte that starts no valid character
// stands alone, as a value no typed character has.
struct Char {
    char32_t value;
    int length;
};

// One past U+10FFFF. An invalid byte b decodes to kNoCharacter + b, so it differs from every real
// character and from every other invalid byte.
constexpr char32_t kNoCharacter = 0x110000;

Char decodeAt(const QByteArray& text, qsizetype pos) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    if (first < 0x80)
        return {first, 1};
    int length = 0;
    char32_t value = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        value = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        value = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        value = first & 0x07;
    } else {
        // Continuation bytes and the lead bytes 0xF8 to 0xFF start no character.
        return {kNoCharacter + first, 1};
    }
    // A sequence cut off by the end of the text counts as a single invalid byte.
    if (pos + length > text.size())
        return {kNoCharacter + first, 1};
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return {kNoCharacter + first, 1};
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    return {value, length};
}

bool isContinuation(const QByteArray& text, qsizetype pos) {
    return pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80;
}

char32_t fold(char32_t c, bool matchCase) {
    return matchCase || c >= kNoCharacter ? c : QChar::toCaseFolded(c);
}

bool isWordChar(char32_t c) {
    if (c >= kNoCharacter)
        return true;
    return c == U'_' || c == U'$' || QChar::isLetterOrNumber(c);
}

// The character that ends right before `pos`.
char32_t charBefore(const QByteArray& text, qsizetype pos) {
    if (pos <= 0)
        return 0;
    qsizetype start = pos - 1;
    // Walks back over at most three continuation bytes to find a lead byte. If the decoded
    // sequence does not end exactly at pos, the byte before pos counts as invalid.
    while (start > 0 && pos - start < 4 && isContinuation(text, start))
        --start;
    const Char c = decodeAt(text, start);
    return start + c.length == pos ? c.value : kNoCharacter;
}

// The end of a match of `needle` starting at `start`, or -1.
qsizetype matchAt(const QByteArray& text, const QList<char32_t>& needle, qsizetype start,
                  qsizetype limit, const SearchRules& rules) {
    qsizetype pos = start;
    for (char32_t wanted : needle) {
        if (pos >= limit)
            return -1;
        const Char c = decodeAt(text, pos);
        if (fold(c.value, rules.matchCase) != wanted)
            return -1;
        pos += c.length;
    }
    // The last character can start before limit and still run past it.
    if (pos > limit)
        return -1;
    if (rules.wholeWord) {
        // Invalid bytes count as word characters, so a match next to one of them is not a whole
        // word.
        if (isWordChar(charBefore(text, start)))
            return -1;
        if (pos < text.size() && isWordChar(decodeAt(text, pos).value))
            return -1;
    }
    return pos;
}

QList<char32_t> foldedNeedle(const QString& needle, bool matchCase) {
    QList<char32_t> result;
    for (char32_t c : needle.toUcs4())
        result << fold(c, matchCase);
    return result;
}

} // namespace

std::optional<TextMatch> findInText(const QByteArray& text, const QString& needle, qsizetype from,
                                    qsizetype to, const SearchRules& rules, bool backwards) {
    const QList<char32_t> wanted = foldedNeedle(needle, rules.matchCase);
    if (wanted.isEmpty())
        return std::nullopt;
    // When searching backwards, from is the upper bound and to is the lower one. Both are clamped
    // into the text, so for example to = -5 becomes 0.
    const qsizetype low = qBound<qsizetype>(0, backwards ? to : from, text.size());
    const qsizetype high = qBound<qsizetype>(0, backwards ? from : to, text.size());
    const qsizetype step = backwards ? -1 : 1;
    for (qsizetype start = backwards ? high - 1 : low; start >= low && start < high;
         start += step) {
        if (isContinuation(text, start))
            continue;
        const qsizetype end = matchAt(text, wanted, start, high, rules);
        if (end >= 0)
            return TextMatch{start, end};
    }
    return std::nullopt;
}

QList<TextMatch> findAllInText(const QByteArray& text, const QString& needle,
                               const SearchRules& rules) {
    QList<TextMatch> matches;
    qsizetype from = 0;
    while (const auto match = findInText(text, needle, from, text.size(), rules)) {
        matches << *match;
        // Restarting at the end of each match keeps matches from overlapping: "aa" in "aaaa" gives
        // 0-2 and 2-4, not also 1-3.
        from = match->end;
    }
    return matches;
}

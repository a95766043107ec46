#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Plain-text search over the editor's UTF-8 bytes. Ignoring case works for every alphabet
// (Cyrillic included), which Scintilla's own search does not here; bytes that are no UTF-8 are
// characters of their own that match nothing typed.
struct TextMatch {
    qsizetype start; // byte offsets
    qsizetype end;
    bool operator==(const TextMatch&) const = default;
};

struct SearchRules {
    bool matchCase = false;
    bool wholeWord = false; // no letter, digit, "_" or "$" right before or after
};

// The first match that starts at or after `from` and ends at or before `to`, or, searching
// backwards, the last one that ends at or before `from` and starts at or after `to`.
std::optional<TextMatch> findInText(const QByteArray& text, const QString& needle, qsizetype from,
                                    qsizetype to, const SearchRules& rules, bool backwards = false);

// Every match from the start, none overlapping the one before.
QList<TextMatch> findAllInText(const QByteArray& text, const QString& needle,
                               const SearchRules& rules);

#pragma once

#include "compile/java_tokens.h"

#include <QList>
#include <QSet>
#include <QString>

// A word typed partly in the other keyboard layout: a name mixing Cyrillic and Latin letters,
// a name of Cyrillic look-alikes standing for a Latin name the source uses, or "ж", "б", "ю"
// at a line end where ";", "," and "." belong (the same keys in the Russian layout).
struct LayoutSlip {
    enum Kind { RussianLetters, LatinLetters, RussianPunctuation };
    Kind kind = RussianLetters;
    QString word;        // the name as written (for punctuation: the letter)
    QString letters;     // the letters of the other layout, in order, each once
    QString meant;       // the word as meant, when every such letter has a twin (else empty)
    qsizetype from = -1; // character offsets (UTF-16) of the first such letter
    qsizetype to = -1;
    qsizetype wordFrom = -1; // the whole word
    qsizetype wordTo = -1;
    int line = 0;
};

QList<LayoutSlip> layoutSlips(const QString& text, const QList<JavaToken>& tokens);

// The Latin twin of a Cyrillic look-alike letter (and back), or a null character.
QChar latinTwin(QChar cyrillic);
QChar cyrillicTwin(QChar latin);

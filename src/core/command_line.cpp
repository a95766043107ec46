/*
 * Splits a runner's command line into words, and picks the start file from the IDE's arguments.
 */
#include "core/command_line.h"

QStringList splitCommandLine(const QString& commandLine) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    // Outer quotes are stripped only when the word starts and ends with the same quote: "\"my
    // dir\"" gives my dir, while a"b c" keeps its quotes.
    auto finishWord = [&] {
        if (word.size() >= 2 && (word.front() == u'"' || word.front() == u'\'') &&
            word.back() == word.front())
            word = word.mid(1, word.size() - 2);
        if (!word.isEmpty())
            words << word;
        word.clear();
        inWord = false;
    };
    for (QChar c : commandLine) {
        // Inside a quote every character, blanks included, joins the word until the same quote
        // closes it; an unclosed quote runs to the end of the line.
        if (!quote.isNull()) {
            word += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            if (inWord)
                finishWord();
            continue;
        }
        inWord = true;
        word += c;
        if (c == u'"' || c == u'\'')
            quote = c;
    }
    if (inWord)
        finishWord();
    return words;
}

QString startFileArgument(const QStringList& arguments) {
    // Only a first "--" is skipped, so "-- -x" gives -x; value() gives an empty text when there is
    // no such argument.
    const bool endOfOptions = !arguments.isEmpty() && arguments.front() == QLatin1String("--");
    return arguments.value(endOfOptions ? 1 : 0);
}

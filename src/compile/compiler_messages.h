#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Short Russian explanations of the compiler messages pupils meet most, read from a text file
// beside the IDE that a teacher can extend. Each line: the compiler's message key, optionally
// "|" and a piece of the compiler's text that must occur, a tab, and the explanation; "#" starts
// a comment line. The first matching line wins, so specific lines go before general ones.
class CompilerMessages {
public:
    CompilerMessages() = default;
    explicit CompilerMessages(const QStringList& lines);

    // The explanation for a message, or an empty text when the table has none.
    QString explanation(const QString& code, const QString& message) const;

private:
    struct Entry {
        QString code;
        QString piece;
        QString text;
    };
    QList<Entry> m_entries;
};

// What the pupil reads about a problem: the explanation first, then the compiler's own text.
QString problemText(const CompilerMessages& messages, const QString& code, const QString& message);

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Short Russian explanations of the compiler messages pupils meet, read from a text file beside
// the IDE that a teacher can extend. Each line: the compiler's message key, optionally "|" and
// conditions, a tab, and the explanation; "#" starts a comment line. A condition is a piece of
// the compiler's text that must occur, or "{name}" (the value must be known) or "{name}=text"
// (the value must be that text). The explanation may hold values as "{name}"; a line whose
// values are not all known is passed over. The first line that fits wins, so specific lines go
// before general ones. Lines "vesk.slip|word<TAB>meant" name common misspellings.
class CompilerMessages {
public:
    CompilerMessages() = default;
    explicit CompilerMessages(const QStringList& lines);

    // The explanation for a message, or an empty text when the table has none.
    QString explanation(const QString& code, const QString& message,
                        const QMap<QString, QString>& values = {}) const;

    // The name a known misspelling stands for ("printIn" → "println"), or an empty text.
    QString slip(const QString& word) const;

private:
    struct Entry {
        QString code;
        QStringList conditions;
        QString text;
    };
    QList<Entry> m_entries;
};

// What the pupil reads about a problem: the explanation first, then the compiler's own text.
QString problemText(const CompilerMessages& messages, const QString& code, const QString& message);

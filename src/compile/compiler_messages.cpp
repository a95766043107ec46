/*
 * Reads a table of lines into entries and looks up the first one that fits a compiler message. The
 * constructor splits each line at its first tab into a key and a text, and the key at "|" into a
 * code and its conditions. explanation walks the entries in table order and keeps the first whose
 * code matches, whose conditions all hold, and whose "{name}" values can all be filled. slip
 * reuses the same entries under a reserved code, and problemText puts the explanation before the
 * compiler's own text.
 */
#include "compile/compiler_messages.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The code of misspelling lines; their one condition is the misspelt word and their text is the
// meant name.
const QString slipCode = QStringLiteral("vesk.slip");

// The text with every "{name}" replaced by its value; empty when a value is unknown.
QString filled(const QString& text, const QMap<QString, QString>& values) {
    // A value that is present but empty counts as unknown: "Нет {name}" with name "x" gives "Нет
    // x", and with no name it gives an empty text, so explanation tries the next entry.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z]+)\\}"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
        const QString value = values.value(m.captured(1));
        if (value.isEmpty())
            return {};
        out += QStringView(text).mid(done, m.capturedStart() - done);
        out += value;
        done = m.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out;
}

// A condition is a "{name}" test, true when the value is non-empty, or a "{name}=text" test of
// exact equality, or else a piece of text that must occur in the message; for example,
// "{kind}=method" holds only when the value of kind is "method".
bool holds(const QString& condition, const QString& message, const QMap<QString, QString>& values) {
    static const QRegularExpression valueTest(QStringLiteral("^\\{([A-Za-z]+)\\}(?:=(.*))?$"));
    const QRegularExpressionMatch m = valueTest.match(condition);
    if (!m.hasMatch())
        return message.contains(condition);
    const QString value = values.value(m.captured(1));
    return m.lastCapturedIndex() < 2 ? !value.isEmpty() : value == m.captured(2);
}

} // namespace

CompilerMessages::CompilerMessages(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines with no tab and lines that start with a tab, since those have no key.
        if (tab <= 0)
            continue;
        const QString key = line.left(tab).trimmed();
        const QString text = line.mid(tab + 1).trimmed();
        if (text.isEmpty())
            continue;
        // "compiler.err.cant.resolve|{suggest}" splits into the code and the condition list
        // ["{suggest}"]; a key without "|" still yields one part, so takeFirst always has a part
        // to take.
        QStringList parts = key.split(u'|');
        const QString code = parts.takeFirst();
        m_entries.append({code, parts, text});
    }
}

QString CompilerMessages::explanation(const QString& code, const QString& message,
                                      const QMap<QString, QString>& values) const {
    for (const Entry& entry : m_entries) {
        if (entry.code != code)
            continue;
        if (!std::all_of(entry.conditions.cbegin(), entry.conditions.cend(),
                         [&](const QString& c) { return holds(c, message, values); }))
            continue;
        // An empty fill means a value is missing, so the scan goes on to a later, more general
        // entry.
        const QString text = filled(entry.text, values);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString CompilerMessages::slip(const QString& word) const {
    // The whole condition list must equal the word, so "vesk.slip|printIn" matches only "printIn".
    for (const Entry& entry : m_entries)
        if (entry.code == slipCode && entry.conditions == QStringList{word})
            return entry.text;
    return {};
}

QString problemText(const CompilerMessages& messages, const QString& code, const QString& message) {
    // Called with no values, so here only entries without "{name}" conditions or placeholders can
    // fit.
    const QString explanation = messages.explanation(code, message);
    const QString own = QString(message).replace(u'\n', u' ').simplified();
    return explanation.isEmpty() ? own : explanation + QStringLiteral(" (") + own + u')';
}

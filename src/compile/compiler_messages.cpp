#include "compile/compiler_messages.h"

CompilerMessages::CompilerMessages(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        const QString key = line.left(tab).trimmed();
        const QString text = line.mid(tab + 1).trimmed();
        if (text.isEmpty())
            continue;
        const qsizetype bar = key.indexOf(u'|');
        m_entries.append(
            {bar < 0 ? key : key.left(bar), bar < 0 ? QString() : key.mid(bar + 1), text});
    }
}

QString CompilerMessages::explanation(const QString& code, const QString& message) const {
    for (const Entry& entry : m_entries)
        if (entry.code == code && (entry.piece.isEmpty() || message.contains(entry.piece)))
            return entry.text;
    return {};
}

QString problemText(const CompilerMessages& messages, const QString& code, const QString& message) {
    const QString explanation = messages.explanation(code, message);
    const QString own = QString(message).replace(u'\n', u' ').simplified();
    return explanation.isEmpty() ? own : explanation + QStringLiteral(" (") + own + u')';
}

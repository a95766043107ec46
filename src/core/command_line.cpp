#include "core/command_line.h"

#include <initializer_list>

QStringList splitCommandLine(const QString& commandLine) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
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

QString detectTerminal(const QString& desktopSession,
                       const std::function<bool(const QString&)>& onPath) {
    const QString session = desktopSession.toLower();
    auto first = [&](std::initializer_list<const char*> names) -> QString {
        for (const char* name : names)
            if (onPath(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return {};
    };
    QString found;
    if (session.contains(u"kde"))
        found = first({"konsole"});
    else if (session.contains(u"gnome"))
        found = first({"gnome-terminal"});
    else if (session.contains(u"windowmaker"))
        found = first({"aterm", "wterm"});
    else if (session.contains(u"xfce"))
        found = first({"xfce4-terminal"});
    if (found.isEmpty())
        found = first({"x-terminal-emulator", "xterm", "aterm", "wterm", "rxvt", "xfce4-terminal"});
    return found;
}

QString startFileArgument(const QStringList& arguments) {
    const bool endOfOptions = !arguments.isEmpty() && arguments.front() == QLatin1String("--");
    return arguments.value(endOfOptions ? 1 : 0);
}

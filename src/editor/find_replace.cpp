#include "editor/find_replace.h"

#include "editor/text_search.h"

#include <Qsci/qsciscintilla.h>

namespace {
using Sci = QsciScintillaBase;
}

FindReplace::FindReplace(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {}

QByteArray FindReplace::documentBytes() const {
    return QByteArray(
        reinterpret_cast<const char*>(m_editor.SendScintilla(Sci::SCI_GETCHARACTERPOINTER)),
        m_editor.SendScintilla(Sci::SCI_GETLENGTH));
}

bool FindReplace::find(const QString& text, const SearchOptions& options, bool forward) {
    const QByteArray bytes = documentBytes();
    const SearchRules rules{options.matchCase, options.wholeWord};
    const qsizetype start = m_editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype end = m_editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    auto match = forward ? findInText(bytes, text, end, bytes.size(), rules)
                         : findInText(bytes, text, start, 0, rules, true);
    if (!match && options.wrap)
        match = forward ? findInText(bytes, text, 0, end, rules)
                        : findInText(bytes, text, bytes.size(), start, rules, true);
    if (!match)
        return false;
    // A match inside a folded block unfolds it.
    m_editor.ensureLineVisible(int(m_editor.SendScintilla(
        Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(match->start))));
    m_editor.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(match->start),
                           long(match->end));
    return true;
}

bool FindReplace::replaceSelection(const QString& text, const QString& replacement,
                                   const SearchOptions& options) {
    const qsizetype start = m_editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype end = m_editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    // Only a selection that is itself a match is replaced; otherwise the next match is found.
    const auto match = findInText(documentBytes(), text, start, end,
                                  SearchRules{options.matchCase, options.wholeWord});
    if (end == start || !match || match->start != start || match->end != end) {
        find(text, options, true);
        return false;
    }
    const QByteArray bytes = replacement.toUtf8();
    m_editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                           static_cast<long>(end));
    m_editor.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                           bytes.constData());
    const long after = m_editor.SendScintilla(Sci::SCI_GETTARGETEND);
    m_editor.SendScintilla(Sci::SCI_SETSEL, after, after);
    find(text, options, true);
    return true;
}

int FindReplace::replaceAll(const QString& text, const QString& replacement,
                            const SearchOptions& options) {
    const QList<TextMatch> matches =
        findAllInText(documentBytes(), text, SearchRules{options.matchCase, options.wholeWord});
    if (matches.isEmpty())
        return 0;
    const QByteArray bytes = replacement.toUtf8();
    // From the last match back, so that the earlier ones keep their places; one undo step.
    m_editor.beginUndoAction();
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        m_editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(match->start),
                               static_cast<long>(match->end));
        m_editor.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                               bytes.constData());
    }
    m_editor.endUndoAction();
    return int(matches.size());
}

#include "editor/find_replace.h"

#include "editor/editor_bytes.h"
#include "editor/java_editor.h"
#include "editor/markers.h"
#include "editor/text_search.h"

#include <QByteArrayView>
#include <Qsci/qsciscintilla.h>

namespace {
using Sci = QsciScintillaBase;

// Marks the other behaviours give every line a change touches, whatever the line held before.
constexpr unsigned kChangeMarks = markers::ChangeMask | markers::TypedLineMask;

void clearMarks(QsciScintilla& editor, int line) {
    editor.SendScintilla(Sci::SCI_MARKERDELETE, line, -1L);
}

// The text of [position, position + length) as Scintilla holds it, without a copy.
QByteArrayView rangeBytes(QsciScintilla& editor, qsizetype position, qsizetype length) {
    const auto* data = reinterpret_cast<const char*>(editor.SendScintilla(
        Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), static_cast<long>(length)));
    return QByteArrayView(data, length);
}
} // namespace

FindReplace::FindReplace(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int added, int, int, int, int,
                   int) { onModified(position, type, length, added); });
}

bool FindReplace::find(const QString& text, const SearchOptions& options, bool forward) {
    const QByteArray bytes = documentBytes(m_editor);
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
    const auto match = findInText(documentBytes(m_editor), text, start, end,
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
    const QByteArray bytes = documentBytes(m_editor);
    const QList<TextMatch> matches =
        findAllInText(bytes, text, SearchRules{options.matchCase, options.wholeWord});
    if (matches.isEmpty())
        return 0;
    const QByteArray with = replacement.toUtf8();
    // The text from the first match to the end of the last is built once and put in as one
    // change: each change Scintilla makes costs as much as the text before it (QScintilla counts
    // the characters up to it for accessibility), so a change per match took the square of their
    // number, and so did its undo.
    const qsizetype first = matches.front().start;
    const qsizetype last = matches.back().end;
    QByteArray span;
    span.reserve(last - first + matches.size() * qMax<qsizetype>(0, with.size()));
    qsizetype at = first;
    for (const TextMatch& match : matches) {
        span.append(bytes.constData() + at, match.start - at);
        span.append(with);
        at = match.end;
    }
    // Where a position goes when each match is replaced on its own, from the last back, as
    // Scintilla moves it: one inside a match goes to its start (and may then end the one before).
    const auto moved = [&](qsizetype position) {
        for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
            if (position > match->end)
                position += with.size() - (match->end - match->start);
            else if (position > match->start)
                position = match->start;
        }
        return position;
    };
    const qsizetype caret = m_editor.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const qsizetype anchor = m_editor.SendScintilla(Sci::SCI_GETANCHOR);
    const long top = m_editor.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const int linesBefore = m_editor.lines();

    m_replacingAll = true;
    m_editor.beginUndoAction();
    m_editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(first),
                           static_cast<long>(last));
    m_editor.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(span.size()),
                           span.constData());
    m_editor.endUndoAction();
    m_replacingAll = false;

    const auto inside = [&](qsizetype position) { return position > first && position <= last; };
    if (inside(caret) || inside(anchor))
        m_editor.SendScintilla(Sci::SCI_SETSELECTION, static_cast<unsigned long>(moved(caret)),
                               static_cast<long>(moved(anchor)));
    // Lines were taken out and put back: the view stays on the lines it showed.
    if (m_editor.lines() == linesBefore)
        m_editor.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, top);
    return int(matches.size());
}

void FindReplace::onModified(qsizetype position, int type, qsizetype length, int linesAdded) {
    const bool replayed = type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO);
    if (type & Sci::SC_MOD_BEFOREDELETE) {
        putBackMerged();
        // A Replace all, and its undo and redo, take whole lines out and put as many back.
        if (!m_replacingAll && !replayed)
            return;
        const int firstLine = int(m_editor.SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                                         static_cast<unsigned long>(position)));
        const int lastLine = int(m_editor.SendScintilla(
            Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length)));
        if (firstLine == lastLine)
            return; // no line goes, and every mark stays where it is
        ReplacedLines lines{position, firstLine, lastLine - firstLine,
                            rangeBytes(m_editor, position, length).toByteArray(),
                            QList<unsigned>(lastLine - firstLine + 1, 0u)};
        // Taken off first: Scintilla would merge the marks of every line taken out into one
        // line, which costs more than this for many marked lines.
        const JavaEditor::QuietMarks quiet(m_editor);
        for (int line = int(m_editor.SendScintilla(Sci::SCI_MARKERNEXT, firstLine, -1L));
             line >= 0 && line <= lastLine;
             line = int(m_editor.SendScintilla(Sci::SCI_MARKERNEXT, line + 1, -1L))) {
            lines.marks[line - firstLine] =
                unsigned(m_editor.SendScintilla(Sci::SCI_MARKERGET, line));
            clearMarks(m_editor, line);
        }
        m_replacedLines = std::move(lines);
        return;
    }
    if (!m_replacedLines)
        return;
    if ((type & Sci::SC_MOD_INSERTTEXT) && position == m_replacedLines->position &&
        linesAdded == m_replacedLines->lineEnds) {
        keepMarks(*m_replacedLines, length);
        m_replacedLines.reset();
    } else if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_LASTSTEPINUNDOREDO)) {
        putBackMerged();
    }
}

void FindReplace::putBackMerged() {
    if (!m_replacedLines)
        return;
    // No same lines came back: the marks go to the first line, as Scintilla would merge them.
    unsigned merged = 0;
    for (unsigned marks : std::as_const(m_replacedLines->marks))
        merged |= marks;
    if (merged)
        m_editor.SendScintilla(Sci::SCI_MARKERADDSET, m_replacedLines->firstLine, long(merged));
    m_replacedLines.reset();
}

void FindReplace::keepMarks(const ReplacedLines& before, qsizetype length) {
    const QByteArrayView now = rangeBytes(m_editor, before.position, length);
    // Every line now holds only what the other behaviours give a line a change touched.
    const unsigned changeMarks =
        unsigned(m_editor.SendScintilla(Sci::SCI_MARKERGET, before.firstLine + before.lineEnds)) &
        kChangeMarks;
    qsizetype oldAt = 0, newAt = 0;
    const JavaEditor::QuietMarks quiet(m_editor);
    for (int i = 0; i <= before.lineEnds; ++i) {
        qsizetype oldEnd = before.text.indexOf('\n', oldAt);
        qsizetype newEnd = now.indexOf('\n', newAt);
        if (oldEnd < 0)
            oldEnd = before.text.size();
        if (newEnd < 0)
            newEnd = now.size();
        const bool changed = QByteArrayView(before.text).sliced(oldAt, oldEnd - oldAt) !=
                             now.sliced(newAt, newEnd - newAt);
        oldAt = oldEnd + 1;
        newAt = newEnd + 1;
        const unsigned saved = before.marks[i];
        const unsigned wanted = changed ? (saved & ~kChangeMarks) | changeMarks : saved;
        const int line = before.firstLine + i;
        if (unsigned(m_editor.SendScintilla(Sci::SCI_MARKERGET, line)) == wanted)
            continue;
        clearMarks(m_editor, line);
        if (wanted)
            m_editor.SendScintilla(Sci::SCI_MARKERADDSET, line, long(wanted));
    }
}

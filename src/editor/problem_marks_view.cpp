/*
 * Marks compiler problems in a QsciScintilla editor through raw Scintilla messages. Each problem
 * gets a squiggle indicator over its byte range and a circle marker on its line, and the marker's
 * handle is kept in m_marks. Because Scintilla moves markers with edits, textsOnLine, tagsOnLine,
 * goTo and goToMark ask for each handle's current line instead of storing line numbers.
 * setProblems must come first, and replaces everything. m_lastCaretLine is shared by the
 * caret-move handler, setProblems and arrivedOn, so caretOnProblem fires when the caret comes to a
 * problem line, not on every move within it.
 */
#include "editor/problem_marks_view.h"

#include <algorithm>

#include "core/tip_text.h"
#include "editor/markers.h"

#include <QColor>
#include <QToolTip>
#include <Qsci/qsciscintilla.h>

namespace {
const QColor kErrorColor(0xE0, 0x00, 0x00);
const QColor kWarningColor(0xFF, 0x8C, 0x00);
using Sci = QsciScintillaBase;
} // namespace

ProblemMarksView::ProblemMarksView(QsciScintilla& editor) : QObject(&editor), m_editor(editor) {
    m_editor.SendScintilla(Sci::SCI_INDICSETSTYLE, indicators::Error, Sci::INDIC_SQUIGGLE);
    m_editor.SendScintilla(Sci::SCI_INDICSETFORE, indicators::Error, kErrorColor);
    m_editor.SendScintilla(Sci::SCI_INDICSETSTYLE, indicators::Warning, Sci::INDIC_SQUIGGLE);
    m_editor.SendScintilla(Sci::SCI_INDICSETFORE, indicators::Warning, kWarningColor);
    // Drawn under the text so that a mark never hides a character.
    m_editor.SendScintilla(Sci::SCI_INDICSETUNDER, indicators::Error, 1L);
    m_editor.SendScintilla(Sci::SCI_INDICSETUNDER, indicators::Warning, 1L);
    // Defined through Scintilla, as QsciScintilla offers no circle in the margin's colours.
    m_editor.SendScintilla(Sci::SCI_MARKERDEFINE, markers::Error, Sci::SC_MARK_CIRCLE);
    m_editor.SendScintilla(Sci::SCI_MARKERSETFORE, markers::Error, kErrorColor);
    m_editor.SendScintilla(Sci::SCI_MARKERSETBACK, markers::Error, kErrorColor);
    m_editor.SendScintilla(Sci::SCI_MARKERDEFINE, markers::Warning, Sci::SC_MARK_CIRCLE);
    m_editor.SendScintilla(Sci::SCI_MARKERSETFORE, markers::Warning, kWarningColor);
    m_editor.SendScintilla(Sci::SCI_MARKERSETBACK, markers::Warning, kWarningColor);

    // Scintilla sends no dwell notifications until a dwell time is set; after this, SCN_DWELLSTART
    // comes once the mouse has rested for 500 ms.
    m_editor.SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, DwellMs);
    connect(&m_editor, &Sci::SCN_DWELLSTART, this,
            [this](int position, int x, int y) { showTip(position, x, y); });
    // Scintilla sends this when the mouse moves on after a dwell, so the tip never outlives the
    // rest.
    connect(&m_editor, &Sci::SCN_DWELLEND, this, [](int, int, int) { QToolTip::hideText(); });
    // Moves within one line are ignored, so the signal is sent once on arrival at a problem line,
    // not for every key pressed on it.
    connect(&m_editor, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) {
        if (line == m_lastCaretLine)
            return;
        m_lastCaretLine = line;
        const QStringList texts = textsOnLine(line);
        if (!texts.isEmpty())
            emit caretOnProblem(texts.join(u'\n'));
    });
}

void ProblemMarksView::setProblems(const QList<MarkedProblem>& problems) {
    // The document length serves both to clear the indicators everywhere and to clamp each
    // problem's range.
    const qsizetype length = m_editor.SendScintilla(Sci::SCI_GETLENGTH);
    for (int indicator : {indicators::Error, indicators::Warning}) {
        m_editor.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
        // A range is cleared only for the current indicator, so each one has to be made current in
        // turn.
        m_editor.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(length));
    }
    // QsciScintilla's own marker calls only know markers it defined itself.
    m_editor.SendScintilla(Sci::SCI_MARKERDELETEALL, markers::Error);
    m_editor.SendScintilla(Sci::SCI_MARKERDELETEALL, markers::Warning);
    m_marks.clear();
    for (const MarkedProblem& problem : problems) {
        const qsizetype from = qBound<qsizetype>(0, problem.from, length);
        // This keeps 0 ≤ from ≤ to ≤ length. For length 100, a problem at 120–130 becomes 100–100,
        // and one at 50–40 becomes 50–50. Both leave no underline but still get a marker.
        const qsizetype to = qBound<qsizetype>(from, problem.to, length);
        m_editor.SendScintilla(Sci::SCI_SETINDICATORCURRENT,
                               problem.error ? indicators::Error : indicators::Warning);
        if (to > from)
            m_editor.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                                   static_cast<long>(to - from));
        const long line =
            m_editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
        // The handle, not the line, is kept, so the mark can be found after edits move it.
        const int handle = static_cast<int>(m_editor.SendScintilla(
            Sci::SCI_MARKERADD, line, problem.error ? markers::Error : markers::Warning));
        const qsizetype lineStart = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        // The column is a byte offset into the line; goToMark uses it to return to the same place
        // on the line.
        m_marks.append({handle, problem.text, problem.tag, problem.error, from - lineStart});
    }
    // The caret may already rest on a line that now has a problem.
    int line = 0, index = 0;
    // Recording the caret's line here means only a later move to another line emits
    // caretOnProblem.
    m_editor.getCursorPosition(&line, &index);
    m_lastCaretLine = line;
}

QStringList ProblemMarksView::textsOnLine(int line) const {
    QStringList texts;
    // A marker that no longer exists gives -1, which matches no line, so its text is dropped.
    // Texts come out in the order the problems were given.
    for (const Mark& mark : m_marks)
        if (m_editor.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, mark.markerHandle) == line)
            texts << mark.text;
    return texts;
}

QList<int> ProblemMarksView::tagsOnLine(int line) const {
    QList<int> tags;
    for (const Mark& mark : m_marks)
        if (m_editor.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, mark.markerHandle) == line)
            tags << mark.tag;
    return tags;
}

qsizetype ProblemMarksView::startOnLine(int line) const {
    const long start = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = m_editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    // The line-end characters are not scanned, so a problem that covers only a line break yields
    // -1.
    for (long pos = start; pos < end; ++pos)
        for (int indicator : {indicators::Error, indicators::Warning})
            if (m_editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, pos) != 0)
                return pos;
    return -1;
}

bool ProblemMarksView::goTo(bool forward) {
    if (m_marks.isEmpty())
        return false;
    int caret = 0, index = 0;
    m_editor.getCursorPosition(&caret, &index);
    const int last = m_editor.lines() - 1;
    const auto find = [this, forward](int from) {
        return static_cast<int>(m_editor.SendScintilla(
            forward ? Sci::SCI_MARKERNEXT : Sci::SCI_MARKERPREVIOUS, from, markers::ProblemMask));
    };
    int line = find(forward ? caret + 1 : caret - 1);
    if (line < 0) // round the end
        line = find(forward ? 0 : last);
    // Only reached when no problem marker is left in the text, though m_marks still holds entries.
    if (line < 0)
        return false;
    // The caret goes to the start of the underline, or to column 0 when the line has no underline
    // left (an empty range, or one edited away).
    const qsizetype at = startOnLine(line);
    if (at >= 0)
        m_editor.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
    else
        m_editor.setCursorPosition(line, 0);
    arrivedOn(line);
    return true;
}

bool ProblemMarksView::goToMark(int index) {
    if (index < 0 || index >= m_marks.size())
        return false;
    const Mark& mark = m_marks[index];
    const int line =
        static_cast<int>(m_editor.SendScintilla(Sci::SCI_MARKERLINEFROMHANDLE, mark.markerHandle));
    // -1 means the mark's marker is gone from the text.
    if (line < 0)
        return false;
    // Where it was on its line, as far as the line still reaches.
    const long start = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = m_editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    m_editor.SendScintilla(Sci::SCI_GOTOPOS,
                           static_cast<unsigned long>(qMin<qsizetype>(start + mark.column, end)));
    arrivedOn(line);
    return true;
}

void ProblemMarksView::arrivedOn(int line) {
    // This scrolls to the line and unfolds it if it is folded.
    m_editor.ensureLineVisible(line);
    // Told here, not by the caret's move: on the line it is on already the caret does not move.
    m_lastCaretLine = line;
    const QStringList texts = textsOnLine(line);
    if (!texts.isEmpty())
        emit caretOnProblem(texts.join(u'\n'));
}

void ProblemMarksView::showTip(int position, int x, int y) {
    // Over the gutter there is no text position: take the line under the mouse.
    if (position < 0) {
        long textStart = 0;
        // The margins' widths add up to the x where the text starts, for example 16 + 40 + 4 + 2 +
        // 14 = 76. A point over the gutter is moved to that x, so the query finds the line under
        // the mouse.
        for (int margin = 0; margin < m_editor.margins(); ++margin)
            textStart += m_editor.SendScintilla(Sci::SCI_GETMARGINWIDTHN, margin);
        position = static_cast<int>(m_editor.SendScintilla(
            Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(qMax<long>(x, textStart)), y));
    }
    if (position < 0)
        return;
    const int line = static_cast<int>(
        m_editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const QStringList texts = textsOnLine(line);
    if (texts.isEmpty())
        return;
    // Below the mouse, as the call tip it replaces was; a long text breaks into lines.
    QToolTip::showText(m_editor.viewport()->mapToGlobal(QPoint(x, y + 16)),
                       wrappingTipText(texts.join(u'\n')), m_editor.viewport());
}

int ProblemMarksView::errorCount() const {
    // This counts the problems given to setProblems, including those whose markers have since left
    // the text.
    return int(std::count_if(m_marks.cbegin(), m_marks.cend(),
                             [](const Mark& mark) { return mark.error; }));
}

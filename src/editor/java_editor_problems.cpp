// The editor's marks of compiler problems: a wavy underline, a marker in the bookmark gutter,
// a tip when the mouse rests on the text and a signal when the caret comes to the line.
#include "editor/java_editor.h"

#include <QColor>

namespace {
// Errors and warnings share one underline style and one circle marker and are told apart only by
// these two colours.
const QColor kErrorColor(0xE0, 0x00, 0x00);
const QColor kWarningColor(0xFF, 0x8C, 0x00);
constexpr int kDwellMs = 500;
} // namespace

// Defines the indicator and marker styles that setProblems fills and adds. It then wires the
// mouse-dwell signals to the problem tip, and caret moves to the caretOnProblem signal.
void JavaEditor::setUpProblemMarks() {
    SendScintilla(SCI_INDICSETSTYLE, ErrorIndicator, INDIC_SQUIGGLE);
    SendScintilla(SCI_INDICSETFORE, ErrorIndicator, kErrorColor);
    SendScintilla(SCI_INDICSETSTYLE, WarningIndicator, INDIC_SQUIGGLE);
    SendScintilla(SCI_INDICSETFORE, WarningIndicator, kWarningColor);
    // Drawn under the text so that a mark never hides a character.
    SendScintilla(SCI_INDICSETUNDER, ErrorIndicator, 1L);
    SendScintilla(SCI_INDICSETUNDER, WarningIndicator, 1L);
    SendScintilla(SCI_MARKERDEFINE, ErrorMarker, SC_MARK_CIRCLE);
    SendScintilla(SCI_MARKERSETFORE, ErrorMarker, kErrorColor);
    SendScintilla(SCI_MARKERSETBACK, ErrorMarker, kErrorColor);
    SendScintilla(SCI_MARKERDEFINE, WarningMarker, SC_MARK_CIRCLE);
    SendScintilla(SCI_MARKERSETFORE, WarningMarker, kWarningColor);
    SendScintilla(SCI_MARKERSETBACK, WarningMarker, kWarningColor);

    // The mouse must rest this many milliseconds before SCN_DWELLSTART fires and showProblemTip
    // runs.
    SendScintilla(SCI_SETMOUSEDWELLTIME, kDwellMs);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this,
            [this](int position, int x, int y) { showProblemTip(position, x, y); });
    // Moving the mouse off closes any tip, whether or not one was shown.
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this,
            [this](int, int, int) { SendScintilla(SCI_CALLTIPCANCEL); });
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) {
        // Only a move to another line is reported, so moving along the same line emits nothing.
        // Several problems on one line are joined one per line.
        if (line == m_lastCaretLine)
            return;
        m_lastCaretLine = line;
        const QStringList texts = problemsOnLine(line);
        if (!texts.isEmpty())
            emit caretOnProblem(texts.join(u'\n'));
    });
}

// Clears every indicator range and both problem markers, then marks each given problem anew, so no
// earlier mark survives a call.
void JavaEditor::setProblems(const QList<MarkedProblem>& problems) {
    const qsizetype length = SendScintilla(SCI_GETLENGTH);
    for (int indicator : {ErrorIndicator, WarningIndicator}) {
        SendScintilla(SCI_SETINDICATORCURRENT, indicator);
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, static_cast<long>(length));
    }
    // QsciScintilla's own marker calls only know markers it defined itself.
    SendScintilla(SCI_MARKERDELETEALL, ErrorMarker);
    SendScintilla(SCI_MARKERDELETEALL, WarningMarker);
    m_problems.clear();
    for (const MarkedProblem& problem : problems) {
        // Offsets are clamped into the document, and the end is clamped to no earlier than the
        // start. For example, from 10 and to 5 in a 100-byte text gives an empty range: it gets no
        // underline but still gets a marker on its line.
        const qsizetype from = qBound<qsizetype>(0, problem.from, length);
        const qsizetype to = qBound<qsizetype>(from, problem.to, length);
        SendScintilla(SCI_SETINDICATORCURRENT, problem.error ? ErrorIndicator : WarningIndicator);
        if (to > from)
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from),
                          static_cast<long>(to - from));
        const int line =
            static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(from)));
        // The handle is what problemsOnLine and problemTagsOnLine later use to find the marker's
        // current line.
        const int handle = static_cast<int>(
            SendScintilla(SCI_MARKERADD, line, problem.error ? ErrorMarker : WarningMarker));
        m_problems.append({handle, problem.error, problem.text, problem.tag});
    }
    // The caret may already rest on a line that now has a problem.
    m_lastCaretLine = -1;
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    m_lastCaretLine = line;
}

// Asks for each stored handle's current line, so the result follows lines inserted or deleted
// since setProblems. Every problem is checked on each call.
QStringList JavaEditor::problemsOnLine(int line) const {
    QStringList texts;
    auto* self = const_cast<JavaEditor*>(this);
    for (const ProblemMark& mark : m_problems)
        if (self->SendScintilla(SCI_MARKERLINEFROMHANDLE, mark.markerHandle) == line)
            texts << mark.text;
    return texts;
}

QList<int> JavaEditor::problemTagsOnLine(int line) const {
    QList<int> tags;
    auto* self = const_cast<JavaEditor*>(this);
    for (const ProblemMark& mark : m_problems)
        if (self->SendScintilla(SCI_MARKERLINEFROMHANDLE, mark.markerHandle) == line)
            tags << mark.tag;
    return tags;
}

// Scans the line byte by byte, up to its end without the line break, for either indicator. It
// returns -1 when the line has only a marker, as a problem with an empty range does.
qsizetype JavaEditor::problemStartOnLine(int line) const {
    auto* self = const_cast<JavaEditor*>(this);
    const long start = self->SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = self->SendScintilla(SCI_GETLINEENDPOSITION, line);
    for (long pos = start; pos < end; ++pos)
        for (int indicator : {ErrorIndicator, WarningIndicator})
            if (self->SendScintilla(SCI_INDICATORVALUEAT, indicator, pos) != 0)
                return pos;
    return -1;
}

bool JavaEditor::goToProblem(bool forward) {
    if (m_problems.isEmpty())
        return false;
    // Bit mask of both problem markers, so that the marker search finds a line with either one.
    const unsigned mask = (1u << ErrorMarker) | (1u << WarningMarker);
    int caret = 0, index = 0;
    getCursorPosition(&caret, &index);
    const int last = QsciScintilla::lines() - 1;
    const auto find = [this, mask, forward](int from) {
        return static_cast<int>(
            SendScintilla(forward ? SCI_MARKERNEXT : SCI_MARKERPREVIOUS, from, mask));
    };
    int line = find(forward ? caret + 1 : caret - 1);
    if (line < 0) // round the end
        line = find(forward ? 0 : last);
    if (line < 0)
        return false;
    // Goes to the start of the underline when the line has one, otherwise to the start of the
    // line.
    const qsizetype at = problemStartOnLine(line);
    if (at >= 0)
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at));
    else
        setCursorPosition(line, 0);
    ensureLineVisible(line);
    return true;
}

void JavaEditor::showProblemTip(int position, int x, int y) {
    // Over the gutter there is no text position: take the line under the mouse.
    if (position < 0) {
        long textStart = 0;
        // The margins' total width is where the text begins. Clamping x to it turns a point over
        // the gutter into a point at the line's first visible text.
        for (int margin = 0; margin < margins(); ++margin)
            textStart += SendScintilla(SCI_GETMARGINWIDTHN, margin);
        position = static_cast<int>(SendScintilla(
            SCI_POSITIONFROMPOINT, static_cast<unsigned long>(qMax<long>(x, textStart)), y));
    }
    if (position < 0)
        return;
    const int line =
        static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const QStringList texts = problemsOnLine(line);
    if (texts.isEmpty())
        return;
    // Shows every problem of the line, one per line, at the position under the mouse; Scintilla
    // takes the tip text as UTF-8 bytes.
    SendScintilla(SCI_CALLTIPSHOW, static_cast<unsigned long>(position),
                  texts.join(u'\n').toUtf8().constData());
}

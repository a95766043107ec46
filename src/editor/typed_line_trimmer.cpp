/*
 * Marks each line the user types on with an invisible marker and later deletes the spaces and tabs
 * at the end of that line. onModified marks the lines touched by user inserts and deletes. A load
 * clears every marker, and program edits are ignored. onCaretMoved queues a trim once some marked
 * line other than the caret's exists. trim then walks the markers, removing each one and trimming
 * its line inside a ProgramEdit scope. trimAll runs the same pass at once and includes the caret's
 * line.
 */
#include "editor/typed_line_trimmer.h"

#include "editor/java_editor.h"
#include "editor/markers.h"

TypedLineTrimmer::TypedLineTrimmer(JavaEditor& editor) : QObject(&editor), m_editor(editor) {
    // An invisible marker tracks lines without showing anything in the margin.
    m_editor.markerDefine(QsciScintilla::Invisible, markers::TypedLine);
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int added, int, int, int, int, int) {
                onModified(position, type, added);
            });
    connect(&m_editor, &QsciScintilla::cursorPositionChanged, this,
            [this](int line, int) { onCaretMoved(line); });
}

void TypedLineTrimmer::onModified(int position, int type, int linesAdded) {
    // Only text changes count; style and marker changes return here.
    if (!(type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    if (m_editor.isLoading()) {
        m_editor.markerDeleteAll(markers::TypedLine);
        return;
    }
    // SC_PERFORMED_USER excludes undo and redo, so those steps mark no lines.
    if (m_editor.isProgramEdit() || !(type & QsciScintillaBase::SC_PERFORMED_USER))
        return;
    const int first = static_cast<int>(m_editor.SendScintilla(
        QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int last = qMin(first + qMax(0, linesAdded), m_editor.lines() - 1);
    // A marker moves with its line when lines above come or go, so every line typed on is
    // trimmed once left, wherever it went meanwhile.
    const JavaEditor::QuietMarks quiet(m_editor);
    // Checking the mask first keeps a line from getting a second marker.
    for (int line = first; line <= last; ++line)
        if (!(m_editor.markersAtLine(line) & markers::TypedLineMask))
            m_editor.markerAdd(line, markers::TypedLine);
}

void TypedLineTrimmer::onCaretMoved(int line) {
    if (m_trimQueued)
        return;
    const int marked = m_editor.markerFindNext(0, markers::TypedLineMask);
    // Nothing is done when no line is marked, or when the only marked line is the caret's own.
    // That line waits until the caret leaves it.
    if (marked < 0 ||
        (marked == line && m_editor.markerFindNext(line + 1, markers::TypedLineMask) < 0))
        return;
    // While a trim is queued, further caret moves add nothing, so one trim stands for a burst of
    // moves.
    m_trimQueued = true;
    // Scintilla reports the caret move while updating the view; edit once that is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_trimQueued = false;
            trim(false);
        },
        Qt::QueuedConnection);
}

void TypedLineTrimmer::trimAll() {
    trim(true);
}

void TypedLineTrimmer::trim(bool caretLineToo) {
    int caretLine = 0, caretIndex = 0;
    m_editor.getCursorPosition(&caretLine, &caretIndex);
    // The column includes virtual space, so a caret beyond the line end is remembered where it
    // appears on screen.
    const long caretColumn =
        m_editor.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN,
                               m_editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)) +
        m_editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0L);
    for (int line = m_editor.markerFindNext(0, markers::TypedLineMask); line >= 0;
         line = m_editor.markerFindNext(line + 1, markers::TypedLineMask)) {
        // The caret's own line keeps its marker and its blanks unless trimAll asked for it.
        if (line == caretLine && !caretLineToo)
            continue;
        m_editor.markerDelete(line, markers::TypedLine);
        trimTrailingBlanks(line);
    }
    if (caretLineToo && !m_editor.hasSelectedText()) {
        // The caret stays in its column, past the end of the trimmed line (virtual space).
        const long end =
            m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, caretLine);
        const long endColumn = m_editor.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, end);
        // This applies only when trimming pulled the line end to the left of the caret. For
        // example, with the caret at column 8 on "ab" followed by six blanks, the end column is 2
        // after trimming, so the caret goes to the end plus 6 virtual columns.
        if (caretColumn > endColumn) {
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, end, end);
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0L,
                                   caretColumn - endColumn);
            m_editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0L,
                                   caretColumn - endColumn);
        }
    }
}

void TypedLineTrimmer::trimTrailingBlanks(int line) {
    if (line < 0 || line >= m_editor.lines())
        return;
    const long start = m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    long trimmedEnd = end;
    // Only spaces and tabs are removed; other whitespace stays.
    while (trimmedEnd > start) {
        const char c = static_cast<char>(
            m_editor.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, trimmedEnd - 1));
        if (c != ' ' && c != '\t')
            break;
        --trimmedEnd;
    }
    // When there are no trailing blanks, no edit is made.
    if (trimmedEnd == end)
        return;
    JavaEditor::ProgramEdit edit(m_editor);
    m_editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE,
                           static_cast<unsigned long>(trimmedEnd), end - trimmedEnd);
}

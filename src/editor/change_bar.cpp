#include "editor/change_bar.h"

#include "editor/java_editor.h"
#include "editor/markers.h"

namespace {
const QColor kUnsaved(252, 233, 0);
const QColor kSaved(0x00, 0xA0, 0x00);
} // namespace

ChangeBar::ChangeBar(JavaEditor& editor) : QObject(&editor), m_editor(editor) {
    // Through QsciScintilla: it ignores markerAdd, markerDelete and markerFindNext for any
    // number it did not define itself.
    m_editor.markerDefine(QsciScintilla::FullRectangle, markers::Unsaved);
    m_editor.setMarkerBackgroundColor(kUnsaved, markers::Unsaved);
    m_editor.markerDefine(QsciScintilla::FullRectangle, markers::Saved);
    m_editor.setMarkerBackgroundColor(kSaved, markers::Saved);
    m_editor.setMarginWidth(margins::ChangeBar, Width);
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int added, int, int, int, int, int) {
                onModified(position, type, added);
            });
    connect(&m_editor, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &ChangeBar::onSavePoint);
}

QList<int> ChangeBar::linesWith(int marker) const {
    QList<int> lines;
    for (int line = m_editor.markerFindNext(0, markers::mask(marker)); line >= 0;
         line = m_editor.markerFindNext(line + 1, markers::mask(marker)))
        lines << line;
    return lines;
}

void ChangeBar::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_editor.setMarginWidth(margins::ChangeBar, enabled ? Width : 0);
    if (!enabled)
        clear();
}

QList<int> ChangeBar::unsavedLines() const {
    return linesWith(markers::Unsaved);
}

QList<int> ChangeBar::savedLines() const {
    return linesWith(markers::Saved);
}

void ChangeBar::clear() {
    m_editor.markerDeleteAll(markers::Unsaved);
    m_editor.markerDeleteAll(markers::Saved);
}

void ChangeBar::onModified(int position, int type, int linesAdded) {
    if (!(type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    countStep(type);
    if (!m_enabled)
        return;
    // A text replaced whole (a file, a restored copy) starts without changes.
    if (m_editor.isLoading()) {
        clear();
        return;
    }
    const int first = static_cast<int>(m_editor.SendScintilla(
        QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int last = qMin(first + qMax(0, linesAdded), m_editor.lines() - 1);
    const JavaEditor::QuietMarks quiet(m_editor);
    for (int line = first; line <= last; ++line) {
        const unsigned marks = m_editor.markersAtLine(line);
        if (marks & markers::mask(markers::Saved))
            m_editor.markerDelete(line, markers::Saved);
        if (!(marks & markers::mask(markers::Unsaved)))
            m_editor.markerAdd(line, markers::Unsaved);
    }
}

void ChangeBar::countStep(int type) {
    // Scintilla keeps one undo step per change it records; one it does not record (a load)
    // leaves no way back.
    if (!m_editor.SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION)) {
        m_savePointLost = true;
        return;
    }
    if (type & QsciScintillaBase::SC_PERFORMED_UNDO) {
        --m_stepsFromSavePoint;
        return;
    }
    if (type & QsciScintillaBase::SC_PERFORMED_REDO) {
        ++m_stepsFromSavePoint;
        return;
    }
    // A new change after undoing past the save point drops the steps that led back to it.
    if (m_stepsFromSavePoint < 0)
        m_savePointLost = true;
    ++m_stepsFromSavePoint;
}

void ChangeBar::onSavePoint() {
    if (!m_enabled)
        return;
    // No step away from the last save point: an undo or redo came back to it (or a save changed
    // nothing), and the text is the file's again, line for line.
    if (m_stepsFromSavePoint == 0 && !m_savePointLost) {
        backToSavePoint();
        return;
    }
    m_stepsFromSavePoint = 0;
    m_savePointLost = false;
    for (int line : unsavedLines()) {
        m_editor.markerDelete(line, markers::Unsaved);
        m_editor.markerAdd(line, markers::Saved);
    }
    m_savedAtSavePoint = savedLines();
}

void ChangeBar::backToSavePoint() {
    m_editor.markerDeleteAll(markers::Unsaved);
    m_editor.markerDeleteAll(markers::Saved);
    for (int line : std::as_const(m_savedAtSavePoint))
        m_editor.markerAdd(line, markers::Saved);
}

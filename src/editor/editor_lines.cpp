/*
 * Implements the line-list view by talking to Scintilla directly in byte positions. count() hides
 * the empty line Scintilla reports after a final break, and bytesAt, append, insert and remove all
 * build on it. Edits run inside a JavaEditor::ProgramEdit scope and save the caret before and
 * restore it after. set() goes through setTextBytes as a load instead.
 */
#include "editor/editor_lines.h"

#include "core/line_file.h"
#include "editor/editor_bytes.h"
#include "editor/java_editor.h"

namespace {
using Sci = QsciScintillaBase;
}

qsizetype EditorLines::length() const {
    return m_editor.SendScintilla(Sci::SCI_GETLENGTH);
}

qsizetype EditorLines::lineStart(int line) const {
    return m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

int EditorLines::count() const {
    const qsizetype size = length();
    if (size == 0)
        return 0;
    // Scintilla counts an extra empty line after a final break: "a\nb\n" reports 3 lines and ends
    // in '\n', giving 2, and "a\nb" gives 2 as well.
    const char last = static_cast<char>(
        m_editor.SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(size - 1)));
    return m_editor.lines() - (last == '\n' ? 1 : 0);
}

QByteArray EditorLines::bytesAt(int index) const {
    if (index < 0 || index >= count())
        return {};
    // The line end position stops before the break, so the bytes exclude "\n"; the range pointer
    // points into Scintilla's buffer, and the QByteArray copies it.
    const long start = m_editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, index);
    const long end = m_editor.SendScintilla(Sci::SCI_GETLINEENDPOSITION, index);
    if (end <= start)
        return {};
    const char* data = reinterpret_cast<const char*>(m_editor.SendScintilla(
        Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return QByteArray(data, end - start);
}

QString EditorLines::at(int index) const {
    return QString::fromUtf8(bytesAt(index));
}

QStringList EditorLines::list() const {
    QStringList result;
    const int lines = count();
    result.reserve(lines);
    for (int i = 0; i < lines; ++i)
        result << at(i);
    return result;
}

void EditorLines::insertBytesAt(qsizetype position, const QByteArray& bytes) {
    // A list edit does not move the caret off its line and column.
    int line = 0, index = 0;
    m_editor.getCursorPosition(&line, &index);
    // The caret comes back by line number and column, so an insert above the caret leaves it on
    // the same number, not on the same text.
    JavaEditor::ProgramEdit edit(m_editor);
    m_editor.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(position),
                           bytes.constData());
    m_editor.setCursorPosition(line, index);
}

void EditorLines::append(const QString& line) {
    QByteArray bytes;
    const qsizetype size = length();
    // A break goes first only when the text lacks one: appending "b" to "a" or to "a\n" gives
    // "a\nb\n" both times.
    if (size > 0 &&
        m_editor.SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(size - 1)) != '\n')
        bytes += '\n';
    bytes += line.toUtf8();
    bytes += '\n';
    insertBytesAt(size, bytes);
}

bool EditorLines::insert(int index, const QString& line) {
    const int lines = count();
    if (index < 0 || index > lines)
        return false;
    if (index == lines)
        append(line);
    else
        insertBytesAt(lineStart(index), line.toUtf8() + '\n');
    return true;
}

bool EditorLines::remove(int index) {
    if (index < 0 || index >= count())
        return false;
    int line = 0, column = 0;
    m_editor.getCursorPosition(&line, &column);
    JavaEditor::ProgramEdit edit(m_editor);
    const qsizetype start = lineStart(index);
    const qsizetype end = index + 1 < m_editor.lines() ? lineStart(index + 1) : length();
    m_editor.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start),
                           static_cast<long>(end - start));
    m_editor.setCursorPosition(qMin(line, qMax(0, m_editor.lines() - 1)), column);
    return true;
}

void EditorLines::clear() {
    JavaEditor::ProgramEdit edit(m_editor);
    m_editor.SendScintilla(Sci::SCI_CLEARALL);
}

void EditorLines::set(const QStringList& lines) {
    setTextBytes(m_editor, joinLines(lines));
}

int EditorLines::caretLine() const {
    int line = 0, index = 0;
    m_editor.getCursorPosition(&line, &index);
    return line + 1;
}

void EditorLines::setCaretLine(int line) {
    m_editor.setCursorPosition(qMax(0, line - 1), 0);
}

void EditorLines::goToLine(int line) {
    const int index = qBound(0, line - 1, qMax(0, m_editor.lines() - 1));
    m_editor.ensureLineVisible(index);
    m_editor.setCursorPosition(index, 0);
    m_editor.ensureCursorVisible();
}

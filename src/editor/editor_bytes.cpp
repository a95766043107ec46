/*
 * Moves text between Scintilla and QByteArray: reading copies the document buffer by its pointer
 * and length, and writing folds line ends, then clears and appends inside a JavaEditor::Loading
 * scope.
 */
#include "editor/editor_bytes.h"

#include "core/line_file.h"
#include "editor/java_editor.h"

QByteArray documentBytes(const QsciScintilla& editor) {
    return QByteArray(
        reinterpret_cast<const char*>(editor.SendScintilla(QsciScintilla::SCI_GETCHARACTERPOINTER)),
        editor.SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

QByteArray textBytes(const QsciScintilla& editor) {
    QByteArray bytes = documentBytes(editor);
    // Only a missing final newline is added, so "a" becomes "a\n" while "" stays empty.
    if (!bytes.isEmpty() && bytes.back() != '\n')
        bytes += '\n';
    return bytes;
}

void setTextBytes(JavaEditor& editor, const QByteArray& raw) {
    const QByteArray bytes = normalizeLineEnds(raw);
    JavaEditor::Loading loading(editor);
    editor.SendScintilla(QsciScintilla::SCI_CLEARALL);
    // APPENDTEXT takes a length, so NUL bytes survive.
    editor.SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                         bytes.constData());
}

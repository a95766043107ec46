/*
 * Guards QScintilla's clipboard actions: cut, copy and delete run only with a selection, while
 * paste runs either way.
 */
#include "editor/edit_commands.h"

#include <Qsci/qsciscintilla.h>

void cutSelection(QsciScintilla& editor) {
    if (editor.hasSelectedText())
        editor.cut();
}

void copySelection(QsciScintilla& editor) {
    if (editor.hasSelectedText())
        editor.copy();
}

void pasteClipboard(QsciScintilla& editor) {
    editor.paste();
}

void deleteSelection(QsciScintilla& editor) {
    if (editor.hasSelectedText())
        editor.removeSelectedText();
}

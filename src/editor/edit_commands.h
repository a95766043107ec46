#pragma once

class QsciScintilla;

// The clipboard commands of "Правка" and the context menu: each acts only on a selection, so
// that nothing selected leaves the text and the clipboard as they are.
void cutSelection(QsciScintilla& editor);
void copySelection(QsciScintilla& editor);
void pasteClipboard(QsciScintilla& editor);
void deleteSelection(QsciScintilla& editor);

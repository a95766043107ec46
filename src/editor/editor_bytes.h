#pragma once

#include <QByteArray>

class JavaEditor;
class QsciScintilla;

// The editor's text as raw bytes, passed to and from Scintilla without a QString: the bytes stay
// as they are, and a large file needs no second copy in UTF-16.

// The document's bytes exactly.
QByteArray documentBytes(const QsciScintilla& editor);
// Every line followed by "\n" (the bytes a save writes); empty when there is no text.
QByteArray textBytes(const QsciScintilla& editor);
// Replaces everything with raw bytes as a load does (line ends folded to "\n", NUL bytes kept):
// the change is no edit, and the attached behaviours drop their marks.
void setTextBytes(JavaEditor& editor, const QByteArray& bytes);

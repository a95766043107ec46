#pragma once

#include "editor/snippet_texts.h"

class Document;
class JavaEditor;

// The "Вставить" snippets and the sum program, at their place in the editor.
void insertSnippet(JavaEditor& editor, SnippetId id);
// A new-file template replaces the editor's whole text with a program that belongs to no file
// yet.
void newFromTemplate(Document& document, TemplateId id);
// "Остановить программу при закрытии": the import and the wait for Enter.
void keepConsoleOpen(JavaEditor& editor);

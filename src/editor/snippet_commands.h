#pragma once

#include "editor/snippet_texts.h"

class JavaEditor;

// The "Вставить" snippets and the sum program, at their place in the editor.
void insertSnippet(JavaEditor& editor, SnippetId id);
// A new-file template replaces the editor's whole text.
void newFromTemplate(JavaEditor& editor, TemplateId id);
// "Остановить программу при закрытии": the import and the wait for Enter.
void keepConsoleOpen(JavaEditor& editor);

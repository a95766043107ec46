#pragma once

#include "widgets/dialogs.h"

class JavaEditor;
class Workbench;

class Document;

// The file dialogs of the document commands besides Save as (the document's own); each keeps
// the name it last held.
struct DocumentDialogs {
    DocumentDialogs();
    FileDialog open;
    FileDialog html;
};

// Open, save, save as, the new-file command, cp1251 conversion and HTML export. Save and Save
// as tell whether they wrote the file.
void openFile(Document& document, Dialogs& dialogs, DocumentDialogs& files);
bool saveFile(Document& document);
bool saveFileAs(Document& document);
// Opens "first.java" beside the executable (in the user's home when the IDE folder is shared),
// creating it from its template when missing.
void newFirstJava(Workbench& workbench, Document& document);
// Re-reads the text's bytes as cp1251, as one undoable step (no change for pure ASCII).
void convertCp1251ToUtf8(Document& document);
void exportHtml(JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files);
// The editor's font one point larger or smaller, without limit, or back to its first size.
void enlargeFont(JavaEditor& editor);
void shrinkFont(JavaEditor& editor);
void resetFont(JavaEditor& editor);

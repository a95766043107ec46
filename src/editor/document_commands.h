#pragma once

#include "widgets/dialogs.h"

class JavaEditor;
class Workbench;

// The file dialogs of the document commands; each keeps the name it last held.
struct DocumentDialogs {
    DocumentDialogs();
    FileDialog open;
    FileDialog save;
    FileDialog html;
};

// Open, save, save as, the new-file command, cp1251 conversion and HTML export.
void openFile(Workbench& workbench, JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files);
void saveFile(Workbench& workbench, Dialogs& dialogs, DocumentDialogs& files);
void saveFileAs(Workbench& workbench, const JavaEditor& editor, Dialogs& dialogs,
                DocumentDialogs& files);
// Opens "first.java" beside the executable, creating it from its template when missing.
void newFirstJava(Workbench& workbench, JavaEditor& editor);
void convertCp1251ToUtf8(JavaEditor& editor);
void exportHtml(JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files);
// The editor's font one point larger or smaller, without limit.
void enlargeFont(JavaEditor& editor);
void shrinkFont(JavaEditor& editor);

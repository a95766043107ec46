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

// Asked before a command replaces or drops text with unsaved changes: true to go on. "Сохранить"
// saves first (through Save as when there is no file yet), "Не сохранять" goes on, "Отмена" and
// a cancelled Save as stop. No question when nothing changed.
bool mayDropChanges(Workbench& workbench, const JavaEditor& editor, Dialogs& dialogs,
                    DocumentDialogs& files);
// The question's text for the current file (its name, or "Без имени" before the first save).
QString unsavedChangesQuestion(const QString& currentFile);

// Open, save, save as, the new-file command, cp1251 conversion and HTML export. Save and Save
// as tell whether they wrote the file; a name chosen in the dialog that names another file that
// exists is only written over when the pupil agrees.
void openFile(Workbench& workbench, JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files);
// Loads a file as Open does once it is chosen.
void openPath(Workbench& workbench, JavaEditor& editor, const QString& path);
bool saveFile(Workbench& workbench, Dialogs& dialogs, DocumentDialogs& files);
bool saveFileAs(Workbench& workbench, const JavaEditor& editor, Dialogs& dialogs,
                DocumentDialogs& files);
// Opens "first.java" beside the executable (in the user's home when the IDE folder is shared),
// creating it from its template when missing.
void newFirstJava(Workbench& workbench, JavaEditor& editor);
void convertCp1251ToUtf8(JavaEditor& editor);
void exportHtml(JavaEditor& editor, Dialogs& dialogs, DocumentDialogs& files);
// The editor's font one point larger or smaller, without limit, or back to its first size.
void enlargeFont(JavaEditor& editor);
void shrinkFont(JavaEditor& editor);
void resetFont(JavaEditor& editor);

/*
 * Helpers the build commands share: they read the main window's editor, make the source file's
 * folder the process's working folder, and refuse values that would break a line file. Failures
 * are thrown as CommandError, so the calling command stops at that step.
 */
#include "build/build_steps.h"

#include "app/command_error.h"
#include "app/t_form1.h"
#include "build/source_naming.h"
#include "editor/java_editor.h"

#include <QDir>

bool editorIsEmpty(const App& app) {
    return app.Form1->SynEdit1->text().isEmpty();
}

QStringList editorLines(const App& app) {
    return app.Form1->SynEdit1->lineList();
}

void enterSourceFolder(const QString& currentFile) {
    const QString folder = sourceFolderOf(currentFile);
    if (folder.isEmpty())
        return;
    // The working folder is process-wide, so later relative paths, such as script names, resolve
    // inside the source folder.
    if (!QDir::setCurrent(folder))
        throw CommandError(QStringLiteral("Unable to change directory to \"%1\"").arg(folder));
}

void requireOneLine(const QString& value, const QString& fileName) {
    // Both "\n" and "\r" are refused, so Windows and old Mac line ends are caught as well.
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw CommandError(QStringLiteral("Unable to create file \"%1\": \"%2\" holds a line break")
                               .arg(fileName, value));
}

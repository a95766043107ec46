#pragma once

#include "editor/document.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"

#include <QTemporaryDir>

// An editor with its document, without an IDE around them: the dialogs scripted, relative
// paths and the recovery copies in a temporary folder of the test's own.
struct EditorDocument {
    QTemporaryDir folder;
    JavaEditor editor;
    ScriptedDialogs dialogs;
    Document document{editor, dialogs, folder.path(), folder.filePath(QStringLiteral("recovery"))};
};

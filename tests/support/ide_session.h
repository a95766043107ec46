#pragma once

#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <memory>

// An IDE whose executable lies in `ideFolder` (a folder of the test's own), started with
// `arguments`, its dialogs scripted.
struct IdeSession {
    explicit IdeSession(const QString& ideFolder, const QStringList& arguments = {})
        : ide(std::make_unique<ScriptedDialogs>(), arguments, ideFolder + "/Vesk-mini") {}
    App& app() { return ide.app; }
    TForm1& form() { return *ide.app.Form1; }
    JavaEditor& editor() { return *ide.app.Form1->SynEdit1; }
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(*ide.app.dialogs); }
    // As a button or menu entry runs it: errors end in a message box.
    void run(Command command) { ide.app.Form1->run(command); }
    // The settings in the order of jdk.ini's lines.
    QStringList settings() const {
        const SharedState& st = ide.app.st;
        return {st.JdkPath,        st.TerminalProgram, st.JavaParams,
                st.ShowJdkVersion, st.ShowJavaVersion, st.JavacParams};
    }
    Ide ide;
};

// The entries of a list box, in order.
inline QStringList comboItems(const QComboBox* box) {
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

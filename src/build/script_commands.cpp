#include "build/script_commands.h"

#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/build_scripts.h"
#include "build/build_steps.h"
#include "build/source_naming.h"
#include "editor/java_editor.h"

#include <QDir>

namespace {

// Each command gives both runners a fresh command line, so nothing an earlier command left there
// can be started along with it.
void resetRunners(TForm1& form) {
    form.ProcessUTF8_2.CommandLine.clear();
    form.ProcessUTF8_4.Parameters.clear();
}

// Writes the script beside the source, makes it executable and starts it in a terminal window.
void writeAndStart(App& app, const QString& scriptName, const QStringList& lines) {
    TForm1& form = *app.Form1;
    writeLineFile(scriptName, lines);
    // 755, not world-writable: no other user may change what the pupil runs.
    form.ProcessUTF8_4.CommandLine = QStringLiteral("chmod 755 ") + scriptName;
    form.ProcessUTF8_4.startAndWait();
    const QString command = terminalCommandText(QDir::currentPath(), scriptName);
    form.setOutput(command);
    form.ProcessUTF8_2.CommandLine = command;
    form.ProcessUTF8_2.start();
}

// Saves the source, enters its folder and takes the names a run needs; returns the class to run.
QString prepareRun(App& app) {
    SharedState& st = app.st;
    resetRunners(*app.Form1);
    app.Form1->SynEdit1->saveToFile(st.CurrentFile);
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    st.PackageName = SourcePackage(editorLines(app));
    st.ClassOutOption = st.PackageName.isEmpty() ? QString() : QStringLiteral("-d ./");
    return qualifiedClassNameOf(st.PackageName, classNameOf(st.SourceFileName));
}

} // namespace

void BitBtn2Click(App& app) {
    if (editorIsEmpty(app))
        return;
    const QString qualified = prepareRun(app);
    writeAndStart(app, app.st.ScriptCompileRun, compileRunScript(app.st, qualified));
}

void SpeedButton15Click(App& app) {
    if (editorIsEmpty(app))
        return;
    const QString qualified = prepareRun(app);
    writeAndStart(app, app.st.ScriptFileRun, fileRunScript(app.st, qualified));
}

void MenuItem100Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    resetRunners(*app.Form1);
    // Not saved: the script looks at the class file of an earlier compilation.
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    const QString classFile =
        classFilePathOf(SourcePackage(editorLines(app)), classNameOf(st.SourceFileName));
    writeAndStart(app, QStringLiteral("0_jdeps.sh"), jdepsScript(st, classFile));
}

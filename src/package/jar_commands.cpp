#include "package/jar_commands.h"

#include "app/command_error.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/build_steps.h"
#include "build/source_naming.h"
#include "editor/java_editor.h"
#include "package/jar_command.h"
#include "package/manifests.h"
#include "package/t_form2.h"

#include <QDir>
#include <QFileInfo>

void SpeedButton19Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    const QString className = classNameOf(st.SourceFileName);
    st.PackageName = SourcePackage(editorLines(app));
    const QString qualified = qualifiedClassNameOf(st.PackageName, className);
    requireOneLine(qualified, QStringLiteral("META-INF/MANIFEST.MF"));
    const QStringList manifest = standaloneManifest(qualified);
    // An existing folder is fine: the manifest inside is simply replaced.
    QDir().mkdir(QStringLiteral("META-INF"));
    if (!QDir::setCurrent(QStringLiteral("META-INF")))
        throw CommandError(QStringLiteral("Unable to change directory to \"META-INF\""));
    writeLineFile(QStringLiteral("MANIFEST.MF"), manifest);
}

void SpeedButton3Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    TForm1& form = *app.Form1;
    ProcessRunner& runner = form.ProcessUTF8_3;
    runner.Parameters.clear();
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    const QString listFile = QStringLiteral("file_dir.ini");
    if (QFileInfo(listFile).isFile())
        app.Form2->setItems(readLineFile(listFile));
    form.SynEdit1->saveToFile(st.CurrentFile);
    const QString className = classNameOf(st.SourceFileName);
    st.PackageName = SourcePackage(editorLines(app));
    const QString qualified = qualifiedClassNameOf(st.PackageName, className);
    requireOneLine(qualified, QStringLiteral("MYMANIFEST.MF"));
    writeLineFile(QStringLiteral("MYMANIFEST.MF"), jarToolManifest(qualified));

    const JarCommand jar =
        jarCommand({st.JdkPath, st.BinSubdir, className, st.PackageName, app.Form2->items()},
                   [](const QString& file) { return QFileInfo(file).isFile(); });
    runner.CommandLine.clear();
    runner.Executable = jar.executable;
    runner.Parameters = jar.parameters;
    form.setOutput(jar.shownText);
    runner.start();
}

void SpeedButton18Click(App& app) {
    app.dialogs->showModal(app.Form2);
}

void BitBtn1Click(App& app) {
    app.dialogs->showModal(app.Form2);
}

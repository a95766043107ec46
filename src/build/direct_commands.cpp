/*
 * Runs javac, java, appletviewer and jshell directly from the toolbar and menu, without a script.
 * Each source command returns at once on an empty editor, enters the source folder, fills in the
 * names in the shared state that a run needs, loads one of the main window's runners and echoes
 * the command to the output. Compile and class run use ProcessUTF8_1, applet and JAR use
 * ProcessUTF8_4, and jshell uses ProcessUTF8_2. A runner gets either a program with an argument
 * list or a single command line. Only the compile waits for its process to end.
 */
#include "build/direct_commands.h"

#include "app/command_line.h"

#include "app/t_form1.h"
#include "build/build_steps.h"
#include "build/source_naming.h"
#include "editor/java_editor.h"

namespace {

// Plain concatenation without quoting; with an empty JDK folder the result starts with BinSubdir.
QString toolPath(const SharedState& st, const QString& tool) {
    return st.JdkPath + st.BinSubdir + tool;
}

// Clears any command line an earlier use left in the runner before setting the program and its
// arguments.
void setExecutable(ProcessRunner& runner, const QString& executable,
                   const QStringList& parameters) {
    runner.CommandLine.clear();
    runner.Executable = executable;
    runner.Parameters = parameters;
}

} // namespace

// The editor is saved before compiling, so javac reads the text on screen.
void SpeedButton2Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    TForm1& form = *app.Form1;
    form.SynEdit1->saveToFile(st.CurrentFile);
    enterSourceFolder(st.CurrentFile);
    form.ProcessUTF8_1.Parameters.clear();
    form.setWindowTitle(st.CurrentFile);
    st.PackageName = SourcePackage(editorLines(app));
    QString javac = toolPath(st, st.JavacTool);
    // The javac options of the settings come first; without them the call is the plain one.
    QStringList parameters = splitCommandLine(st.JavacParams);
    // For example, JavacParams "-g -Xlint" gives the arguments "-g" and "-Xlint", while the echoed
    // command keeps the setting as typed.
    if (!parameters.isEmpty())
        javac += u' ' + st.JavacParams;
    QString shown;
    // With a package, "-d ./" makes javac place the class in the package's folder tree below the
    // source folder, where the class run looks for it.
    if (!st.PackageName.isEmpty()) {
        parameters << QStringLiteral("-d") << QStringLiteral("./");
        shown = javac + QStringLiteral(" -d ./ -encoding utf8 ") + st.CurrentFile;
    } else {
        shown = javac + QStringLiteral(" -encoding utf8 ") + st.CurrentFile;
    }
    // CurrentFile is passed as the full path, so the file is found whatever the working folder is.
    parameters << QStringLiteral("-encoding") << QStringLiteral("utf8") << st.CurrentFile;
    setExecutable(form.ProcessUTF8_1, toolPath(st, st.JavacTool), parameters);
    form.setOutput(shown);
    // Blocks until javac ends, which lets the I/O panel's compile button finish before anything
    // else happens.
    form.ProcessUTF8_1.startAndWait();
}

// Runs the class compiled earlier; the editor is not saved here.
void SpeedButton1Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    TForm1& form = *app.Form1;
    form.ProcessUTF8_1.Parameters.clear();
    enterSourceFolder(st.CurrentFile);
    const QString folder = sourceFolderOf(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    const QString className = classNameOf(st.SourceFileName);
    st.PackageName = SourcePackage(editorLines(app));
    const QString qualified = qualifiedClassNameOf(st.PackageName, className);
    const QString java = toolPath(st, st.JavaConsoleTool);
    // The source folder is the class path, so package demo with Sum.java runs demo.Sum found under
    // folder/demo.
    setExecutable(form.ProcessUTF8_1, java, {QStringLiteral("-cp"), folder, qualified});
    // Without a package the window title keeps whatever it showed before.
    if (!st.PackageName.isEmpty())
        form.setWindowTitle(qualified);
    form.setOutput(java + QStringLiteral(" -cp ") + folder + u' ' + qualified);
    // Starts without waiting, so the class's output arrives after this returns.
    form.ProcessUTF8_1.start();
}

void SpeedButton13Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    TForm1& form = *app.Form1;
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    const QString commandLine =
        st.JdkPath + st.BinSubdir + QStringLiteral("appletviewer ") + st.SourceFileName;
    // Passed as one command line containing the source file name, unlike the argument lists of the
    // other commands.
    form.ProcessUTF8_4.CommandLine = commandLine;
    form.ProcessUTF8_4.start();
    // Shown only once the viewer has started.
    form.setOutput(commandLine);
}

void SpeedButton5Click(App& app) {
    if (editorIsEmpty(app))
        return;
    SharedState& st = app.st;
    TForm1& form = *app.Form1;
    enterSourceFolder(st.CurrentFile);
    st.SourceFileName = sourceFileNameOf(st.CurrentFile);
    // The applet run leaves a command line here.
    form.ProcessUTF8_4.CommandLine.clear();
    form.ProcessUTF8_4.Parameters.clear();
    const QString className = classNameOf(st.SourceFileName);
    const QString jarFile = className + QStringLiteral(".jar");
    // For /home/p/Sum.java this is /home/p, PathSep, then Sum.jar.
    const QString jarPath = sourceFolderOf(st.CurrentFile) + st.PathSep + jarFile;
    const QString java = toolPath(st, st.JavaGuiTool);
    form.setWindowTitle(jarFile);
    form.setOutput(java + QStringLiteral(" -jar ") + jarPath);
    setExecutable(form.ProcessUTF8_4, java, {QStringLiteral("-jar"), jarPath});
    form.ProcessUTF8_4.start();
}

// Needs no source, so it neither checks the editor nor changes folder.
void MenuItem50Click(App& app) {
    const SharedState& st = app.st;
    TForm1& form = *app.Form1;
    // The folder, "./" and the tool name are joined as they stand into a single command line.
    const QString commandLine = st.JdkPath + st.BinSubdir + QStringLiteral("./") + st.JshellTool;
    form.setWindowTitle(commandLine);
    form.ProcessUTF8_2.CommandLine = commandLine;
    form.ProcessUTF8_2.start();
}

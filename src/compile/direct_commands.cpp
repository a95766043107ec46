#include "compile/direct_commands.h"

#include "core/command_error.h"
#include "core/command_line.h"
#include "core/ide_paths.h"
#include "core/process_runner.h"
#include "core/terminal_hold.h"
#include "core/workbench.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

void compile(Workbench& workbench, std::function<void(bool succeeded)> whenFinished) {
    if (workbench.document().isEmpty())
        return;
    const Settings& settings = workbench.settings();
    if (!workbench.document().save())
        return;
    const QString file = workbench.document().filePath();
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.setCaption(file);
    QString javac = toolPath(settings, names::javac);
    // The javac options of the settings come first; without them the call is the plain one.
    QStringList arguments = splitCommandLine(settings.javacOptions);
    if (!arguments.isEmpty())
        javac += u' ' + settings.javacOptions;
    QString shown;
    if (!source.packageName.isEmpty()) {
        arguments << QStringLiteral("-d") << QStringLiteral("./");
        shown = javac + QStringLiteral(" -d ./ -encoding utf8 ") + file;
    } else {
        shown = javac + QStringLiteral(" -encoding utf8 ") + file;
    }
    arguments << QStringLiteral("-encoding") << QStringLiteral("utf8") << file;
    ProcessDescription javacRun;
    javacRun.program = toolPath(settings, names::javac);
    javacRun.arguments = arguments;
    javacRun.workingFolder = source.folder;
    javacRun.inTerminal = true;
    const QString statusFile = workbench.privateFolder() + QStringLiteral("/compile-status");
    QFile::remove(statusFile);
    const ProcessDescription held =
        heldOnFailure(javacRun, QStringLiteral("Компиляция завершилась с ошибками."), statusFile);
    workbench.showOutput(shown);
    workbench.processes().run(held, [&workbench, statusFile,
                                     whenFinished = std::move(whenFinished)](int) {
        const bool succeeded = heldExitStatus(statusFile) == 0;
        workbench.appendOutput(succeeded ? QStringLiteral("Компиляция завершена без ошибок.")
                                         : QStringLiteral("Компиляция завершилась с ошибками."));
        if (whenFinished)
            whenFinished(succeeded);
    });
}

void runClass(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    const Settings& settings = workbench.settings();
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    const QString folder = sourceFolderOf(source.file);
    const QString qualified = source.qualifiedClassName();
    ProcessDescription java;
    java.program = toolPath(settings, names::javaConsole);
    java.arguments = {QStringLiteral("-cp"), folder, qualified};
    java.workingFolder = source.folder;
    java.inTerminal = true;
    if (!source.packageName.isEmpty())
        workbench.setCaption(qualified);
    workbench.showOutput(java.program + QStringLiteral(" -cp ") + folder + u' ' + qualified);
    workbench.processes().startDetached(java);
}

void runApplet(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    const QString viewerPath = toolPath(workbench.settings(), QStringLiteral("appletviewer"));
    const QString commandLine = viewerPath + u' ' + source.fileName;
    // The viewer is one word whatever blanks its JDK folder holds; the file name keeps the
    // command line's split at blanks.
    ProcessDescription viewer;
    viewer.program = viewerPath;
    viewer.arguments = splitCommandLine(source.fileName);
    viewer.workingFolder = source.folder;
    workbench.processes().startDetached(viewer);
    // Shown only once the viewer has started.
    workbench.showOutput(commandLine);
}

bool opensWindows(const QStringList& sourceLines) {
    static const QRegularExpression windowing(
        QStringLiteral("\\b(javax\\.swing|java\\.awt|java\\.applet|javafx)\\."));
    return std::any_of(sourceLines.begin(), sourceLines.end(),
                       [](const QString& line) { return windowing.match(line).hasMatch(); });
}

void runJar(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    const Settings& settings = workbench.settings();
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    const QString jarFile = source.className + QStringLiteral(".jar");
    const QString jarPath = sourceFolderOf(source.file) + QStringLiteral("/") + jarFile;
    // Without a terminal java's own complaint about a missing file would go unseen.
    if (!QFileInfo(jarPath).isFile())
        throw CommandError(QStringLiteral("Нет файла «%1». Сначала соберите его: «Сборка → "
                                          "Собрать jar файл».")
                               .arg(jarPath));
    ProcessDescription java;
    java.workingFolder = source.folder;
    if (opensWindows(workbench.document().lines())) {
        java.program = toolPath(settings, names::javaGui);
        java.arguments = {QStringLiteral("-jar"), jarPath};
    } else {
        // A console program reads and prints in a terminal, which stays open until Enter so
        // that its last lines can be read. java and the JAR come as the shell's $0 and $1.
        java.program = QStringLiteral("bash");
        java.arguments = {
            QStringLiteral("-c"),
            QStringLiteral(
                "\"$0\" -jar \"$1\"; echo \" \"; "
                "echo \"---------------Конец работы java программы-----------------------\"; "
                "echo \"Нажмите Enter, чтобы закрыть окно\"; read p"),
            toolPath(settings, names::javaConsole), jarPath};
        java.inTerminal = true;
        java.terminalProgram = settings.terminalProgram;
    }
    workbench.setCaption(jarFile);
    workbench.showOutput(toolPath(settings, names::javaGui) + QStringLiteral(" -jar ") + jarPath);
    workbench.processes().startDetached(java);
}

void startJshell(Workbench& workbench) {
    const Settings& settings = workbench.settings();
    const QString commandLine = toolPath(settings, QStringLiteral("./") + names::jshell);
    workbench.setCaption(commandLine);
    // One word, as every other tool: a JDK folder with a blank must not fall apart.
    ProcessDescription jshell;
    jshell.program = commandLine;
    // It needs no file: the source folder when there is one, else the folder the IDE started in.
    const QString sourceFolder = workbench.sourceContext().folder;
    jshell.workingFolder =
        QFileInfo(sourceFolder).isDir() ? sourceFolder : workbench.paths().startFolder;
    jshell.inTerminal = true;
    jshell.terminalProgram = settings.terminalProgram;
    workbench.processes().startDetached(jshell);
}

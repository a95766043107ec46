#include "compile/direct_commands.h"

#include "compile/program_stop.h"
#include "core/command_error.h"
#include "core/command_line.h"
#include "core/ide_paths.h"
#include "core/javafx_options.h"
#include "core/jdk_folder.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/terminal_hold.h"
#include "core/terminals.h"
#include "core/workbench.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The first lines of a program's error output: the error itself, before any stack trace.
QString errorStart(const QString& path) {
    QByteArray bytes;
    try {
        bytes = readFileStart(path, 4096).bytes;
    } catch (const CommandError&) {
        return {};
    }
    QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(0, 2).join(u' ').left(400);
}

} // namespace

void compile(Workbench& workbench, std::function<void(bool succeeded)> whenFinished) {
    // The caption, not the output line after the new-file command, names the compiled file.
    const std::optional<SourceContext> prepared =
        workbench.prepareSource(SavePolicy::Save, BuiltFileNote::Skip);
    if (!prepared)
        return;
    const SourceContext& source = *prepared;
    const Settings settings =
        settingsForProgram(workbench.settings(), workbench.document().lines());
    const QString file = workbench.document().filePath();
    workbench.setCaption(file);
    requireJdkTool(settings, names::javac);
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
    javacRun.terminalProgram = terminalProgramFor(TerminalUser::Compile, settings);
    const QString statusFile =
        newRunFile(workbench.privateFolder(), QStringLiteral("compile-status"));
    const ProcessDescription held =
        heldOnFailure(javacRun, QStringLiteral("Компиляция завершилась с ошибками."), statusFile);
    workbench.showOutput(shown);
    workbench.processes().run(held, [&workbench, statusFile,
                                     whenFinished = std::move(whenFinished)](int) {
        const bool succeeded = heldExitStatus(statusFile) == 0;
        QFile::remove(statusFile);
        workbench.appendOutput(succeeded ? QStringLiteral("Компиляция завершена без ошибок.")
                                         : QStringLiteral("Компиляция завершилась с ошибками."));
        if (whenFinished)
            whenFinished(succeeded);
    });
}

void runClass(Workbench& workbench) {
    const std::optional<SourceContext> prepared = workbench.prepareSource(SavePolicy::AsItIs);
    if (!prepared)
        return;
    const SourceContext& source = *prepared;
    const Settings& settings = workbench.settings();
    const QString folder = sourceFolderOf(source.file);
    const QString qualified = source.qualifiedClassName();
    ProcessDescription java;
    java.program = requireJdkTool(settings, names::javaConsole);
    java.arguments = {QStringLiteral("-cp"), folder, qualified};
    java.workingFolder = source.folder;
    java.inTerminal = true;
    java.terminalProgram = terminalProgramFor(TerminalUser::ClassRun, settings);
    if (!source.packageName.isEmpty())
        workbench.setCaption(qualified);
    workbench.showOutput(java.program + QStringLiteral(" -cp ") + folder + u' ' + qualified);
    startProgram(workbench, java, source.className);
}

void runApplet(Workbench& workbench) {
    const std::optional<SourceContext> prepared = workbench.prepareSource(SavePolicy::AsItIs);
    if (!prepared)
        return;
    const SourceContext& source = *prepared;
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
    const std::optional<SourceContext> prepared = workbench.prepareSource(SavePolicy::AsItIs);
    if (!prepared)
        return;
    const SourceContext& source = *prepared;
    const Settings& settings = workbench.settings();
    const QString jarFile = source.className + QStringLiteral(".jar");
    const QString jarPath = sourceFolderOf(source.file) + QStringLiteral("/") + jarFile;
    // Without a terminal java's own complaint about a missing file would go unseen.
    if (!QFileInfo(jarPath).isFile())
        throw CommandError(QStringLiteral("Нет файла «%1». Сначала соберите его: «Сборка → "
                                          "Собрать jar файл».")
                               .arg(jarPath));
    requireJdkTool(settings, names::javaConsole);
    const QStringList lines = workbench.document().lines();
    ProcessDescription java;
    java.workingFolder = source.folder;
    QString shown = toolPath(settings, names::javaGui);
    if (opensWindows(lines)) {
        java.program = toolPath(settings, names::javaGui);
        // A JavaFX program starts only with the JavaFX options of the settings, as it does
        // from the scripts.
        if (usesJavaFx(lines) && !settings.javaOptions.trimmed().isEmpty()) {
            java.arguments = splitCommandLine(settings.javaOptions);
            shown += u' ' + settings.javaOptions;
        }
        java.arguments << QStringLiteral("-jar") << jarPath;
        // Without a terminal nobody would see why it failed: its error output is kept and said
        // in the output line once it has ended.
        java.errorFile = newRunFile(workbench.privateFolder(), QStringLiteral("jar-errors"));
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
        java.terminalProgram = terminalProgramFor(TerminalUser::ConsoleJar, settings);
    }
    workbench.setCaption(jarFile);
    workbench.showOutput(shown + QStringLiteral(" -jar ") + jarPath);
    if (java.errorFile.isEmpty()) {
        startProgram(workbench, java, jarFile);
        return;
    }
    startProgram(workbench, java, jarFile,
                 [&workbench, jarFile, errorFile = java.errorFile](int code) {
                     const QString errors = errorStart(errorFile);
                     QFile::remove(errorFile);
                     const QString failure = jarRunFailureText(jarFile, code, errors);
                     if (!failure.isEmpty())
                         workbench.appendOutput(failure);
                 });
}

QString jarRunFailureText(const QString& jarFile, int exitCode, const QString& errorOutput) {
    // Ended as asked (closed, or stopped by "Прервать программу"): no failure to report.
    if (exitCode == 0 || exitCode == -1 || exitCode == 128 + 15)
        return {};
    QString text =
        QStringLiteral("Программа «%1» завершилась с ошибкой (код %2)").arg(jarFile).arg(exitCode);
    const QString said = errorOutput.simplified();
    if (!said.isEmpty())
        text += QStringLiteral(": ") + said;
    else
        text += u'.';
    if (said.contains(QStringLiteral("JavaFX"), Qt::CaseInsensitive))
        text = javaFxMissingText() + QStringLiteral(". ") + text;
    return text;
}

void startJshell(Workbench& workbench) {
    const Settings& settings = workbench.settings();
    // In a terminal a missing jshell would only flash a window that closes at once.
    requireJdkTool(settings, names::jshell);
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
    jshell.terminalProgram = terminalProgramFor(TerminalUser::Jshell, settings);
    workbench.processes().startDetached(jshell);
}

/*
 * Carries out the two JAR commands. writeManifest writes a manifest in its own folder beside the
 * source. buildJar loads the Jar+ list, saves the source, writes the jar tool's manifest, collects
 * the class files and runs the JDK's jar in a terminal, reporting the outcome through a status
 * file once the process ends. Both stop without a message when prepareSource yields nothing.
 */
#include "package/jar_commands.h"

#include "core/command_error.h"
#include "core/ide_paths.h"
#include "core/jdk_folder.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/terminal_hold.h"
#include "core/terminals.h"
#include "core/workbench.h"
#include "package/class_files.h"
#include "package/jar_arguments.h"
#include "package/jar_plus_list.h"
#include "package/manifests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeManifest(Workbench& workbench) {
    const std::optional<SourceContext> prepared = workbench.prepareSource(SavePolicy::AsItIs);
    if (!prepared)
        return;
    const SourceContext& source = *prepared;
    const QString qualified = source.qualifiedClassName();
    // The qualified name becomes a manifest line, so it is checked to fit on one line before
    // anything is written.
    requireOneLine(qualified, names::manifestFolder + u'/' + names::manifest);
    // An existing folder is fine: the manifest inside is simply replaced.
    const QString folder = source.pathOf(names::manifestFolder);
    // mkdir fails both when the folder already exists and when it cannot be made; isDir tells the
    // two apart, and only the second is an error.
    if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
        throw CommandError(
            QStringLiteral("Не удаётся создать папку «%1»: нет права на запись.").arg(folder));
    const QString manifest = folder + u'/' + names::manifest;
    writeLineFile(manifest, standaloneManifest(qualified), WriteTarget::Generated);
    workbench.showOutput(QStringLiteral("Записан файл «%1»").arg(manifest));
}

void buildJar(Workbench& workbench, JarPlusList& jarPlus) {
    const std::optional<SourceContext> context = workbench.prepareSource(SavePolicy::AsItIs);
    if (!context)
        return;
    // Loaded before the save; a folder without the list keeps the items already held.
    jarPlus.loadFrom(context->folder);
    // When save returns false, nothing is written or run.
    if (!workbench.document().save())
        return;
    // The package as the saved text declares it.
    const SourceContext source = workbench.sourceContext();
    const QString qualified = source.qualifiedClassName();
    requireOneLine(qualified, names::jarManifest);
    writeLineFile(source.pathOf(names::jarManifest), jarToolManifest(qualified),
                  WriteTarget::Generated);

    const JarArguments jar =
        jarArguments({workbench.settings().jdkPath, source.className, source.packageName,
                      jarPlus.items, classFilesCompiledFrom(source.folder, source.fileName)},
                     QDir(source.folder).entryList(QDir::Files | QDir::Hidden | QDir::System));
    requireJdkTool(workbench.settings(), QStringLiteral("jar"));
    ProcessDescription jarRun;
    jarRun.program = jar.program;
    jarRun.arguments = jar.arguments;
    jarRun.workingFolder = source.folder;
    jarRun.inTerminal = true;
    jarRun.terminalProgram = terminalProgramFor(TerminalUser::JarBuild, workbench.settings());
    const QString failure = QStringLiteral("Сборка jar файла завершилась с ошибкой.");
    // The terminal's exit status is read from this file, since the callback ignores its own int;
    // the file is removed once read.
    const QString statusFile = newRunFile(workbench.privateFolder(), QStringLiteral("jar-status"));
    workbench.showOutput(jar.shownText);
    // Waited for: the output line says whether the JAR was made once the terminal has closed
    // (at once after a success, on Enter after a failure).
    workbench.processes().run(heldOnFailure(jarRun, failure, statusFile),
                              [&workbench, statusFile, failure,
                               jarFile = source.className + QStringLiteral(".jar")](int) {
                                  const bool built = heldExitStatus(statusFile) == 0;
                                  QFile::remove(statusFile);
                                  workbench.appendOutput(
                                      built ? QStringLiteral("Собран файл «%1».").arg(jarFile)
                                            : failure);
                              });
}

#include "compile/script_commands.h"

#include "compile/program_stop.h"
#include "compile/scripts.h"
#include "core/ide_paths.h"
#include "core/javafx_options.h"
#include "core/jdk_folder.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"

namespace {

// Writes the script beside the source, makes it executable and, once chmod has ended, starts
// it in a terminal window; a script that runs the pupil's program starts it as `programName`.
void writeAndStart(Workbench& workbench, const SourceContext& source, const QString& scriptName,
                   const QStringList& lines, const QString& programName = QString()) {
    // A new file of the pupil's own: a planted link or another user's file is replaced, not
    // written through, since the script is run next.
    writeLineFile(source.pathOf(scriptName), lines, WriteTarget::GeneratedProgram);
    // 755, not world-writable: no other user may change what the pupil runs.
    ProcessDescription chmod =
        ProcessDescription::fromCommandLine(QStringLiteral("chmod 755 ") + scriptName);
    chmod.workingFolder = source.folder;
    const QString command = terminalCommandText(source.folder, scriptName);
    ProcessDescription terminal = ProcessDescription::fromCommandLine(command);
    terminal.workingFolder = source.folder;
    terminal.inTerminal = true;
    terminal.terminalProgram = workbench.settings().terminalProgram;
    workbench.processes().run(chmod, [&workbench, command, terminal, programName](int) {
        workbench.showOutput(command);
        if (programName.isEmpty())
            workbench.processes().startDetached(terminal);
        else
            startProgram(workbench, terminal, programName);
    });
}

// Saves the source and works out the names a run needs.
SourceContext prepareRun(Workbench& workbench) {
    workbench.saveSourceTo(workbench.currentFile());
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    return source;
}

} // namespace

void compileAndRunWithScript(Workbench& workbench) {
    if (workbench.sourceIsEmpty())
        return;
    const SourceContext source = prepareRun(workbench);
    // Named here: in the terminal the shell would only say that it finds no such file.
    requireJdkTool(workbench.settings(), names::javac);
    writeAndStart(
        workbench, source, names::compileRunScript,
        compileRunScript(settingsForProgram(workbench.settings(), workbench.sourceLines()), source),
        source.className);
}

void runWithScript(Workbench& workbench) {
    if (workbench.sourceIsEmpty())
        return;
    const SourceContext source = prepareRun(workbench);
    requireJdkTool(workbench.settings(), names::javaConsole);
    writeAndStart(
        workbench, source, names::fileRunScript,
        fileRunScript(settingsForProgram(workbench.settings(), workbench.sourceLines()), source),
        source.className);
}

void listModulesWithJdeps(Workbench& workbench) {
    if (workbench.sourceIsEmpty())
        return;
    // Not saved: the script looks at the class file of an earlier compilation.
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    writeAndStart(workbench, source, names::jdepsScript, jdepsScript(workbench.settings(), source));
}

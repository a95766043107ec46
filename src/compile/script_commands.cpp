#include "compile/script_commands.h"

#include "compile/program_stop.h"
#include "compile/scripts.h"
#include "core/ide_paths.h"
#include "core/javafx_options.h"
#include "core/jdk_folder.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/terminals.h"
#include "core/workbench.h"

#include <optional>

namespace {

// Writes the script beside the source, executable, and starts it in a terminal window; a script
// that runs the pupil's program starts it as `programName`.
void writeAndStart(Workbench& workbench, const SourceContext& source, const QString& scriptName,
                   const QStringList& lines, const QString& programName = QString()) {
    // A new file of the pupil's own with mode 755: a planted link or another user's file is
    // replaced, not written through, since the script is run next.
    writeLineFile(source.pathOf(scriptName), lines, WriteTarget::GeneratedProgram);
    const QString command = terminalCommandText(source.folder, scriptName);
    ProcessDescription terminal = ProcessDescription::fromCommandLine(command);
    terminal.workingFolder = source.folder;
    terminal.inTerminal = true;
    terminal.terminalProgram = terminalProgramFor(TerminalUser::ScriptRun, workbench.settings());
    workbench.showOutput(command);
    if (programName.isEmpty())
        workbench.processes().startDetached(terminal);
    else
        startProgram(workbench, terminal, programName);
}

} // namespace

void compileAndRunWithScript(Workbench& workbench) {
    const std::optional<SourceContext> source = workbench.prepareSource(SavePolicy::Save);
    if (!source)
        return;
    // Named here: in the terminal the shell would only say that it finds no such file.
    requireJdkTool(workbench.settings(), names::javac);
    writeAndStart(
        workbench, *source, names::compileRunScript,
        compileRunScript(settingsForProgram(workbench.settings(), workbench.document().lines()),
                         *source),
        source->className);
}

void runWithScript(Workbench& workbench) {
    const std::optional<SourceContext> source = workbench.prepareSource(SavePolicy::Save);
    if (!source)
        return;
    requireJdkTool(workbench.settings(), names::javaConsole);
    writeAndStart(
        workbench, *source, names::fileRunScript,
        fileRunScript(settingsForProgram(workbench.settings(), workbench.document().lines()),
                      *source),
        source->className);
}

void listModulesWithJdeps(Workbench& workbench) {
    // Not saved: the script looks at the class file of an earlier compilation.
    const std::optional<SourceContext> source = workbench.prepareSource(SavePolicy::AsItIs);
    if (!source)
        return;
    writeAndStart(workbench, *source, names::jdepsScript,
                  jdepsScript(workbench.settings(), *source));
}

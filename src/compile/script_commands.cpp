#include "compile/script_commands.h"

#include "compile/scripts.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"

#include <optional>

namespace {

// Writes the script beside the source, makes it executable and, once chmod has ended, starts
// it in a terminal window.
void writeAndStart(Workbench& workbench, const SourceContext& source, const QString& scriptName,
                   const QStringList& lines) {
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
    workbench.processes().run(chmod, [&workbench, command, terminal](int) {
        workbench.showOutput(command);
        workbench.processes().startDetached(terminal);
    });
}

// Saves the source and works out the names a run needs.
std::optional<SourceContext> prepareRun(Workbench& workbench) {
    if (!workbench.document().save())
        return std::nullopt;
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    return source;
}

} // namespace

void compileAndRunWithScript(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    const std::optional<SourceContext> source = prepareRun(workbench);
    if (source)
        writeAndStart(workbench, *source, names::compileRunScript,
                      compileRunScript(workbench.settings(), *source));
}

void runWithScript(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    const std::optional<SourceContext> source = prepareRun(workbench);
    if (source)
        writeAndStart(workbench, *source, names::fileRunScript,
                      fileRunScript(workbench.settings(), *source));
}

void listModulesWithJdeps(Workbench& workbench) {
    if (workbench.document().isEmpty())
        return;
    // Not saved: the script looks at the class file of an earlier compilation.
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    writeAndStart(workbench, source, names::jdepsScript, jdepsScript(workbench.settings(), source));
}

/*
 * Builds the output line's Russian messages about the pupil's program, and starts or stops that
 * program through the workbench's process runner. startProgram reads the name and the state of the
 * runner's previous program before it starts the new one, so that the note names the program that
 * was already running. stopProgram picks its message from the state that the runner's stopProgram
 * returns.
 */
#include "compile/program_stop.h"

#include "core/process_runner.h"
#include "core/workbench.h"

QString programStoppedText(const QString& name) {
    return QStringLiteral("Программа «%1» прервана.").arg(name);
}

QString programWindowClosedText(const QString& name) {
    return QStringLiteral("Программа «%1» уже завершилась; её окно закрыто.").arg(name);
}

QString noProgramText() {
    return QStringLiteral("Запущенной программы нет: прерывать нечего.");
}

QString previousProgramRunsText(const QString& name) {
    return QStringLiteral("Предыдущая программа «%1» ещё работает в своём окне.").arg(name);
}

void startProgram(Workbench& workbench, ProcessDescription description, const QString& name,
                  std::function<void(int exitCode)> whenFinished) {
    ProcessRunner& runner = workbench.processes();
    // Read before the start, since afterwards the runner may report the new program.
    const QString previous = runner.programName();
    const bool previousRuns = runner.programRuns();
    description.programName = name;
    // With a callback, run is used so that the exit code comes back; without one, the program
    // starts detached.
    if (whenFinished)
        runner.run(description, std::move(whenFinished));
    else
        runner.startDetached(description);
    if (previousRuns)
        workbench.appendOutput(previousProgramRunsText(previous));
}

void stopProgram(Workbench& workbench) {
    ProcessRunner& runner = workbench.processes();
    // Each of the three states the runner reports has its own text; the name is read after the
    // stop.
    switch (runner.stopProgram()) {
    case ProgramState::Running:
        workbench.showOutput(programStoppedText(runner.programName()));
        break;
    case ProgramState::WindowOnly:
        workbench.showOutput(programWindowClosedText(runner.programName()));
        break;
    case ProgramState::None:
        workbench.showOutput(noProgramText());
        break;
    }
}

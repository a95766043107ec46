/*
 * Starts the IDE's child processes. resolvedArguments turns a ProcessDescription into a checked
 * argument list: it picks a terminal when needed, refuses NUL characters and replaces the first
 * word by the located executable. prepare sets the working folder and the null-device streams, and
 * markProgram puts a fresh mark into the environment of a named pupil program. startDetached lets
 * the child go; run keeps its QProcess in m_running until it finishes, runs the continuation
 * through the guard and emits finished. Only the mark from the latest markProgram call is what
 * programState, programRuns and stopProgram look up through processesMarked.
 */
#include "core/process_runner.h"

#include "core/command_error.h"
#include "core/command_line.h"
#include "core/program_processes.h"
#include "core/terminals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

#include <signal.h>

namespace {

// Every stream goes to a file rather than a pipe, so a child nobody reads can never block on full
// output, and a child that reads its input gets end of file at once.
void prepare(QProcess& process, const QStringList& argv, const ProcessDescription& description) {
    // argv is the result of resolvedArguments, so it is never empty and its first word is already
    // a located path.
    process.setProgram(argv.front());
    process.setArguments(argv.mid(1));
    process.setWorkingDirectory(description.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(description.errorFile.isEmpty() ? QProcess::nullDevice()
                                                                 : description.errorFile);
}

// Qt's own reason is English; the pupil learns which program would not start.
QString failedText(const QString& program) {
    return QStringLiteral("Не удаётся запустить программу «%1».").arg(program);
}

CommandError notFound(const QString& program) {
    return CommandError(QStringLiteral("Не найдена программа «%1». Проверьте папку JDK и "
                                       "терминал в «Настройка → Параметры».")
                            .arg(program));
}

// Children still running when the IDE ends are left to run: deleting their QProcess would kill
// them. Kept reachable here so that leak checkers do not count them.
QList<QProcess*>& abandonedChildren() {
    // The list holds raw pointers, so its destruction when the IDE exits deletes no QProcess.
    static QList<QProcess*> children;
    return children;
}

} // namespace

// An empty or blank line gives an empty program and no arguments. resolvedArguments then builds
// the list {""}, locateExecutable("") returns empty, and notFound("") is thrown.
ProcessDescription ProcessDescription::fromCommandLine(const QString& commandLine) {
    ProcessDescription description;
    QStringList words = splitCommandLine(commandLine);
    if (!words.isEmpty())
        description.program = words.takeFirst();
    description.arguments = words;
    return description;
}

// A relative name is checked against the IDE's own current folder, not the child's working folder.
// Example: a missing "bin/java" holds a '/' and gives empty without a PATH search, while a missing
// "xterm" is looked up on PATH.
QString locateExecutable(const QString& name) {
    if (name.isEmpty())
        return {};
    QFileInfo info(name);
    if (info.exists() && !info.isDir())
        return name;
    if (name.contains(u'/'))
        return {};
    return QStandardPaths::findExecutable(name);
}

// The static is set once, on the first call, so a terminal installed later is not seen until the
// IDE starts again.
QString detectedTerminalProgram() {
    static const QString terminal =
        detectTerminal(qEnvironmentVariable("DESKTOP_SESSION"), [](const QString& name) {
            return !QStandardPaths::findExecutable(name).isEmpty();
        });
    return terminal;
}

void requireFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        throw CommandError(
            QStringLiteral("Папка «%1» недоступна: её нет или в неё нельзя войти.").arg(folder));
}

ProcessRunner::ProcessRunner(QObject* parent) : QObject(parent) {}

// Disconnecting first keeps the finished slot, which captures this, from running on a destroyed
// runner. The processes are not deleted, so their children keep running.
ProcessRunner::~ProcessRunner() {
    for (QProcess* process : std::as_const(m_running)) {
        process->disconnect();
        abandonedChildren() << process;
    }
}

// The terminal is chosen before the NUL check, so its name is checked too. After wrapping, the
// first word is whatever terminalCommand put first, and that word is located again.
QStringList ProcessRunner::resolvedArguments(const ProcessDescription& description) {
    QStringList argv = QStringList{description.program} + description.arguments;
    QString terminal;
    if (description.inTerminal) {
        terminal = description.terminalProgram;
        if (terminal.isEmpty())
            terminal = detectedTerminalProgram();
        if (terminal.isEmpty())
            throw CommandError(QStringLiteral(
                "Не найдена программа-терминал. Установите xterm (sudo apt install xterm) или "
                "выберите терминал в «Настройка → Параметры»."));
    }
    // The system ends an argument at a NUL, so the child would get other words than shown.
    for (const QString& word : QStringList{terminal} + argv)
        if (word.contains(QChar(0)))
            throw CommandError(
                QStringLiteral("В параметре «%1» есть нулевой символ: такую команду запустить "
                               "нельзя.")
                    .arg(QString(word.left(200)).replace(QChar(0), QStringLiteral("\\0"))));
    if (description.inTerminal) {
        const QString located = locateExecutable(terminal);
        if (located.isEmpty())
            throw notFound(terminal);
        // canonicalFilePath resolves symbolic links, so terminalCommand gets the terminal's real
        // file rather than a link to it.
        argv = terminalCommand(terminal, QFileInfo(located).canonicalFilePath(), argv);
    }
    const QString program = locateExecutable(argv.front());
    if (program.isEmpty())
        throw notFound(argv.front());
    argv.front() = program;
    return argv;
}

// Without a programName the environment is left as inherited and the previous mark stays, so
// stopProgram still targets the previous program.
void ProcessRunner::markProgram(QProcess& process, const ProcessDescription& description) {
    if (description.programName.isEmpty())
        return;
    // Unique among this IDE's runs and among IDEs that ran before with the same process id.
    const QString mark = QStringLiteral("%1-%2-%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++m_programCount)
                             .arg(QRandomGenerator::global()->generate());
    // Example: the third named program of an IDE with pid 4321 gets "4321-3-" followed by a random
    // number. The random part tells it apart from a run of an earlier IDE that had the same pid.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kProgramMarkVariable, mark);
    process.setProcessEnvironment(environment);
    // The mark is recorded before the start is tried. If the start fails, the mark matches no
    // process and programState reports None.
    m_programName = description.programName;
    m_programMark = mark;
}

// Only processes the kernel names "java" have their environment read, which makes this cheaper
// than programState.
bool ProcessRunner::programRuns() const {
    return !processesMarked(m_programMark, QStringLiteral("java")).isEmpty();
}

ProgramState ProcessRunner::programState() const {
    const QList<MarkedProcess> processes = processesMarked(m_programMark);
    if (processes.isEmpty())
        return ProgramState::None;
    // Marked processes without a java among them are the terminal still waiting after the JVM
    // ended.
    return holdsJava(processes) ? ProgramState::Running : ProgramState::WindowOnly;
}

// The returned state is what was found before any signal was sent. The timer has this as its
// context, so the SIGKILL is dropped if the runner is destroyed first. signalProcesses checks the
// start times again, so an id reused within the 1500 ms is left alone.
ProgramState ProcessRunner::stopProgram() {
    const QList<MarkedProcess> processes = processesMarked(m_programMark);
    if (processes.isEmpty())
        return ProgramState::None;
    // All at once: a terminal that ended first would leave the shell and the JVM to an
    // uncertain end, and they could no longer be told from the terminal's tree.
    signalProcesses(processes, SIGTERM);
    // A program that catches or ignores the request is ended without asking.
    QTimer::singleShot(1500, this, [processes] { signalProcesses(processes, SIGKILL); });
    return holdsJava(processes) ? ProgramState::Running : ProgramState::WindowOnly;
}

// The detached child never enters m_running, so runningCount never counts it and no continuation
// follows its end.
void ProcessRunner::startDetached(const ProcessDescription& description) {
    const QStringList argv = resolvedArguments(description);
    QProcess process;
    prepare(process, argv, description);
    markProgram(process, description);
    if (!process.startDetached())
        throw CommandError(failedText(argv.front()));
    emit started(argv);
}

// waitForStarted(-1) blocks only until the program has started or failed to start, with no time
// limit. On failure the process is deleted and nothing is added to m_running or emitted.
void ProcessRunner::run(const ProcessDescription& description, Continuation whenFinished) {
    const QStringList argv = resolvedArguments(description);
    auto* process = new QProcess;
    prepare(*process, argv, description);
    markProgram(*process, description);
    process->start();
    if (!process->waitForStarted(-1)) {
        delete process;
        throw CommandError(failedText(argv.front()));
    }
    m_running << process;
    emit started(argv);
    // The child is removed from m_running before the continuation runs, so runningCount already
    // leaves it out there. deleteLater is used because the QProcess is still emitting this signal.
    connect(process, &QProcess::finished, this,
            [this, process, whenFinished = std::move(whenFinished)](int code,
                                                                    QProcess::ExitStatus status) {
                m_running.removeOne(process);
                process->deleteLater();
                // A child ended by a signal, such as SIGKILL from stopProgram, is a CrashExit and
                // reports -1.
                const int exitCode = status == QProcess::NormalExit ? code : -1;
                if (whenFinished) {
                    const auto next = [&] { whenFinished(exitCode); };
                    if (m_guard)
                        m_guard(next);
                    else
                        next();
                }
                emit finished(exitCode);
            });
}

/*
 * Turns a runner's settings into a program path and argument list, then starts it detached or
 * waits for it. resolvedArguments builds the words, wraps them in a terminal with "-e" when a new
 * console is asked for, rejects NUL characters and swaps the first word for its located path. Both
 * start and startAndWait go through it and then prepare, which sends all three standard streams to
 * the null device. Terminal detection runs once per process through a function-local static.
 */
#include "process_runner.h"

#include "command_error.h"
#include "command_line.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString locateExecutable(const QString& name) {
    if (name.isEmpty())
        return {};
    QFileInfo info(name);
    if (info.exists() && !info.isDir())
        return name;
    // A path with a slash that names no file is not looked up on PATH: "bin/javac" gives empty,
    // while "javac" is searched.
    if (name.contains(u'/'))
        return {};
    return QStandardPaths::findExecutable(name);
}

QString detectedTerminalProgram() {
    static const QString terminal =
        detectTerminal(qEnvironmentVariable("DESKTOP_SESSION"), [](const QString& name) {
            return !QStandardPaths::findExecutable(name).isEmpty();
        });
    return terminal;
}

QStringList ProcessRunner::resolvedArguments() const {
    QStringList argv = CommandLine.isEmpty() ? QStringList{Executable} + Parameters
                                             : splitCommandLine(CommandLine);
    // An empty command still leaves one empty word, so front() is valid; locating it then fails
    // with "Executable not found".
    if (argv.isEmpty())
        argv << QString();
    if (m_console == Console::NewTerminal) {
        QString terminal = TerminalProgram;
        if (terminal.isEmpty())
            terminal = detectedTerminalProgram();
        if (terminal.isEmpty())
            throw CommandError(QStringLiteral("Could not detect X-Terminal program"));
        // With terminal "xterm", {"javac","A.java"} becomes {"xterm","-e","javac","A.java"}, so
        // the terminal is what gets located.
        argv = QStringList{terminal, QStringLiteral("-e")} + argv;
    }
    // The system ends an argument at a NUL, so the child would get other words than shown.
    for (const QString& word : argv)
        if (word.contains(QChar(0)))
            throw CommandError(
                QStringLiteral("Argument holds a NUL character: \"%1\"")
                    .arg(QString(word.left(200)).replace(QChar(0), QStringLiteral("\\0"))));
    const QString program = locateExecutable(argv.front());
    if (program.isEmpty())
        throw CommandError(QStringLiteral("Executable not found: \"%1\"").arg(argv.front()));
    argv.front() = program;
    return argv;
}

static void prepare(QProcess& process, const QStringList& argv) {
    process.setProgram(argv.front());
    process.setArguments(argv.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

void ProcessRunner::start() const {
    const QStringList argv = resolvedArguments();
    QProcess process;
    prepare(process, argv);
    if (!process.startDetached())
        throw CommandError(
            QStringLiteral("Failed to execute %1: %2").arg(argv.front(), process.errorString()));
}

int ProcessRunner::startAndWait() const {
    const QStringList argv = resolvedArguments();
    QProcess process;
    prepare(process, argv);
    process.start();
    if (!process.waitForStarted(-1))
        throw CommandError(
            QStringLiteral("Failed to execute %1: %2").arg(argv.front(), process.errorString()));
    process.waitForFinished(-1);
    // A crashed child gives -1 instead of its exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

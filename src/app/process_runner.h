#pragma once

#include <QString>
#include <QStringList>

// One of the main window's four child-process starters. It holds either a command line
// (split into words when started) or an executable with its own unsplit parameters.
class ProcessRunner {
public:
    enum class Console { None, NewTerminal };

    explicit ProcessRunner(Console console) : m_console(console) {}

    QString CommandLine;
    QString Executable;
    QStringList Parameters;
    // Terminal emulator for a new console; empty lets the runner detect one.
    QString TerminalProgram;

    Console console() const { return m_console; }

    // The program and arguments that would start now (terminal wrapping and PATH lookup applied).
    // Throws CommandError when the program or a terminal cannot be found.
    QStringList resolvedArguments() const;

    // Starts the child and returns at once. The child outlives the IDE; its output goes to the
    // null device so it can never block on a pipe nobody reads.
    void start() const;

    // Starts the child and blocks until it (the terminal, for a new console) has ended.
    int startAndWait() const;

private:
    Console m_console;
};

// Terminal chosen by detection, computed once per run.
QString detectedTerminalProgram();

// A program name as given when such a file exists, else its PATH lookup; empty if neither.
QString locateExecutable(const QString& name);

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
struct MarkedProcess;

// What is left of the last program a runner started.
enum class ProgramState {
    None,       // nothing: it ended and its window closed, or none was started
    WindowOnly, // it ended, but its terminal is still open (waiting for Enter)
    Running,    // its Java still runs
};

// Everything that decides how one child starts. Each command builds a fresh one, so nothing an
// earlier command prepared can leak into the next start.
struct ProcessDescription {
    QString program; // used as given when such a file exists, else looked up on PATH
    QStringList arguments;
    QString workingFolder;
    bool inTerminal = false;
    QString terminalProgram; // for inTerminal; empty lets the runner detect one
    // A pupil's program names itself here: the runner then keeps it as its last program, the
    // one stopProgram() ends, terminal and all.
    QString programName;
    // Where the child's error output goes; empty: the null device, as all its other output.
    QString errorFile;

    // A command line split into words the way the IDE's runners always split them.
    static ProcessDescription fromCommandLine(const QString& commandLine);
};

// Starts the IDE's children. Children it does not wait for outlive the IDE and write to the
// null device, so they never block on a pipe nobody reads. Children it waits for run while the
// window stays responsive; their continuation runs when they end.
class ProcessRunner : public QObject {
    Q_OBJECT
public:
    using Continuation = std::function<void(int exitCode)>;
    // Runs a continuation; the IDE passes one that reports a command's error in a message box.
    using Guard = std::function<void(const std::function<void()>&)>;

    explicit ProcessRunner(QObject* parent = nullptr);
    ~ProcessRunner() override;

    void setGuard(Guard guard) { m_guard = std::move(guard); }

    // The program and arguments that would start now (terminal wrapping and PATH lookup
    // applied). Throws CommandError when the program or a terminal cannot be found.
    static QStringList resolvedArguments(const ProcessDescription& description);

    // Starts the child and returns at once; nothing follows its end.
    void startDetached(const ProcessDescription& description);

    // Starts the child and returns at once; `whenFinished` gets its exit code (-1 when it
    // crashed) once it has ended (for a terminal: once the terminal has closed).
    void run(const ProcessDescription& description, Continuation whenFinished);

    // Children started by run() that have not ended yet.
    int runningCount() const { return int(m_running.size()); }

    // The last program started (see ProcessDescription::programName) and what is left of it.
    QString programName() const { return m_programName; }
    ProgramState programState() const;
    // Whether the last program's Java still runs: the quick part of programState().
    bool programRuns() const;
    // Ends every process of the last program: asked to end now, made to a moment later. Returns
    // what there was to end.
    ProgramState stopProgram();

signals:
    void started(const QStringList& arguments);
    void finished(int exitCode);

private:
    // Marks a program's environment as the newest program's and remembers it.
    void markProgram(QProcess& process, const ProcessDescription& description);

    QList<QProcess*> m_running;
    Guard m_guard;
    QString m_programName;
    QString m_programMark;
    int m_programCount = 0;
};

// Terminal chosen by detection, computed once per run.
QString detectedTerminalProgram();

// A program name as given when such a file exists, else its PATH lookup; empty if neither.
QString locateExecutable(const QString& name);

// Throws the standard error when a command's folder cannot be entered.
void requireFolder(const QString& folder);

#pragma once

#include <QList>
#include <QString>

// A pupil's program runs detached from the IDE, in a terminal that may hand it to a server of
// its own (gnome-terminal) or put it in a session of its own (xterm). It is found again by a mark
// in its environment, which the terminal, the shell in it and the JVM all inherit.

// The environment variable that carries a run's mark.
inline const QString kProgramMarkVariable = QStringLiteral("VESK_PROGRAM");

// One process of a run; the start time tells it from a later process that got the same id.
struct MarkedProcess {
    qint64 pid = 0;
    QString name;           // the kernel's short name ("java", "xterm", "bash")
    quint64 startTicks = 0; // since boot, as /proc gives it
    bool operator==(const MarkedProcess&) const = default;
};

// The processes of this user that carry `mark` (the whole value of kProgramMarkVariable), read
// from `procFolder`; with `name`, only those the kernel names so (the cheaper look: a process's
// environment is read only when its name fits). Processes that vanish meanwhile or belong to
// others are left out.
QList<MarkedProcess> processesMarked(const QString& mark, const QString& name = QString(),
                                     const QString& procFolder = QStringLiteral("/proc"));

// Whether any of them is a Java virtual machine: the program itself rather than the terminal
// that waits for Enter after it.
bool holdsJava(const QList<MarkedProcess>& processes);

// Those of them still alive as the same processes (same id and start time).
QList<MarkedProcess> stillAlive(const QList<MarkedProcess>& processes,
                                const QString& procFolder = QStringLiteral("/proc"));

// Sends `signal` to each that is still the same process.
void signalProcesses(const QList<MarkedProcess>& processes, int signal);

/*
 * Finds a run's processes by scanning a folder laid out like /proc. processesMarked walks the
 * numeric entries and keeps only folders the current user owns. It reads each one's name and start
 * time from stat, and reads environ for the exact mark entry only after that. holdsJava checks the
 * names, stillAlive rereads stat to confirm that each id still has the same start time, and
 * signalProcesses signals only the processes confirmed that way.
 */
#include "core/program_processes.h"

#include <QDir>
#include <QFile>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// When the file cannot be opened, for example because the process is gone, the result is empty and
// counts as no match. At most limit bytes are read.
QByteArray readSmallFile(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(limit);
}

// The name and start time from /proc/<pid>/stat: the name stands in parentheses and may itself
// hold blanks and parentheses, so the fields are counted from the last ")".
bool readStat(const QString& procFolder, qint64 pid, MarkedProcess& process) {
    const QByteArray stat =
        readSmallFile(procFolder + u'/' + QString::number(pid) + QStringLiteral("/stat"), 4096);
    // Example: for "7 (a) b) S 1 …" the name is "a) b". The last ")" is the one before " S", and
    // close + 2 skips ") ", so fields[0] is the state, field 3.
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    // After the name: state (field 3) ... starttime (field 22).
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Field 22 is therefore at index 22 - 3 = 19.
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return false;
    bool ok = false;
    process.pid = pid;
    process.name = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    // pid and name are set even when false is returned, so callers use the struct only on true.
    process.startTicks = fields[kStartTimeAfterName].toULongLong(&ok);
    return ok;
}

// Whole NUL-separated entries are compared, so "VESK_PROGRAM=1-1-5" does not match
// "VESK_PROGRAM=1-1-50". The last entry, which has no NUL after it, ends at the size of the data.
bool carriesMark(const QString& procFolder, qint64 pid, const QByteArray& entry) {
    // An environment far larger than any terminal hands on is not read whole.
    const QByteArray environment = readSmallFile(
        procFolder + u'/' + QString::number(pid) + QStringLiteral("/environ"), 1024 * 1024);
    qsizetype from = 0;
    while (from < environment.size()) {
        qsizetype end = environment.indexOf('\0', from);
        if (end < 0)
            end = environment.size();
        if (QByteArrayView(environment).sliced(from, end - from) == entry)
            return true;
        from = end + 1;
    }
    return false;
}

bool ownedByMe(const QString& procFolder, qint64 pid) {
    struct stat info;
    const QByteArray path = QFile::encodeName(procFolder + u'/' + QString::number(pid));
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

// An empty mark, as before any named program was started, finds nothing. The checks run from
// cheapest to costliest: owner, then stat and name, then environ.
QList<MarkedProcess> processesMarked(const QString& mark, const QString& name,
                                     const QString& procFolder) {
    QList<MarkedProcess> found;
    if (mark.isEmpty())
        return found;
    const QByteArray entry = (kProgramMarkVariable + u'=' + mark).toUtf8();
    const QStringList entries = QDir(procFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entryName : entries) {
        bool isPid = false;
        // Entries such as "self" or "sys" fail the number parse and are skipped.
        const qint64 pid = entryName.toLongLong(&isPid);
        if (!isPid || pid <= 0 || !ownedByMe(procFolder, pid))
            continue;
        MarkedProcess process;
        if (readStat(procFolder, pid, process) && (name.isEmpty() || process.name == name) &&
            carriesMark(procFolder, pid, entry))
            found << process;
    }
    return found;
}

bool holdsJava(const QList<MarkedProcess>& processes) {
    return std::any_of(processes.begin(), processes.end(),
                       [](const MarkedProcess& p) { return p.name == u"java"; });
}

// A process that ended has no stat file, and a new process with the same id has another start
// time, so both are dropped.
QList<MarkedProcess> stillAlive(const QList<MarkedProcess>& processes, const QString& procFolder) {
    QList<MarkedProcess> alive;
    for (const MarkedProcess& process : processes) {
        MarkedProcess now;
        if (readStat(procFolder, process.pid, now) && now.startTicks == process.startTicks)
            alive << process;
    }
    return alive;
}

// kill's result is not checked, so a process that ends between the check and the signal is simply
// passed over.
void signalProcesses(const QList<MarkedProcess>& processes, int signal) {
    // Checked right before: an id freed meanwhile may already name another process.
    for (const MarkedProcess& process : stillAlive(processes))
        ::kill(pid_t(process.pid), signal);
}

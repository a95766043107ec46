/*
 * Keeps unsaved editor text on disk as recovery copies and finds the copies that no running IDE
 * owns any more. A copy is one header line naming its file, followed by the text bytes exactly as
 * they are. RecoverySlot belongs to the running IDE: its first write makes the private folder and
 * takes a lock beside the copy. OrphanedCopies, created at start-up, takes the lock of every copy
 * whose lock it can get. Those copies then cannot be claimed by another IDE until remove() or the
 * destructor lets them go.
 */
#include "core/recovery_copy.h"

#include "core/line_file.h"
#include "core/user_folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

namespace {
const QByteArray kFileKey = "file=";
const QString kCopySuffix = QStringLiteral(".copy");
const QString kLockSuffix = QStringLiteral(".lock");

// The lock file is named after the copy with ".lock" added, so each copy has exactly one lock and
// a copy's lock can be found from the copy's path alone.
std::unique_ptr<QLockFile> lockFor(const QString& copyPath) {
    auto lock = std::make_unique<QLockFile>(copyPath + kLockSuffix);
    // An IDE runs for hours: only a dead owner makes its lock stale, never the lock's age.
    lock->setStaleLockTime(0);
    return lock;
}

// Takes the lock; the lock file (the IDE's process id and host) is readable by the user alone.
bool lockPrivately(QLockFile& lock, const QString& copyPath) {
    // A timeout of 0 returns at once instead of waiting for another IDE to let go.
    if (!lock.tryLock(0))
        return false;
    QFile::setPermissions(copyPath + kLockSuffix, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}
} // namespace

QByteArray recoveryCopyBytes(const RecoveryCopy& copy) {
    // "/" is left as it is and every other special byte is percent-encoded, so a newline in a path
    // cannot end the header early; "/a b/X.java" becomes "file=/a%20b/X.java\n".
    return kFileKey + copy.file.toUtf8().toPercentEncoding("/") + '\n' + copy.text;
}

std::optional<RecoveryCopy> recoveryCopyFromBytes(const QByteArray& bytes) {
    // Only the first newline ends the header, so the text itself may hold any number of newlines.
    const qsizetype end = bytes.indexOf('\n');
    if (!bytes.startsWith(kFileKey) || end < 0)
        return std::nullopt;
    RecoveryCopy copy;
    copy.file = QString::fromUtf8(
        QByteArray::fromPercentEncoding(bytes.mid(kFileKey.size(), end - kFileKey.size())));
    // Everything after the header is the text; "file=\n" alone gives an empty file and empty text.
    copy.text = bytes.mid(end + 1);
    return copy;
}

QString recoveryFolder() {
    return userDataFolder() + QStringLiteral("/recovery");
}

RecoverySlot::RecoverySlot(const QString& folder) {
    // The pid alone could repeat after a reboot, and one process may hold several slots; the
    // random hex part keeps their names apart.
    m_path = folder + u'/' + QString::number(QCoreApplication::applicationPid()) + u'-' +
             QString::number(QRandomGenerator::global()->generate(), 16) + kCopySuffix;
}

RecoverySlot::~RecoverySlot() = default;

void RecoverySlot::write(const RecoveryCopy& copy) {
    // The lock is taken at the first write and not at construction, so a slot that never writes
    // leaves neither a copy nor a lock on disk.
    if (!m_lock) {
        // The pupil's text is for the pupil alone.
        makePrivateFolder(QFileInfo(m_path).path());
        m_lock = lockFor(m_path);
        lockPrivately(*m_lock, m_path);
    }
    writeFileSafely(m_path, recoveryCopyBytes(copy), WriteTarget::Private);
}

void RecoverySlot::remove() {
    QFile::remove(m_path);
    // The copy is deleted before the lock is released, so no other IDE can find it unlocked and
    // offer it. The next write takes the lock again.
    m_lock.reset();
}

bool RecoverySlot::exists() const {
    return QFileInfo::exists(m_path);
}

struct OrphanedCopies::Entry {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

OrphanedCopies::OrphanedCopies(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        auto entry = std::make_shared<Entry>();
        entry->path = info.absoluteFilePath();
        entry->lock = lockFor(entry->path);
        // A copy whose lock is held belongs to an IDE that still runs.
        if (lockPrivately(*entry->lock, entry->path))
            m_entries << entry;
    }
}

OrphanedCopies::~OrphanedCopies() = default;

QStringList OrphanedCopies::paths() const {
    QStringList result;
    for (const auto& entry : m_entries)
        result << entry->path;
    return result;
}

void OrphanedCopies::remove(const QString& path) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // A path that is not among the entries changes nothing.
        if (m_entries[i]->path != path)
            continue;
        QFile::remove(path);
        m_entries[i]->lock->unlock();
        m_entries.removeAt(i);
        return;
    }
}

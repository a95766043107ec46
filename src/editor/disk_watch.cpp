#include "editor/disk_watch.h"

#include "core/command_error.h"
#include "core/line_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPromise>

#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The SHA-1 of a regular file's bytes, read in slices; empty when it cannot be read or when
// `promise` is cancelled on the way.
QByteArray hashFile(const QString& path, QPromise<QByteArray>* promise) {
    // Only a regular file, opened without waiting: a link to a pipe or to /proc/kmsg would hold
    // the reader for good.
    QFile file;
    try {
        if (!file.open(openRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return {};
    } catch (const CommandError&) {
        return {};
    }
    // Each slice is dropped from the page cache once hashed: a file of gigabytes read once would
    // otherwise fill it, and the memory it takes back holds every other thread, the window's too.
    posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray slice(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (promise && promise->isCanceled())
            return {};
        const qint64 read = file.read(slice.data(), slice.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        hash.addData(QByteArrayView(slice.constData(), read));
        posix_fadvise(file.handle(), done, read, POSIX_FADV_DONTNEED);
        done += read;
    }
    return hash.result();
}

} // namespace

DiskWatch::DiskWatch(QObject* parent) : QObject(parent) {
    // One hash at a time, on a thread of the watch's own.
    m_pool.setMaxThreadCount(1);
    // A program writes a file in several steps; the check waits until they are over.
    m_settle.setSingleShot(true);
    m_settle.setInterval(200);
    connect(&m_settle, &QTimer::timeout, this, &DiskWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        if (path != m_path)
            return;
        // A file replaced by renaming (as safe saves do) drops out of the watch: watch it again.
        if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
            m_watcher.addPath(m_path);
        m_settle.start();
    });
    connect(&m_hashing, &QFutureWatcher<QByteArray>::finished, this, &DiskWatch::hashed);
}

DiskWatch::~DiskWatch() {
    // A hash of a big file stops at its next slice rather than holding the IDE's exit.
    m_hashing.cancel();
    m_pool.waitForDone();
}

DiskWatch::Stamp DiskWatch::stampOf(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? Stamp{info.size(), info.lastModified()} : Stamp{};
}

void DiskWatch::know(const QString& path, const QByteArray& digest) {
    if (path != m_path) {
        if (!m_path.isEmpty())
            m_watcher.removePath(m_path);
        m_path = path;
        if (!m_path.isEmpty() && QFileInfo::exists(m_path))
            m_watcher.addPath(m_path);
    } else if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path)) {
        m_watcher.addPath(m_path);
    }
    // A hash under way was of the bytes known before: its result is dropped.
    ++m_generation;
    m_hashing.cancel();
    m_recheck = false;
    m_known = digest;
    m_knownStamp = stampOf(m_path);
    m_hashedStamp = Stamp{};
    m_hashedDigest.clear();
    m_reported.clear();
}

QByteArray DiskWatch::digestOf(const QString& path) {
    return hashFile(path, nullptr);
}

QByteArray DiskWatch::stateOf(const QString& path, qint64 readLimit) const {
    const Stamp now = stampOf(path);
    if (now.size < 0)
        return {};
    if (now == m_knownStamp)
        return m_known;
    // Another size: changed, whatever the bytes (a swapped 4 GB file is not read to say so).
    if (now.size != m_knownStamp.size)
        return "size " + QByteArray::number(now.size) + ' ' +
               QByteArray::number(now.time.toMSecsSinceEpoch());
    if (now == m_hashedStamp)
        return m_hashedDigest;
    if (now.size > readLimit)
        return "unread " + QByteArray::number(now.time.toMSecsSinceEpoch());
    m_hashedStamp = now;
    m_hashedDigest = digestOf(path);
    return m_hashedDigest;
}

bool DiskWatch::holds(const QString& path, const QByteArray& digest) const {
    return !m_path.isEmpty() && path == m_path && digest == m_known &&
           stateOf(path, m_knownStamp.size) == m_known;
}

bool DiskWatch::changedOnDisk(qint64 readLimit) const {
    if (m_path.isEmpty())
        return false;
    const QByteArray now = stateOf(m_path, readLimit);
    return !now.isEmpty() && now != m_known;
}

void DiskWatch::check() {
    if (m_hashing.isRunning()) {
        // The hash under way is of bytes the file no longer holds.
        m_hashing.cancel();
        m_recheck = true;
        return;
    }
    if (m_path.isEmpty())
        return;
    const Stamp now = stampOf(m_path);
    if (now.size < 0 || now == m_knownStamp)
        return;
    if (now.size != m_knownStamp.size)
        report(stateOf(m_path, 0));
    else if (now == m_hashedStamp)
        take(now, m_hashedDigest);
    else
        startHashing(now);
}

void DiskWatch::startHashing(const Stamp& stamp) {
    m_hashingStamp = stamp;
    m_hashingGeneration = m_generation;
    auto promise = std::make_shared<QPromise<QByteArray>>();
    m_hashing.setFuture(promise->future());
    promise->start();
    m_pool.start([promise, path = m_path] {
        // The hash yields the processor to the window (and to the pupil's programs).
        setpriority(PRIO_PROCESS, gettid(), 10);
        const QByteArray digest = hashFile(path, promise.get());
        if (!promise->isCanceled())
            promise->addResult(digest);
        promise->finish();
    });
}

void DiskWatch::hashed() {
    const QFuture<QByteArray> future = m_hashing.future();
    if (future.isFinished() && !future.isCanceled() && future.resultCount() > 0 &&
        m_hashingGeneration == m_generation) {
        m_hashedStamp = m_hashingStamp;
        m_hashedDigest = future.result();
        take(m_hashedStamp, m_hashedDigest);
    }
    if (m_recheck) {
        m_recheck = false;
        check();
    }
}

void DiskWatch::take(const Stamp& stamp, const QByteArray& digest) {
    if (digest.isEmpty())
        return;
    // Only its time changed (touched, or rewritten with the same bytes): the known bytes again.
    if (digest == m_known) {
        m_knownStamp = stamp;
        return;
    }
    report(digest);
}

void DiskWatch::report(const QByteArray& state) {
    if (state.isEmpty() || state == m_known || state == m_reported)
        return;
    m_reported = state;
    emit changed(m_path);
}

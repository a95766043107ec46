#include "editor/disk_watch.h"

#include "core/command_error.h"
#include "core/line_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

DiskWatch::DiskWatch(QObject* parent) : QObject(parent) {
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
    m_known = digest;
    const QFileInfo info(m_path);
    m_knownSize = info.isFile() ? info.size() : -1;
    m_knownTime = info.isFile() ? info.lastModified() : QDateTime();
    m_reported.clear();
}

QByteArray DiskWatch::digestOf(const QString& path) {
    // Only a regular file, opened without waiting: a link to a pipe or to /proc/kmsg would hold
    // the window for good.
    QFile file;
    try {
        if (!file.open(openRegularFile(path), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return {};
    } catch (const CommandError&) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

QByteArray DiskWatch::stateOf(const QString& path) const {
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (info.size() == m_knownSize && info.lastModified() == m_knownTime)
        return m_known;
    // Another size: changed, whatever the bytes (a swapped 4 GB file is not read to say so).
    if (info.size() != m_knownSize)
        return "size " + QByteArray::number(info.size()) + ' ' +
               QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    return digestOf(path);
}

bool DiskWatch::holds(const QString& path, const QByteArray& digest) const {
    return !m_path.isEmpty() && path == m_path && digest == m_known && stateOf(path) == m_known;
}

bool DiskWatch::changedOnDisk() const {
    if (m_path.isEmpty())
        return false;
    const QByteArray now = stateOf(m_path);
    return !now.isEmpty() && now != m_known;
}

void DiskWatch::check() {
    const QByteArray now = stateOf(m_path);
    if (now.isEmpty() || now == m_known || now == m_reported)
        return;
    m_reported = now;
    emit changed(m_path);
}

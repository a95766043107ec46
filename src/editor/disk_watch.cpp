#include "editor/disk_watch.h"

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
    m_reported.clear();
}

QByteArray DiskWatch::digestOf(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

bool DiskWatch::changedOnDisk() const {
    if (m_path.isEmpty())
        return false;
    const QByteArray now = digestOf(m_path);
    return !now.isEmpty() && now != m_known;
}

void DiskWatch::check() {
    const QByteArray now = digestOf(m_path);
    if (now.isEmpty() || now == m_known || now == m_reported)
        return;
    m_reported = now;
    emit changed(m_path);
}

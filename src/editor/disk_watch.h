#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Watches the file the editor's text belongs to for changes made by other programs (or a second
// IDE). It knows the file's bytes as last read or written by the editor, by their digest.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskWatch(QObject* parent = nullptr);

    // The file now holds what the editor read from it or wrote to it.
    void know(const QString& path, const QByteArray& digest);
    QString path() const { return m_path; }
    // Whether the file holds other bytes than the known ones (a missing file holds none).
    bool changedOnDisk() const;
    // Whether `path` is the watched file and holds exactly the bytes of `digest`, as known.
    bool holds(const QString& path, const QByteArray& digest) const;

    // The SHA-1 of a file's bytes; empty when it cannot be read.
    static QByteArray digestOf(const QString& path);

signals:
    // The file changed to bytes not seen before; reported once for each new content.
    void changed(const QString& path);

private:
    void check();
    // What the file holds now, cheaply where its size and time tell: the known digest when both
    // are as known, a mark of the new size when that changed, else the digest of its bytes.
    QByteArray stateOf(const QString& path) const;

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    QByteArray m_known;
    qint64 m_knownSize = -1;
    QDateTime m_knownTime;
    QByteArray m_reported;
};

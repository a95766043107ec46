#pragma once

#include <QByteArray>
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

    // The SHA-1 of a file's bytes; empty when it cannot be read.
    static QByteArray digestOf(const QString& path);

signals:
    // The file changed to bytes not seen before; reported once for each new content.
    void changed(const QString& path);

private:
    void check();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    QByteArray m_known;
    QByteArray m_reported;
};

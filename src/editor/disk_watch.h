#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

// Watches the file the editor's text belongs to for changes made by other programs (or a second
// IDE). It knows the file's bytes as last read or written by the editor, by their digest, and
// the file's size and time then. A change of size needs no read; a file of the known size with
// another time is hashed on a thread of its own, so that no file, however big, holds the window.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskWatch(QObject* parent = nullptr);
    ~DiskWatch() override;

    // The file now holds what the editor read from it or wrote to it; an empty digest: whatever
    // it holds now, known by its size and time only.
    void know(const QString& path, const QByteArray& digest);
    QString path() const { return m_path; }
    // Whether the file holds other bytes than the known ones (a missing file holds none). Told
    // by size and time, or by the background check's digest of the file as it is now; failing
    // both, at most `readLimit` bytes are read here, and a file that would take more counts as
    // changed.
    bool changedOnDisk(qint64 readLimit = 0) const;
    // Whether `path` is the watched file and holds exactly the bytes of `digest`, as known
    // (reading no more than the known bytes' size to tell).
    bool holds(const QString& path, const QByteArray& digest) const;
    // Whether the file's bytes are being hashed in the background now.
    bool checking() const { return m_hashing.isRunning(); }

    // The SHA-1 of a file's bytes; empty when it cannot be read.
    static QByteArray digestOf(const QString& path);

signals:
    // The file changed to bytes not seen before; reported once for each new content.
    void changed(const QString& path);

private:
    // What tells a file's versions apart without reading it.
    struct Stamp {
        qint64 size = -1;
        QDateTime time;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);

    void check();
    void startHashing(const Stamp& stamp);
    void hashed();
    // The file holds `digest` at `stamp`: the known bytes again, or a change to report.
    void take(const Stamp& stamp, const QByteArray& digest);
    void report(const QByteArray& state);
    // What the file holds now, cheaply where its size and time tell: the known digest when both
    // are as known, a mark of the new size when that changed, else the digest of its bytes, read
    // here only up to `readLimit` bytes (beyond, a mark that it is unread).
    QByteArray stateOf(const QString& path, qint64 readLimit) const;

    QThreadPool m_pool;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    QByteArray m_known;
    Stamp m_knownStamp;
    QByteArray m_reported;
    // The file's bytes hashed last, at the stamp they had (here or in the background).
    mutable Stamp m_hashedStamp;
    mutable QByteArray m_hashedDigest;
    // The background hash: of the file at this stamp, for the known bytes of this generation.
    QFutureWatcher<QByteArray> m_hashing;
    Stamp m_hashingStamp;
    quint64 m_generation = 0;
    quint64 m_hashingGeneration = 0;
    // A change came while the hash ran: the file is checked again once it ends.
    bool m_recheck = false;
};

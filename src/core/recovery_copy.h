#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLockFile;

// A copy of unsaved text kept in the user's data folder, so that a crash, a power cut or a
// killed IDE loses nothing: the text's bytes and the file they belong to (empty: none yet).
struct RecoveryCopy {
    QString file;
    QByteArray text;

    bool operator==(const RecoveryCopy&) const = default;
};

// A copy's bytes: the line "file=" + the percent-encoded path, then the text exactly.
QByteArray recoveryCopyBytes(const RecoveryCopy& copy);
std::optional<RecoveryCopy> recoveryCopyFromBytes(const QByteArray& bytes);

// $XDG_DATA_HOME/Vesk-mini/recovery (~/.local/share when unset).
QString recoveryFolder();

// The copy of one running IDE: a file of its own in the folder, with a lock file that says the
// IDE still runs (several IDEs may run at once). Dropping the slot keeps the copy on disk for
// the next start, as a crash would; remove() is the deliberate discard.
class RecoverySlot {
public:
    explicit RecoverySlot(const QString& folder);
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // CommandError when the copy cannot be written.
    void write(const RecoveryCopy& copy);
    void remove();
    QString path() const { return m_path; }
    bool exists() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Copies whose IDE no longer runs, oldest first, each locked for this IDE while it decides.
class OrphanedCopies {
public:
    explicit OrphanedCopies(const QString& folder);
    ~OrphanedCopies();
    QStringList paths() const;
    // Deletes a copy and its lock.
    void remove(const QString& path);

private:
    struct Entry;
    QList<std::shared_ptr<Entry>> m_entries;
};

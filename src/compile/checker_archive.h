#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

// A class-data archive of the checker's JVM: the compiler's classes as a JVM has loaded, checked
// and laid them out, kept in the user's cache folder so that the next checker maps them instead
// of doing that work again (its start costs about a third less). One archive per JDK and checker.
namespace checker_archive {

// The folder of the archives: the user's cache folder's "Vesk-mini".
QString folder();
// Makes `path` (mode 0700) when it is missing; true when it is a folder of this user's own that
// no one else may write. One too open is closed; a link, anything but a folder, or a folder of
// another user is refused: an archive there could be swapped under the checker.
bool makePrivateFolder(const QString& path);
// The major version of the JDK `java` belongs to, from its release file; 0 when unknown (a
// wrapper script, a JDK without the file).
int jdkVersion(const QString& java);
// The archive's file name for this java program and checker jar: another JDK, or the same one
// updated, or another checker, gets another name. It starts with archivePrefix(java).
QString fileName(const QString& java, const QString& checkerJar);
QString archivePrefix(const QString& java);
// Whether `path` is an archive file this user made: a regular file (no link), the user's own,
// private, starting like a JVM's archive of loaded classes. The JVM itself ignores an archive of
// another JDK or checker; this keeps out what is no archive at all.
bool isUsableArchive(const QString& path);
// Removes the unfinished archives in `dir` that makers left when their IDE was killed.
void removeStaleParts(const QString& dir);
// Archives from 13 on: the JVM writes the classes it loaded when it ends.
constexpr int FirstJdkVersion = 13;

} // namespace checker_archive

// Gives the checker's JVM its archive and makes the archive when there is none yet: in the
// background, by a checker of its own (at a lower priority) that checks one program and writes
// what it loaded as it ends. Nothing about the archive ever stops the checker: a missing, broken
// or foreign one only costs the time it would have saved.
class CheckerArchive : public QObject {
    Q_OBJECT
public:
    explicit CheckerArchive(QObject* parent = nullptr);
    ~CheckerArchive() override;

    // The options a checker of `java` (a located program) starts with: the archive when there is
    // a usable one. `found`, when given, tells whether there is.
    QStringList options(const QString& java, const QString& checkerJar, bool* found = nullptr);
    // Starts making the archive when `java` can and has none; the maker starts with `jvmOptions`
    // and checks `request` (one request of the checker's protocol).
    void makeIfMissing(const QString& java, const QString& checkerJar,
                       const QStringList& jvmOptions, const QByteArray& request);
    bool isMaking() const { return m_maker != nullptr; }
    // A maker that takes longer than this is stopped (a loaded machine takes seconds).
    static constexpr int MakerLimitSeconds = 300;

signals:
    // The maker ended; `path` is the new archive, empty when none was made.
    void finished(const QString& path);

private:
    void makerEnded(bool succeeded);

    QProcess* m_maker = nullptr;
    QTimer* m_limit;
    std::unique_ptr<QTemporaryDir> m_makerFolder;
    QString m_part;
    QString m_target;
    QString m_prefix;
    // Archives tried in this session: one that failed is not tried again until the next start.
    QSet<QString> m_tried;
};

#include "compile/checker_archive.h"

#include "core/user_folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace checker_archive {

namespace {

// The first bytes of an archive a JVM writes of the classes it loaded (a "dynamic" archive).
constexpr unsigned char kMagic[4] = {0xa8, 0xab, 0x0b, 0xf0};
const QString kSuffix = QStringLiteral(".jsa");
const QString kPartMark = QStringLiteral(".part-");

QByteArray fileStamp(const QString& path) {
    const QFileInfo info(path);
    return info.canonicalFilePath().toUtf8() + ' ' + QByteArray::number(info.size()) + ' ' +
           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

QString shortHash(const QByteArray& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16));
}

// The JDK folder of a java program: the one above its bin folder.
QString jdkHome(const QString& java) {
    return QFileInfo(QFileInfo(java).canonicalFilePath())
        .dir()
        .absoluteFilePath(QStringLiteral(".."));
}

} // namespace

void removeStaleParts(const QString& dir) {
    // Older than any maker may run: its IDE was killed while it wrote.
    const QDateTime stale =
        QDateTime::currentDateTime().addSecs(-2 * CheckerArchive::MakerLimitSeconds);
    for (const QFileInfo& info :
         QDir(dir).entryInfoList({QStringLiteral("checker-*") + kSuffix + kPartMark + u'*'},
                                 QDir::Files | QDir::System))
        if (info.lastModified() < stale)
            QFile::remove(info.absoluteFilePath());
}

QString folder() {
    return userCacheFolder();
}

bool makePrivateFolder(const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Opened without following a link, so that what is checked is what was named.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

int jdkVersion(const QString& java) {
    QFile release(jdkHome(java) + QStringLiteral("/release"));
    if (!QFileInfo(release).isFile() || !release.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression version(QStringLiteral("^JAVA_VERSION=\"(\\d+)(?:\\.(\\d+))?"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = version.match(QString::fromUtf8(release.read(64 * 1024)));
    if (!match.hasMatch())
        return 0;
    const int major = match.captured(1).toInt();
    // "1.8.0_392" is version 8.
    return major == 1 ? match.captured(2).toInt() : major;
}

QString archivePrefix(const QString& java) {
    return QStringLiteral("checker-") + shortHash(QFileInfo(java).canonicalFilePath().toUtf8()) +
           u'-';
}

QString fileName(const QString& java, const QString& checkerJar) {
    // An update of the JDK replaces its programs and its class image; a new checker, its jar.
    const QString home = jdkHome(java);
    const QByteArray stamp =
        fileStamp(java) + '\n' + fileStamp(home + QStringLiteral("/lib/modules")) + '\n' +
        fileStamp(home + QStringLiteral("/release")) + '\n' + fileStamp(checkerJar);
    return archivePrefix(java) + shortHash(stamp) + kSuffix;
}

bool isUsableArchive(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    unsigned char head[4] = {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 077) == 0 && ::read(fd, head, sizeof head) == sizeof head &&
                    std::equal(head, head + 4, kMagic);
    ::close(fd);
    return ok;
}

} // namespace checker_archive

using namespace checker_archive;

CheckerArchive::CheckerArchive(QObject* parent) : QObject(parent), m_limit(new QTimer(this)) {
    m_limit->setSingleShot(true);
    m_limit->setInterval(MakerLimitSeconds * 1000);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (m_maker)
            m_maker->kill();
    });
}

CheckerArchive::~CheckerArchive() {
    if (!m_maker)
        return;
    // The IDE does not wait for an archive: the maker goes, and its unfinished file with it.
    m_maker->disconnect(this);
    m_maker->kill();
    m_maker->waitForFinished(3000);
    delete m_maker;
    QFile::remove(m_part);
}

QStringList CheckerArchive::options(const QString& java, const QString& checkerJar, bool* found) {
    if (found)
        *found = false;
    if (jdkVersion(java) < FirstJdkVersion)
        return {};
    // A JVM says on its standard output why it cannot use an archive; that is where the checker
    // answers, so such words go to the error output instead.
    QStringList out{QStringLiteral("-Xlog:disable"), QStringLiteral("-Xlog:all=warning:stderr")};
    const QString dir = folder();
    if (!checker_archive::makePrivateFolder(dir))
        return out;
    removeStaleParts(dir);
    const QString path = dir + u'/' + fileName(java, checkerJar);
    if (isUsableArchive(path)) {
        out << QStringLiteral("-XX:SharedArchiveFile=") + path;
        if (found)
            *found = true;
    }
    return out;
}

void CheckerArchive::makeIfMissing(const QString& java, const QString& checkerJar,
                                   const QStringList& jvmOptions, const QByteArray& request) {
    if (m_maker || jdkVersion(java) < FirstJdkVersion)
        return;
    const QString dir = folder();
    const QString target = dir + u'/' + fileName(java, checkerJar);
    if (m_tried.contains(target) || !checker_archive::makePrivateFolder(dir) ||
        isUsableArchive(target))
        return;
    m_tried.insert(target);
    // Its private folder lies beside the archives, in the folder just found to be the user's own.
    m_makerFolder = std::make_unique<QTemporaryDir>(dir + QStringLiteral("/vesk-check-XXXXXX"));
    if (!m_makerFolder->isValid()) {
        m_makerFolder.reset();
        return;
    }
    m_target = target;
    m_prefix = archivePrefix(java);
    // The JVM writes the archive where it is told; the IDE moves it into place once it is whole,
    // so that no checker ever maps half an archive.
    m_part = target + kPartMark + QString::number(QCoreApplication::applicationPid());
    QFile::remove(m_part);
    m_maker = new QProcess(this);
    m_maker->setProgram(java);
    m_maker->setArguments(jvmOptions +
                          QStringList{QStringLiteral("-Xlog:disable"),
                                      QStringLiteral("-Xlog:all=warning:stderr"),
                                      QStringLiteral("-XX:ArchiveClassesAtExit=") + m_part,
                                      QStringLiteral("-jar"), checkerJar, m_makerFolder->path()});
    m_maker->setStandardErrorFile(QProcess::nullDevice());
    // Below the pupil's own work: the archive only pays off at the next start.
    m_maker->setChildProcessModifier([] {
        if (::nice(10) == -1) {
            // Left at the IDE's priority: only slower for the pupil, never wrong.
        }
    });
    connect(m_maker, &QProcess::readyReadStandardOutput, this, [this] {
        // Its one check answered: the end of its input ends it, and it writes the archive.
        while (m_maker->canReadLine())
            if (m_maker->readLine().startsWith("END "))
                m_maker->closeWriteChannel();
    });
    connect(m_maker, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        makerEnded(status == QProcess::NormalExit && code == 0);
    });
    connect(m_maker, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            makerEnded(false);
    });
    m_maker->start(QIODevice::ReadWrite);
    m_maker->write(request);
    m_limit->start();
}

void CheckerArchive::makerEnded(bool succeeded) {
    m_limit->stop();
    m_maker->deleteLater();
    m_maker = nullptr;
    m_makerFolder.reset();
    const QByteArray part = QFile::encodeName(m_part);
    // The JVM leaves it readable by everyone; it is the user's alone.
    succeeded = succeeded && ::chmod(part.constData(), 0600) == 0 && isUsableArchive(m_part) &&
                ::rename(part.constData(), QFile::encodeName(m_target).constData()) == 0;
    if (!succeeded) {
        QFile::remove(m_part);
        emit finished(QString());
        return;
    }
    // This JDK's older archives (before an update, of an older checker) are of no more use.
    const QString dir = QFileInfo(m_target).absolutePath();
    for (const QString& name :
         QDir(dir).entryList({m_prefix + u'*' + kSuffix}, QDir::Files | QDir::System))
        if (name != QFileInfo(m_target).fileName())
            QFile::remove(dir + u'/' + name);
    emit finished(m_target);
}

#include "core/line_file.h"

#include "core/command_error.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

QString cannotWriteText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1»: нет такой папки или нет права на запись.")
        .arg(path);
}

QString cutShortText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1» до конца (возможно, диск заполнен); "
                          "прежнее содержимое файла сохранено.")
        .arg(path);
}

QString notRegularWriteText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1»: это не обычный файл, а устройство, "
                          "канал или сокет; в такой файл Vesk-mini не пишет.")
        .arg(path);
}

QString linkNotReplacedText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1»: на его месте стоит символьная ссылка, а "
                          "заменить её нельзя (нет права на запись в папку). По ссылке Vesk-mini "
                          "не пишет.")
        .arg(path);
}

QString noCopyText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1»: не удаётся сохранить копию его прежнего "
                          "содержимого (нет права на чтение или негде её сохранить); файл не "
                          "изменён.")
        .arg(path);
}

QString keptInCopyText(const QString& path, const QString& copy) {
    return QStringLiteral("Не удаётся записать файл «%1» до конца, и прежнее содержимое не удаётся "
                          "вернуть на место; оно сохранено в файле «%2».")
        .arg(path, copy);
}

QString tooBigText(const QString& path, qint64 limit) {
    return QStringLiteral("Файл «%1» не прочитан: он больше %2 МБ.")
        .arg(path)
        .arg(limit / (1024 * 1024));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // close() reports a write-back error some file systems only notice then.
    bool close() {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

bool writeAllAt(int fd, const QByteArray& bytes, off_t offset) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Up to `limit` bytes from the start; false on a read error.
bool readUpTo(int fd, qint64 limit, QByteArray& out) {
    out.clear();
    out.reserve(qsizetype(qMin<qint64>(limit, 1 << 20)));
    char buffer[1 << 16];
    while (out.size() < limit) {
        const ssize_t n =
            ::read(fd, buffer, size_t(qMin<qint64>(sizeof buffer, limit - out.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    return true;
}

// Whether the file behind `fd` holds exactly `bytes`, read back piece by piece.
bool holdsExactly(int fd, const QByteArray& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != off_t(bytes.size()))
        return false;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::pread(fd, piece.data(), size_t(qMin(piece.size(), bytes.size() - done)), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || memcmp(piece.constData(), bytes.constData() + done, size_t(n)) != 0)
            return false;
        done += n;
    }
    return true;
}

// The saver's working files beside a file `name`: the new content before it takes the name
// (`.<name>.<tag>`) and the copy of the old content while the file is written in place
// (`.<name>.копия-<tag>`), the tag being seven random characters of [0-9a-z]. The name is cut so
// that one near the length limit still leaves room for the rest.
QByteArray workingPrefix(const QByteArray& name) {
    return ('.' + name).left(180);
}
constexpr char kNewContentMark[] = ".";
constexpr char kOldCopyMark[] = ".копия-";
constexpr qsizetype kTagLength = 7;

bool isWorkingFileOf(const QByteArray& entry, const QByteArray& prefix) {
    if (!entry.startsWith(prefix))
        return false;
    QByteArray rest = entry.mid(prefix.size());
    if (rest.startsWith(kOldCopyMark))
        rest = rest.mid(qsizetype(sizeof kOldCopyMark) - 1);
    else if (rest.startsWith(kNewContentMark))
        rest = rest.mid(qsizetype(sizeof kNewContentMark) - 1);
    else
        return false;
    if (rest.size() != kTagLength)
        return false;
    for (const char c : rest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// A new file in `folder` with a name no one else has (O_EXCL, so no planted link is followed):
// `prefix`, `mark`, then a random tag. Returns its descriptor, -1 when none can be made.
int createUnique(const QByteArray& folder, const QByteArray& prefix, const char* mark, mode_t mode,
                 QByteArray& created) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QByteArray tag = QByteArray::number(QRandomGenerator::global()->generate(), 36)
                                   .rightJustified(kTagLength, '0');
        const QByteArray path = (folder == "/" ? QByteArray() : folder) + '/' + prefix + mark + tag;
        const int fd =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = path;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Locks a working file for as long as `holder` (a second descriptor of it) stays open, so that
// another save's clean-up leaves it alone; the lock ends with the saver, even a killed one. A
// file system without locks simply has none, and its working files are never cleaned up.
void holdWhileWorking(int fd, Descriptor& holder) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        holder.reset(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

// Removes the working files that saves of `file` killed half-way left beside it. Only what is
// unmistakably such a file goes: its exact name, a regular file (never a link) of the saver's
// own with no other name, that no live saver holds locked.
void removeLeftovers(const QByteArray& file) {
    const QByteArray prefix = workingPrefix(nameOf(file));
    Descriptor folder(::open(folderOf(file).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return;
    Descriptor forListing(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
    DIR* listing = forListing.get() < 0 ? nullptr : ::fdopendir(forListing.get());
    if (!listing)
        return;
    forListing.release(); // closedir closes it
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(listing))
        if (isWorkingFileOf(entry->d_name, prefix))
            names << entry->d_name;
    ::closedir(listing);
    for (const QByteArray& name : names) {
        struct stat named {};
        if (::fstatat(folder.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() || named.st_nlink != 1)
            continue;
        Descriptor fd(::openat(folder.get(), name.constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(folder.get(), name.constData(), 0);
    }
}

// The file a chain of symbolic links ends in; it need not exist. The path itself when it is no
// link.
QByteArray linkTargetOf(QByteArray path, const QString& shownPath) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        if (n <= 0)
            throw CommandError(cannotWriteText(shownPath));
        const QByteArray next(target, n);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    throw CommandError(cannotWriteText(shownPath));
}

// Whether putting a new file in the old one's place keeps everything about it: the saver owns
// it, no other name links to it, it carries no ACL or extended attribute (which a new file would
// lack) and its folder takes a new name.
bool renameKeepsEverything(const QByteArray& file, const struct stat& st) {
    if (st.st_uid != ::geteuid() || st.st_nlink != 1)
        return false;
    const ssize_t attributes = ::llistxattr(file.constData(), nullptr, 0);
    if (attributes != 0 && !(attributes < 0 && errno == ENOTSUP))
        return false;
    return ::access(folderOf(file).constData(), W_OK | X_OK) == 0;
}

enum class Replaced { Done, GroupNotKept };

// Writes a new file beside `file` and renames it into its place. `old` is the file standing
// there whose mode and group the new one takes (none for a new file or a program, which get
// `newMode` less the umask); when its group cannot be given to the new file, nothing is replaced.
Replaced replaceWithNewFile(const QByteArray& file, const QByteArray& bytes, const struct stat* old,
                            const QString& shownPath, mode_t newMode = 0666) {
    QByteArray temporary;
    Descriptor fd(createUnique(folderOf(file), workingPrefix(nameOf(file)), kNewContentMark,
                               old ? 0600 : newMode, temporary));
    if (fd.get() < 0)
        throw CommandError(cannotWriteText(shownPath));
    Descriptor holder;
    holdWhileWorking(fd.get(), holder);
    const auto giveUp = [&temporary, &fd] {
        fd.reset();
        ::unlink(temporary.constData());
    };
    if (!writeAllAt(fd.get(), bytes, 0)) {
        giveUp();
        throw CommandError(cutShortText(shownPath));
    }
    if (old) {
        struct stat made {};
        if (::fstat(fd.get(), &made) == 0 && made.st_gid != old->st_gid &&
            ::fchown(fd.get(), uid_t(-1), old->st_gid) != 0) {
            giveUp();
            return Replaced::GroupNotKept;
        }
        // After the group: changing it may clear the set-group-ID bit.
        ::fchmod(fd.get(), old->st_mode & 07777);
    }
    if (::fsync(fd.get()) != 0 || !fd.close()) {
        giveUp();
        throw CommandError(cutShortText(shownPath));
    }
    if (::rename(temporary.constData(), file.constData()) != 0) {
        ::unlink(temporary.constData());
        throw CommandError(cannotWriteText(shownPath));
    }
    return Replaced::Done;
}

// A copy of a file's old content, beside it when its folder takes one, else in the temporary
// folder; private to the saver, and locked through `holder` while it is needed. Empty when no
// copy could be made anywhere.
QByteArray keepCopy(const QByteArray& file, const QByteArray& old, Descriptor& holder) {
    QList<QByteArray> folders;
    if (::access(folderOf(file).constData(), W_OK | X_OK) == 0)
        folders << folderOf(file);
    folders << QFile::encodeName(QDir::tempPath());
    for (const QByteArray& folder : folders) {
        QByteArray copy;
        Descriptor fd(createUnique(folder, workingPrefix(nameOf(file)), kOldCopyMark, 0600, copy));
        if (fd.get() < 0)
            continue;
        holdWhileWorking(fd.get(), holder);
        if (writeAllAt(fd.get(), old, 0) && ::fsync(fd.get()) == 0 && fd.close())
            return copy;
        fd.reset();
        holder.reset();
        ::unlink(copy.constData());
    }
    return {};
}

// The copy of the old content kept for the user after a failed save: given a name without the
// leading dot, which shows it and keeps it out of a later save's clean-up. Returns where it is.
QByteArray keepForTheUser(const QByteArray& copy) {
    const QByteArray shown = folderOf(copy) + '/' + nameOf(copy).mid(1);
    // link() never replaces a file that has the name already.
    if (::link(copy.constData(), shown.constData()) != 0)
        return copy;
    ::unlink(copy.constData());
    return shown;
}

// Writes the new content into the file itself, so that it stays the same file (owner, group,
// links, ACL, attributes). A copy of the old content is kept meanwhile; a failed write puts the
// old content back.
void writeInPlace(const QByteArray& file, const QByteArray& bytes, const struct stat& checked,
                  const QString& shownPath) {
    Descriptor fd(::open(file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // Writable but not readable: the old content cannot be kept, so it is not risked.
        if (errno == EACCES && ::access(file.constData(), W_OK) == 0)
            throw CommandError(noCopyText(shownPath));
        throw CommandError(cannotWriteText(shownPath));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != checked.st_ino ||
        st.st_dev != checked.st_dev)
        throw CommandError(cannotWriteText(shownPath));
    QByteArray old;
    if (!readUpTo(fd.get(), std::numeric_limits<qint64>::max(), old))
        throw CommandError(noCopyText(shownPath));
    Descriptor holder;
    const QByteArray copy = keepCopy(file, old, holder);
    if (copy.isEmpty())
        throw CommandError(noCopyText(shownPath));
    // Written over the old bytes before the file is shortened, so that a full disk can only
    // stop it where the old content had its room, and that room takes the old content back.
    const bool written = writeAllAt(fd.get(), bytes, 0) &&
                         ::ftruncate(fd.get(), off_t(bytes.size())) == 0 &&
                         ::fsync(fd.get()) == 0 && holdsExactly(fd.get(), bytes);
    if (written) {
        ::unlink(copy.constData());
        return;
    }
    const bool restored = writeAllAt(fd.get(), old, 0) &&
                          ::ftruncate(fd.get(), off_t(old.size())) == 0 && ::fsync(fd.get()) == 0 &&
                          holdsExactly(fd.get(), old);
    if (!restored)
        throw CommandError(keptInCopyText(shownPath, QFile::decodeName(keepForTheUser(copy))));
    ::unlink(copy.constData());
    throw CommandError(cutShortText(shownPath));
}

} // namespace

QString cannotOpenText(const QString& path) {
    return QStringLiteral("Не удаётся открыть файл «%1»: его нет или нет права на чтение.")
        .arg(path);
}

QString cannotReadText(const QString& path) {
    return QStringLiteral("Не удаётся прочитать файл «%1».").arg(path);
}

QString folderNotFileText(const QString& path) {
    return QStringLiteral("Не удаётся открыть файл «%1»: это папка, а не файл.").arg(path);
}

QString notRegularFileText(const QString& path) {
    return QStringLiteral("Не удаётся открыть файл «%1»: это не обычный файл, а устройство, канал "
                          "или сокет.")
        .arg(path);
}

QList<QByteArray> splitLineBytes(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << bytes.mid(start);
    return lines;
}

QStringList splitLines(const QByteArray& bytes) {
    QStringList lines;
    for (const QByteArray& line : splitLineBytes(bytes))
        lines << QString::fromUtf8(line);
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

QByteArray joinLineBytes(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

QByteArray normalizeLineEnds(const QByteArray& bytes) {
    bool crEnded = false;
    return normalizeLineEnds(bytes, crEnded);
}

QByteArray normalizeLineEnds(const QByteArray& slice, bool& crEnded) {
    const qsizetype n = slice.size();
    qsizetype i = crEnded && n > 0 && slice[0] == '\n' ? 1 : 0;
    if (n > 0)
        crEnded = false;
    if (!slice.contains('\r'))
        return i == 0 ? slice : slice.mid(i);
    QByteArray out;
    out.reserve(n);
    for (; i < n; ++i) {
        if (slice[i] != '\r') {
            out += slice[i];
            continue;
        }
        out += '\n';
        if (i + 1 == n)
            crEnded = true;
        else if (slice[i + 1] == '\n')
            ++i;
    }
    return out;
}

int openRegularFile(const QString& path) {
    if (path.isEmpty())
        throw CommandError(cannotOpenText(path));
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        throw CommandError(cannotOpenText(path));
    if (S_ISDIR(st.st_mode))
        throw CommandError(folderNotFileText(path));
    if (!S_ISREG(st.st_mode))
        throw CommandError(notRegularFileText(path));
    // Left non-blocking: a regular file reads the same, while a kernel file that waits for
    // data (/proc/kmsg) fails at once instead of holding the IDE for good.
    return fd.release();
}

FileStart readFileStart(const QString& path, qint64 limit) {
    Descriptor fd(openRegularFile(path));
    struct stat st {};
    ::fstat(fd.get(), &st);
    FileStart start;
    if (!readUpTo(fd.get(), limit, start.bytes))
        throw CommandError(cannotReadText(path));
    start.size = qMax<qint64>(st.st_size, start.bytes.size());
    return start;
}

QByteArray readFileBytes(const QString& path, qint64 limit) {
    // One byte more than allowed tells a file that grew past the limit while being read.
    FileStart start = readFileStart(path, limit + 1);
    if (start.size > limit)
        throw CommandError(tooBigText(path, limit));
    return std::move(start.bytes);
}

QStringList readLineFile(const QString& path) {
    return splitLines(readFileBytes(path));
}

namespace {

// Writes `bytes` to `path` and returns the file that was written (the end of a followed link).
QByteArray writeAndTell(const QString& path, const QByteArray& bytes, WriteTarget target) {
    if (path.isEmpty())
        throw CommandError(cannotWriteText(path));
    QByteArray file = QFile::encodeName(path);
    if (target == WriteTarget::Private) {
        replaceWithNewFile(file, bytes, nullptr, path, 0600);
        return file;
    }
    struct stat st {};
    if (::lstat(file.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (target != WriteTarget::Document) {
            try {
                replaceWithNewFile(file, bytes, nullptr, path);
            } catch (const CommandError&) {
                throw CommandError(linkNotReplacedText(path));
            }
            return file;
        }
        file = linkTargetOf(file, path);
    }
    if (::lstat(file.constData(), &st) != 0) {
        if (errno != ENOENT)
            throw CommandError(cannotWriteText(path));
        replaceWithNewFile(file, bytes, nullptr, path);
        return file;
    }
    if (S_ISDIR(st.st_mode))
        throw CommandError(cannotWriteText(path));
    if (!S_ISREG(st.st_mode))
        throw CommandError(notRegularWriteText(path));
    // Replaced, not written: what the old file allowed does not matter.
    if (target == WriteTarget::GeneratedProgram) {
        replaceWithNewFile(file, bytes, nullptr, path);
        return file;
    }
    // A file without any write bit is refused even where the user could override it (root).
    if (!(st.st_mode & 0222) || ::access(file.constData(), W_OK) != 0)
        throw CommandError(cannotWriteText(path));
    if (renameKeepsEverything(file, st) &&
        replaceWithNewFile(file, bytes, &st, path) == Replaced::Done)
        return file;
    writeInPlace(file, bytes, st, path);
    return file;
}

} // namespace

void writeFileSafely(const QString& path, const QByteArray& bytes, WriteTarget target) {
    const QByteArray written = writeAndTell(path, bytes, target);
    // Only now: until the new content is whole, a leftover copy may be the only old content.
    removeLeftovers(written);
}

void writeLineFile(const QString& path, const QStringList& lines, WriteTarget target) {
    writeFileSafely(path, joinLines(lines), target);
}

void requireOneLine(const QString& value, const QString& fileName) {
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw CommandError(
            QStringLiteral("Не удаётся записать файл «%1»: в «%2» есть перевод строки.")
                .arg(fileName, value));
}

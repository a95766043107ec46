#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files as lists of lines: "\n", "\r\n" and "\r" all end a line, and a line break at the
// very end adds no empty line ("" is no lines, "\n" one empty line, "a\n" the line "a").
QStringList splitLines(const QByteArray& bytes);
QList<QByteArray> splitLineBytes(const QByteArray& bytes);

// Every line followed by "\n".
QByteArray joinLines(const QStringList& lines);
QByteArray joinLineBytes(const QList<QByteArray>& lines);

// "\r\n" and lone "\r" become "\n"; returns the input unchanged (no copy) when it has no "\r".
QByteArray normalizeLineEnds(const QByteArray& bytes);
// The same for one slice of a text read in pieces: crEnded tells whether the slice before ended
// in "\r" and is set for the next one, so that a "\r\n" split between two slices counts once.
QByteArray normalizeLineEnds(const QByteArray& slice, bool& crEnded);

// The error texts of a file that cannot be opened or read to its end, is a folder or is no
// regular file.
QString cannotOpenText(const QString& path);
QString cannotReadText(const QString& path);
QString folderNotFileText(const QString& path);
QString notRegularFileText(const QString& path);

// The most a settings file or word list may hold; a bigger one is refused rather than cut, so
// that saving it again cannot lose its end.
constexpr qint64 kLineFileLimit = 16 * 1024 * 1024;

// Opens a regular file for reading and returns its descriptor. A FIFO, a device or a folder is
// refused (CommandError) without waiting for a writer: reading one would block or never end.
int openRegularFile(const QString& path);

// The first bytes of a regular file, at most `limit`, and the file's whole size.
struct FileStart {
    QByteArray bytes;
    qint64 size = 0;
};
FileStart readFileStart(const QString& path, qint64 limit);

// Reads a whole regular file of at most `limit` bytes; throws CommandError when it cannot.
QByteArray readFileBytes(const QString& path, qint64 limit = kLineFileLimit);
QStringList readLineFile(const QString& path);

// What a write does with the file or link that already stands at its path.
enum class WriteTarget {
    // The user's own file: a symbolic link is followed, and the file keeps what makes it itself
    // (owner, group, mode, hard links, ACL and extended attributes).
    Document,
    // A file the IDE generates: a symbolic link standing at its place is replaced, never
    // followed, so that a planted link cannot turn the write into one of another file;
    // otherwise as a document.
    Generated,
    // A generated file that is then run (a script, a launcher): always a new file of the
    // saver's own in place of whatever stood there, so no other user keeps a hand on it.
    GeneratedProgram,
    // A file the IDE keeps for the user alone (settings in the user's folder, recovery copies):
    // always a new file of the saver's own, readable and writable by the saver alone, in place
    // of whatever stood there.
    Private,
};

// Replaces a file's content without ever leaving it cut short. The new bytes go to a temporary
// file beside it, which takes its place, when that keeps everything about the file (the saver
// owns it, it has one link, no ACL or extended attributes, the folder is writable). Otherwise
// the file is written in place after a copy of its old content, which puts the old content back
// should the write fail and is removed once the new content is on disk and checked.
// A read-only file, a device, FIFO or socket is refused. Throws CommandError on any failure,
// with the old file intact. Once the new content is in place, the hidden working files that
// earlier saves of the same file left beside it when they were killed half-way are removed.
void writeFileSafely(const QString& path, const QByteArray& bytes,
                     WriteTarget target = WriteTarget::Document);
void writeLineFile(const QString& path, const QStringList& lines,
                   WriteTarget target = WriteTarget::Document);

// Refuses a value that would spread over several lines of a line file (a manifest, init.ini),
// where its second part would be read as a value of its own, such as a java option.
void requireOneLine(const QString& value, const QString& fileName);

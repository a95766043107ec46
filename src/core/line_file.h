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

// "\r\n" and lone "\r" become "\n"; returns the input unchanged (no copy) when it has no "\r".
QByteArray normalizeLineEnds(const QByteArray& bytes);
// The same for one slice of a text read in pieces: crEnded tells whether the slice before ended
// in "\r" and is set for the next one, so that a "\r\n" split between two slices counts once.
QByteArray normalizeLineEnds(const QByteArray& slice, bool& crEnded);

// The error texts of a file that cannot be opened or read to its end.
QString cannotOpenText(const QString& path);
QString cannotReadText(const QString& path);

// Reads a whole file; throws CommandError when it cannot be read.
QByteArray readFileBytes(const QString& path);
QStringList readLineFile(const QString& path);

// Replaces a file's content without ever leaving it truncated: the bytes go to a temporary file
// beside it, which then takes its place with the old file's permissions. A read-only file is
// refused. Throws CommandError on any failure, with the old file intact.
void writeFileSafely(const QString& path, const QByteArray& bytes);
void writeLineFile(const QString& path, const QStringList& lines);

// Refuses a value that would spread over several lines of a line file (a manifest, init.ini),
// where its second part would be read as a value of its own, such as a java option.
void requireOneLine(const QString& value, const QString& fileName);

#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// A file's bytes, or "<missing>" when it cannot be read (so a comparison shows why).
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes a fixture file as raw bytes.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file's text, or an empty text when it cannot be read.
inline QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The folder of the JDK whose javac is on the PATH.
inline QString realJdk() {
    const QString javac =
        QFileInfo(QStandardPaths::findExecutable(QStringLiteral("javac"))).canonicalFilePath();
    return QFileInfo(javac).dir().absolutePath().chopped(4);
}

// Every file and folder under `folder` (its path below it, size and permissions), sorted, so
// that a new, changed or half-written file shows in a comparison.
inline QStringList treeListing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << info.filePath().mid(folder.size()) + u' ' +
                       QString::number(info.isDir() ? -1 : info.size()) + u' ' +
                       QString::number(int(info.permissions()), 16);
    }
    entries.sort();
    return entries;
}

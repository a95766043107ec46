#include "core/line_file.h"

#include "core/command_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QString cutShortText(const QString& path) {
    return QStringLiteral("Не удаётся записать файл «%1» до конца (возможно, диск заполнен); "
                          "прежнее содержимое файла сохранено.")
        .arg(path);
}
} // namespace

QString cannotOpenText(const QString& path) {
    return QStringLiteral("Не удаётся открыть файл «%1»: его нет или нет права на чтение.")
        .arg(path);
}

QString cannotReadText(const QString& path) {
    return QStringLiteral("Не удаётся прочитать файл «%1».").arg(path);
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

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw CommandError(cannotOpenText(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CommandError(cannotReadText(path));
    return bytes;
}

QStringList readLineFile(const QString& path) {
    return splitLines(readFileBytes(path));
}

void writeFileSafely(const QString& path, const QByteArray& bytes) {
    const QString failure =
        QStringLiteral("Не удаётся записать файл «%1»: нет такой папки или нет права на запись.")
            .arg(path);
    if (path.isEmpty())
        throw CommandError(failure);
    QFileInfo info(path);
    // A file without any write bit is refused even where the user could override it (root).
    const auto writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (info.isDir() || !info.isWritable() || !(info.permissions() & writeBits)))
        throw CommandError(failure);
    QSaveFile file(path);
    // A folder we may not create files in would otherwise make QSaveFile write in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw CommandError(failure);
    // A small text sits in the write buffer until commit(), which does not notice a failing
    // flush (full disk, file-size limit) and would put a truncated file in place: flush here.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        throw CommandError(cutShortText(path));
    }
    if (!file.commit())
        throw CommandError(cutShortText(path));
}

void writeLineFile(const QString& path, const QStringList& lines) {
    writeFileSafely(path, joinLines(lines));
}

void requireOneLine(const QString& value, const QString& fileName) {
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw CommandError(
            QStringLiteral("Не удаётся записать файл «%1»: в «%2» есть перевод строки.")
                .arg(fileName, value));
}

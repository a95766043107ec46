#include "core/heavy_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The longest line's length in bytes, read in blocks so that a large file costs no memory.
qint64 longestLine(QFile& file) {
    qint64 longest = 0;
    qint64 current = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got <= 0)
            break;
        const char* at = block.constData();
        const char* end = at + got;
        while (at < end) {
            const char* lineEnd = std::find(at, end, '\n');
            current += lineEnd - at;
            if (lineEnd == end)
                break;
            longest = std::max(longest, current);
            current = 0;
            at = lineEnd + 1;
        }
    }
    return std::max(longest, current);
}

QString grouped(qint64 number) {
    return QLocale(QLocale::Russian).toString(number);
}

} // namespace

QString heavyFileQuestion(const QString& path) {
    // Only a regular file: opening a FIFO would wait for a writer.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (info.size() >= kHeavyFileBytes)
        return QStringLiteral("Файл «%1» очень большой: %2 МБ. Редактор будет открывать его "
                              "долго и займёт много памяти. Открыть его?")
            .arg(name, grouped(info.size() / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const qint64 longest = longestLine(file);
    if (longest < kHeavyLineBytes)
        return {};
    return QStringLiteral("В файле «%1» есть строка длиной %2 байт: наверное, это не программа, "
                          "а данные или сжатый текст. С такой строкой редактор отвечает на каждую "
                          "клавишу очень медленно. Открыть его?")
        .arg(name, grouped(longest));
}

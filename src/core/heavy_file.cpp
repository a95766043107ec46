#include "core/heavy_file.h"

#include "core/command_error.h"
#include "core/line_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The longest line's length in bytes, read in blocks so that a large file costs no memory.
// At most `size` bytes: a file that grows meanwhile never makes the scan endless.
qint64 longestLine(QFile& file, qint64 size) {
    qint64 longest = 0;
    qint64 current = 0;
    // No larger than the file: a start file of a few lines is checked before the window shows.
    QByteArray block(std::min<qint64>(1 << 20, std::max<qint64>(size, 1)), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        const qint64 got = file.read(block.data(), std::min<qint64>(block.size(), left));
        if (got <= 0)
            break;
        left -= got;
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
    // Without waiting: a kernel file such as /proc/kmsg counts as regular but blocks on reading.
    QFile file;
    try {
        if (info.size() == 0 ||
            !file.open(openRegularFile(path), QIODevice::ReadOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle))
            return {};
    } catch (const CommandError&) {
        return {};
    }
    const qint64 longest = longestLine(file, info.size());
    if (longest < kHeavyLineBytes)
        return {};
    return QStringLiteral("В файле «%1» есть строка длиной %2 байт: наверное, это не программа, "
                          "а данные или сжатый текст. Эта строка слишком длинная, чтобы редактор "
                          "успевал отвечать: открытие файла и каждая нажатая клавиша могут занять "
                          "до нескольких секунд. Открыть его?")
        .arg(name, grouped(longest));
}

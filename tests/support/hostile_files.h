#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// A literal with its NUL bytes kept.
template <qsizetype N> QByteArray withNuls(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// Damaged contents for settings and data files: what a broken disk, a wrong editor or a
// mischievous pupil can leave behind. Each kind is named for the test row.
inline QList<QPair<const char*, QByteArray>> hostileContents() {
    QByteArray random(64 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(4711);
    for (char& c : random)
        c = char(generator.bounded(256));
    return {
        {"random bytes", random},
        {"NUL bytes", withNuls("/opt/j\0dk\n\0\nxterm\0-e\n\0\0\0\n")},
        {"invalid UTF-8", QByteArray("\xff\xfe\n\xc0\x80\n\xed\xa0\x80/jdk\n\xe2\x82\ntrue\xe2\n")},
        {"10 MB line", QByteArray(10 * 1024 * 1024, 'x') + "\nsecond\n"},
        {"no final line break", QByteArray("first\nsecond")},
        {"only CRs", QByteArray("\r\r\r")},
        {"empty file", QByteArray()},
    };
}

// The lines any reader of these files must see, worked out independently of the IDE's reader:
// CR LF and lone CR become LF, a final LF adds no line, invalid UTF-8 becomes U+FFFD.
inline QStringList expectedLines(QByteArray bytes) {
    if (bytes.isEmpty())
        return {};
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines << QString::fromUtf8(line);
    return lines;
}

// Where two long lists part, short enough for a test message.
inline QByteArray firstDifference(const QStringList& actual, const QStringList& expected) {
    if (actual.size() != expected.size())
        return "sizes " + QByteArray::number(actual.size()) + " and " +
               QByteArray::number(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return "line " + QByteArray::number(i + 1) + ": \"" + actual[i].left(80).toUtf8() +
                   "\" (" + QByteArray::number(actual[i].size()) + " characters), expected \"" +
                   expected[i].left(80).toUtf8() + "\" (" + QByteArray::number(expected[i].size()) +
                   ")";
    return "equal";
}

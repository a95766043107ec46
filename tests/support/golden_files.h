#pragma once

#include "support/test_files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

// Texts a command must produce byte for byte, kept once under tests/data/ so that a test never
// holds a second copy of a text the source already holds.
inline QString goldenPath(const QString& relativePath) {
    return QStringLiteral(VESK_SOURCE_DIR "/tests/data/") + relativePath;
}

inline QByteArray goldenBytes(const QString& relativePath) {
    return readBytes(goldenPath(relativePath));
}

// Where two texts part, line by line, short enough for a test message.
inline QByteArray firstDifferentLine(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray left = a.value(i, "<no line>");
        const QByteArray right = e.value(i, "<no line>");
        if (left != right)
            return "line " + QByteArray::number(i + 1) + ": \"" + left.left(100) +
                   "\", expected \"" + right.left(100) + "\"";
    }
    return "equal";
}

// Fails unless `actual` equals the golden file byte for byte.
#define VESK_COMPARE_GOLDEN(actual, relativePath)                                                  \
    do {                                                                                           \
        const QByteArray expected_ = goldenBytes(relativePath);                                    \
        QVERIFY2(expected_ != "<missing>",                                                         \
                 qPrintable(QStringLiteral("no golden file ") + goldenPath(relativePath)));        \
        const QByteArray actual_ = (actual);                                                       \
        QVERIFY2(actual_ == expected_,                                                             \
                 (QByteArray("differs from ") + goldenPath(relativePath).toUtf8() + ", " +         \
                  firstDifferentLine(actual_, expected_))                                          \
                     .constData());                                                                \
    } while (false)

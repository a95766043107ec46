#include "editor/cp1251.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class Cp1251Test : public QObject {
    Q_OBJECT
private slots:
    // Guards against a wrong entry anywhere in the code page: every byte is compared with the
    // system's own decoder.
    void wholeRangeMatchesIconv() {
        if (QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty())
            QSKIP("iconv is not installed");
        QByteArray input;
        for (int b = 0; b < 256; ++b)
            if (b != 0x98) // unassigned; iconv refuses it
                input += char(b);
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1251"),
                                              QStringLiteral("-t"), QStringLiteral("UTF-8")});
        QVERIFY(iconv.waitForStarted());
        iconv.write(input);
        iconv.closeWriteChannel();
        QVERIFY(iconv.waitForFinished());
        QCOMPARE(iconv.exitCode(), 0);
        const QByteArray expected = iconv.readAllStandardOutput();
        QCOMPARE(cp1251ToUtf8(input), expected);
    }

    void conversion_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Привет") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QByteArray("Привет");
        // Text that is UTF-8 already turns into two wrong characters per letter.
        QTest::newRow("twice") << QByteArray("Привет") << QByteArray("РџСЂРёРІРµС‚");
        QTest::newRow("unassigned 0x98") << QByteArray("\x98") << QByteArray("\xC2\x98");
        QTest::newRow("ASCII and control bytes")
            << QByteArray("a\tb\r\n\x7F", 6) << QByteArray("a\tb\r\n\x7F", 6);
        QTest::newRow("NUL byte") << QByteArray("\x00\xC0", 2) << QByteArray("\x00\xD0\x90", 3);
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    // Guards the example of the converted word and the double conversion.
    void conversion() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(cp1251ToUtf8(input), expected);
    }
};

QTEST_APPLESS_MAIN(Cp1251Test)
#include "cp1251_test.moc"

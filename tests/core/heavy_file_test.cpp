// The question before opening a file the editor handles badly.
#include "core/heavy_file.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class HeavyFileTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the files that are opened without a question, and the two that are not: a line
    // too long for the editor, wherever it stands, and a very large file (its lines unread).
    void question_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("size");   // made sparse to this size; 0: the text alone
        QTest::addColumn<QString>("asked"); // a part of the question; empty: none
        const QByteArray longLine(kHeavyLineBytes, 'x');
        QTest::newRow("a program") << QByteArray("class A {}\n") << qint64(0) << QString();
        QTest::newRow("an empty file") << QByteArray() << qint64(0) << QString();
        QTest::newRow("a line just under the limit") << QByteArray(kHeavyLineBytes - 1, 'x') + "\n"
                                                     << qint64(0) << QString();
        QTest::newRow("one long line without a break")
            << longLine << qint64(0)
            << "строка длиной " + QLocale(QLocale::Russian).toString(kHeavyLineBytes) + " байт";
        QTest::newRow("a long line among short ones")
            << "class A {\n" + longLine + "\n}\n"
            << qint64(0) << QString("Эта строка слишком длинная, чтобы редактор успевал отвечать");
        QTest::newRow("a long line across read blocks")
            << QByteArray((1 << 20) - 10, '\n') + longLine << qint64(0) << QString("строка длиной");
        QTest::newRow("a very large file")
            << QByteArray("class A {}\n") << kHeavyFileBytes << QString("очень большой: 64 МБ");
    }
    void question() {
        QFETCH(QByteArray, text);
        QFETCH(qint64, size);
        QFETCH(QString, asked);
        QTemporaryDir dir;
        const QString path = dir.filePath("Data.java");
        writeBytes(path, text);
        if (size > 0)
            QVERIFY(QFile::resize(path, size));
        const QString question = heavyFileQuestion(path);
        if (asked.isEmpty()) {
            QCOMPARE(question, QString());
        } else {
            QVERIFY2(question.contains(asked), qPrintable(question));
            QVERIFY(question.contains("«Data.java»"));
        }
    }

    // Guards the scan against files that never end or make it wait: a FIFO is not opened (that
    // waits for a writer), /proc/kmsg not read, a folder or a missing file gets no question.
    void noRegularFile() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("Pipe.java");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(heavyFileQuestion(fifo), QString());
        QCOMPARE(heavyFileQuestion(dir.path()), QString());
        QCOMPARE(heavyFileQuestion(dir.filePath("Missing.java")), QString());
        // A kernel file counts as regular, yet its read would wait for the next message.
        if (QFileInfo::exists("/proc/kmsg"))
            QCOMPARE(heavyFileQuestion("/proc/kmsg"), QString());
    }
};

QTEST_MAIN(HeavyFileTest)
#include "heavy_file_test.moc"

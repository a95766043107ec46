#include "core/command_error.h"
#include "core/line_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

class LineFileTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the string-list rule: any line end splits, a final break adds no empty line.
    void split_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("one break") << QByteArray("\n") << QStringList{""};
        QTest::newRow("no final break") << QByteArray("a") << QStringList{"a"};
        QTest::newRow("final break") << QByteArray("a\n") << QStringList{"a"};
        QTest::newRow("two breaks") << QByteArray("a\n\n") << QStringList{"a", ""};
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\n\rb\nc") << QStringList{"a", "", "b", "c"};
        QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("blanks kept") << QByteArray("  x  \n\t") << QStringList{"  x  ", "\t"};
    }
    void split() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(bytes), lines);
        // Written back, every line ends with "\n".
        QCOMPARE(splitLines(joinLines(lines)), lines);
    }

    void normalize_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("lf untouched") << QByteArray("a\nb\n") << QByteArray("a\nb\n");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n");
        QTest::newRow("cr") << QByteArray("a\rb") << QByteArray("a\nb");
        QTest::newRow("cr before cr lf") << QByteArray("\r\r\n\n") << QByteArray("\n\n\n");
        QTest::newRow("non-utf8 and nul kept")
            << QByteArray("\xff\x00\xcf\r\n", 5) << QByteArray("\xff\x00\xcf\n", 4);
    }
    void normalize() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(normalizeLineEnds(in), out);
        // Read in two slices, cut anywhere, the text comes out the same.
        for (qsizetype cut = 0; cut <= in.size(); ++cut) {
            bool crEnded = false;
            QByteArray pieces = normalizeLineEnds(in.left(cut), crEnded);
            pieces += normalizeLineEnds(in.mid(cut), crEnded);
            QVERIFY2(pieces == out, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    // Guards against a save that leaves the old file truncated, or loosens its permissions.
    void safeWriteReplacesAndKeepsPermissions() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, "old\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeLineFile(path, {"привет", "b"});
        QCOMPARE(readBytes(path), QByteArray("привет\nb\n"));
        QCOMPARE(QFile::permissions(path) & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Guards that a read-only file is refused (also for root) and left as it was.
    void readOnlyFileRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ro.java");
        writeBytes(path, "keep me\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(path, {"new"}));
        QCOMPARE(readBytes(path), QByteArray("keep me\n"));
    }

    void refusedTargets() {
        QTemporaryDir dir;
        // A folder in place of the file, a missing folder, an empty name.
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(dir.path(), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError,
                                 writeLineFile(dir.filePath("no/such/a.java"), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(QString(), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError, readLineFile(dir.filePath("missing.ini")));
        QVERIFY_THROWS_EXCEPTION(CommandError, readLineFile(dir.path()));
    }

    // Guards the full-disk case: a write that hits the file-size limit reports an error and
    // leaves the old file whole, also when the text is small enough to wait in a buffer.
    void sizeLimitKeepsOldFile_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("larger than a buffer") << 100000;
        QTest::newRow("buffered until commit") << 5000;
    }
    void sizeLimitKeepsOldFile() {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("Big.java");
        writeBytes(path, "old content\n");
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        bool threw = false;
        try {
            writeFileSafely(path, QByteArray(size, 'x'));
        } catch (const CommandError&) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(threw);
        QCOMPARE(readBytes(path), QByteArray("old content\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Big.java"});
    }
};

QTEST_APPLESS_MAIN(LineFileTest)
#include "line_file_test.moc"

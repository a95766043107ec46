// The input/output panel over files a runaway or odd program leaves: a 200 MB output.txt, one
// line of megabytes, a FIFO in place of the file. The panel shows the start of a file only, is
// read and filled without blocking the window, and never writes a file it shows in part.
#include "app/io_tabs.h"
#include "core/line_file.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>

namespace {

// Resident memory of this process in MiB.
qint64 residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong() / 1024;
    return 0;
}

// Writes `megabytes` of numbered lines.
void writeLines(const QString& path, qint64 megabytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray block;
    for (int i = 0; block.size() < 1024 * 1024; ++i)
        block += "строка " + QByteArray::number(i) + '\n';
    for (qint64 written = 0; written < megabytes * 1024 * 1024; written += block.size())
        QVERIFY(file.write(block) == block.size());
}

} // namespace

class IoPanelTest : public QObject {
    Q_OBJECT
private slots:
    void oddOutputFile_data();
    void oddOutputFile();
};

// Guards the panel against an output.txt no text view can hold: showing it froze the IDE for
// minutes and grew it to gigabytes (it crashed a school PC, losing the unsaved program). Now
// the window keeps handling events while the start of the file comes in, memory stays bounded,
// a notice says the rest was left out, and Save leaves such a file whole. A FIFO in place of
// the file is reported instead of waited for.
void IoPanelTest::oddOutputFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("200 MB of lines") << "lines";
    QTest::newRow("one line of 1 MB") << "long line";
    QTest::newRow("FIFO") << "fifo";
}

void IoPanelTest::oddOutputFile() {
    QFETCH(QString, kind);
    QTemporaryDir ideFolder, work;
    const QString output = work.filePath(QStringLiteral("output.txt"));
    if (kind == QLatin1String("lines"))
        writeLines(output, 200);
    else if (kind == QLatin1String("long line"))
        writeBytes(output, QByteArray(1024 * 1024, 'x') + '\n');
    else
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0666) == 0);
    writeBytes(work.filePath(QStringLiteral("input.txt")), "5 6\n");
    const qint64 sizeBefore = QFileInfo(output).size();
    writeBytes(work.filePath(QStringLiteral("Sum.java")), "class Sum {}\n");
    IdeSession s(ideFolder.path(), {work.filePath(QStringLiteral("Sum.java"))});
    s.window().show();
    auto* shown = childNamed<QPlainTextEdit>(&s.window(), "outputText");
    auto* tabs = childNamed<IoTabs>(&s.window(), "ioTabs");
    const qint64 memoryBefore = residentMiB();

    // How often, and with what pauses, the window handles a timer while the panel fills.
    int ticks = 0;
    qint64 longestPause = 0;
    QElapsedTimer sinceTick, total;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        longestPause = qMax(longestPause, sinceTick.restart());
    });
    // An event posted once the first slice of text is in must be handled before the last: the
    // text is not put in at one go.
    bool handledWhileFilling = false;
    bool posted = false;
    QObject watch;
    QObject::connect(shown->document(), &QTextDocument::contentsChanged, &watch, [&] {
        if (posted || shown->document()->characterCount() <= 1)
            return;
        posted = true;
        QTimer::singleShot(0, &watch, [&] { handledWhileFilling = tabs->isLoading(); });
    });
    total.start();
    sinceTick.start();
    ticker.start();

    s.trigger(Command::ShowIoPanel);
    // The command has returned before the text is in.
    QVERIFY(tabs->isLoading());
    QVERIFY(s.waitForIoPanel(240000));
    ticker.stop();
    const qint64 memoryGrowth = residentMiB() - memoryBefore;
    qInfo("%s: %lld characters shown in %lld ms; the window handled its timer %d times, longest "
          "pause %lld ms; memory +%lld MiB",
          qPrintable(kind), qint64(shown->toPlainText().size()), total.elapsed(), ticks,
          longestPause, memoryGrowth);

    const QString text = shown->toPlainText();
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(s.dialogs().messages,
                 QStringList{QStringLiteral("Не удаётся открыть файл «%1»: это не обычный файл, "
                                            "а устройство, канал или сокет.")
                                 .arg(output)});
        QCOMPARE(text, QString());
        return;
    }
    QCOMPARE(s.dialogs().messages, QStringList());
    QVERIFY2(memoryGrowth < 512, "the panel's memory is not bounded");
    QVERIFY(shown->isReadOnly());
    if (kind == QLatin1String("lines")) {
        QVERIFY(handledWhileFilling);
        QVERIFY(text.startsWith(QStringLiteral("строка 0\nстрока 1\n")));
        QVERIFY(text.endsWith(QStringLiteral("[Показано только начало файла «output.txt» (2 МБ "
                                             "из 200 МБ), остальное не показано. Этот текст "
                                             "нельзя изменить, и он не записывается обратно в "
                                             "файл.]")));
    } else {
        QCOMPARE(text, QString(kShownLineLimit, u'x') +
                           QStringLiteral("\n\n[Строки файла «output.txt» длиннее 4096 знаков "
                                          "показаны не целиком. Этот текст нельзя изменить, и "
                                          "он не записывается обратно в файл.]"));
    }
    QCOMPARE(childNamed<QPlainTextEdit>(&s.window(), "inputText")->toPlainText(),
             QStringLiteral("5 6"));

    // Save writes the input and leaves the output whole.
    childNamed<QPlainTextEdit>(&s.window(), "inputText")->setPlainText(QStringLiteral("7 8"));
    s.trigger(Command::IoSaveInput);
    QCOMPARE(s.dialogs().messages, QStringList());
    QCOMPARE(readBytes(work.filePath(QStringLiteral("input.txt"))), QByteArray("7 8\n"));
    QCOMPARE(QFileInfo(output).size(), sizeBefore);
}

QTEST_MAIN(IoPanelTest)
#include "io_panel_test.moc"

// The real IDE executable started as a pupil or a teacher might: with a FIFO or /dev/zero as the
// start file or in place of jdk.ini, with a file named like a Qt option, and with no graphical
// session at all. It either opens its window within seconds or says in Russian why it cannot.
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class StartFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startsOrSaysWhy_data();
    void startsOrSaysWhy();
};

void StartFaultsTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run under scripts/x11-session.sh)");
}

// Guards the IDE's start against what used to hang it without a window (a FIFO or /dev/zero as
// the start file or as jdk.ini: it waited forever or grew by 200 MB/s), against Qt taking a
// file named like its option (the IDE opened mirrored and without the file), and against the
// abort with Qt's English text when there is no display.
void StartFaultsTest::startsOrSaysWhy_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the work folder
    QTest::addColumn<QString>("title");         // of the window to appear; empty: none
    QTest::addColumn<QString>("said");          // on the error output, when it ends at once
    const QString noDisplay = QStringLiteral(
        "Vesk-mini: нужен графический сеанс: не удаётся открыть окно на экране. Запустите "
        "Vesk-mini на рабочем столе (переменная DISPLAY должна указывать на экран).\n");
    QTest::newRow("FIFO as the start file")
        << "fifo start" << QStringList{"@/Main.java"} << "Vesk-mini"
        << "";
    QTest::newRow("/dev/zero as the start file") << "" << QStringList{"/dev/zero"} << "Vesk-mini"
                                                 << "";
    QTest::newRow("FIFO as jdk.ini") << "fifo ini" << QStringList{"@/Main.java"} << "@/Main.java"
                                     << "";
    QTest::newRow("jdk.ini linked to /dev/zero")
        << "zero ini" << QStringList{"@/Main.java"} << "@/Main.java"
        << "";
    QTest::newRow("file named -reverse") << "" << QStringList{"-reverse"} << "-reverse"
                                         << "";
    QTest::newRow("file named -style") << "" << QStringList{"-style"} << "-style"
                                       << "";
    QTest::newRow("-- ends the options") << "" << QStringList{"--", "-reverse"} << "-reverse"
                                         << "";
    QTest::newRow("no graphical session") << "no display" << QStringList{} << "" << noDisplay;
}

void StartFaultsTest::startsOrSaysWhy() {
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(QString, said);
    QTemporaryDir root;
    const QString ide = root.filePath(QStringLiteral("ide"));
    const QString work = root.filePath(QStringLiteral("work"));
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(ide) && QDir().mkpath(work) && QDir().mkpath(home));
    // A copy of its own: the IDE reads jdk.ini beside its executable.
    QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), ide + "/Vesk-mini"));
    for (const QString name : {"Main.java", "-reverse", "-style"})
        writeBytes(work + u'/' + name, "class Main {}\n");
    if (setup == "fifo start") {
        QVERIFY(QFile::remove(work + "/Main.java"));
        QVERIFY(::mkfifo(QFile::encodeName(work + "/Main.java").constData(), 0666) == 0);
    } else if (setup == "fifo ini") {
        QVERIFY(::mkfifo(QFile::encodeName(ide + "/jdk.ini").constData(), 0666) == 0);
    } else if (setup == "zero ini") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ide + "/jdk.ini"));
    }
    arguments.replaceInStrings(QStringLiteral("@"), work);
    title.replace(QStringLiteral("@"), work);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(name), home + u'/' + QString::fromLatin1(name));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (setup == "no display") {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work);
    process.start(ide + "/Vesk-mini", arguments);
    QVERIFY(process.waitForStarted());

    if (title.isEmpty()) {
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), said);
        return;
    }
    // The window by its whole caption.
    const QString pattern = u'^' + QRegularExpression::escape(title) + u'$';
    QString window;
    const bool settled = QTest::qWaitFor(
        [&] {
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--pid"), QString::number(process.processId()),
                              QStringLiteral("--name"), pattern});
            return !window.isEmpty() || process.state() != QProcess::Running;
        },
        20000);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(settled, "neither a window nor an end within 20 s");
    QVERIFY2(running, process.readAllStandardError().constData());
    QVERIFY2(!window.isEmpty(), qPrintable("no window titled " + title + " appeared"));
}

QTEST_GUILESS_MAIN(StartFaultsTest)
#include "start_faults_test.moc"

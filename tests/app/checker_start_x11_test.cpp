// The real IDE executable on a real X server: its compiler checker starts once the window is up,
// before the pupil presses any key, so that the first Save finds it ready.
#include "support/processes.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The IDE's child running the compiler checker, or 0.
qint64 checkerOf(qint64 ide) {
    for (const qint64 child : childProcesses(ide))
        for (const QString& word : commandLine(child))
            if (word.endsWith(QStringLiteral("/VeskChecker.jar")))
                return child;
    return 0;
}

} // namespace

class CheckerStartX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
    }

    // Guards the first Save after start: it used to pay the checker's JVM start (seconds on a
    // busy machine), as no checker ran until then.
    void checkerRunsOnceTheWindowIsUp_data() {
        QTest::addColumn<QByteArray>("startFile"); // empty: the IDE starts without a file
        QTest::newRow("no start file") << QByteArray();
        QTest::newRow("a start file") << QByteArray("public class Sum {\n    int x = 5\n}\n");
    }
    void checkerRunsOnceTheWindowIsUp() {
        QFETCH(QByteArray, startFile);
        QTemporaryDir root;
        const QString work = root.filePath(QStringLiteral("work"));
        const QString home = root.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(home));
        QStringList arguments;
        if (!startFile.isEmpty()) {
            writeBytes(work + QStringLiteral("/Sum.java"), startFile);
            arguments << work + QStringLiteral("/Sum.java");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(QString::fromLatin1(name), home + u'/' + QString::fromLatin1(name));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess ide;
        ide.setProcessEnvironment(env);
        ide.setWorkingDirectory(work);
        ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), arguments);
        QVERIFY(ide.waitForStarted());

        QString window;
        const bool shown = QTest::qWaitFor(
            [&] {
                window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"), QString::number(ide.processId())})
                             .section(u'\n', 0, 0);
                return !window.isEmpty();
            },
            60000);
        qint64 checker = 0;
        const bool found =
            shown &&
            QTest::qWaitFor([&] { return (checker = checkerOf(ide.processId())) != 0; }, 60000);
        const QStringList checkerArguments = commandLine(checker);
        // Closed as by its title bar's button; the checker ends with it.
        if (shown)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
        if (!ide.waitForFinished(30000)) {
            ide.kill();
            ide.waitForFinished();
        }
        QVERIFY2(shown, qPrintable("the IDE's window did not come up: " +
                                   QString::fromLocal8Bit(ide.readAllStandardError())));
        QVERIFY2(found, "no checker runs after the window came up");
        QVERIFY(
            checkerArguments.contains(QStringLiteral(VESK_STAGE_DIR "/checker/VeskChecker.jar")));
        QVERIFY(QTest::qWaitFor([&] { return !processRuns(checker); }, 30000));
    }
};

QTEST_GUILESS_MAIN(CheckerStartX11Test)
#include "checker_start_x11_test.moc"

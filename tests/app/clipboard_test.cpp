#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
QString waitForWindow(const QString& name) {
    for (int i = 0; i < 100; ++i) {
        const QString id = run("xdotool", {"search", "--onlyvisible", "--name", name}).trimmed();
        if (!id.isEmpty())
            return id.split('\n').first();
        QTest::qWait(100);
    }
    return {};
}
} // namespace

// Runs the real IDE under X11 with a real clipboard manager.
class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"parcellite", "xdotool", "wmctrl", "xclip"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    }

    // Guards the hand-over at exit: text copied in the IDE can be pasted after it has ended.
    void copiedTextOutlivesTheIde() {
        QTemporaryDir dir, home;
        QFile source(dir.filePath("Clip.java"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("class Clip { /* скопировано */ }\n");
        source.close();

        QProcess manager;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path()); // parcellite keeps its history under HOME
        manager.setProcessEnvironment(env);
        manager.start("parcellite", {"-n"});
        QVERIFY(manager.waitForStarted());
        QTest::qWait(500);

        QProcess ide;
        ide.setWorkingDirectory(dir.path());
        ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), {"Clip.java"});
        QVERIFY(ide.waitForStarted());
        const QString window = waitForWindow("^Clip.java$");
        QVERIFY2(!window.isEmpty(), "the IDE window did not appear");
        run("xdotool", {"windowactivate", "--sync", window});
        run("xdotool", {"windowfocus", "--sync", window});
        QTest::qWait(300);
        run("xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        // The manager polls: leave the text on the clipboard a moment.
        QTest::qWait(800);
        run("wmctrl", {"-i", "-c", window});
        QVERIFY2(ide.waitForFinished(10000), "the IDE did not close");
        QCOMPARE(ide.exitCode(), 0);

        QTest::qWait(500);
        const QString pasted = run("xclip", {"-o", "-selection", "clipboard"});
        manager.kill();
        manager.waitForFinished();
        QCOMPARE(pasted.trimmed(), QString("class Clip { /* скопировано */ }"));
    }
};

QTEST_GUILESS_MAIN(ClipboardTest)
#include "clipboard_test.moc"

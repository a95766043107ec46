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
    QString id;
    if (!QTest::qWaitFor(
            [&] {
                id = run("xdotool", {"search", "--onlyvisible", "--name", name}).trimmed();
                return !id.isEmpty();
            },
            10000))
        return {};
    return id.split('\n').first();
}
// Whether the file holds the text; a file that is not there holds nothing.
bool fileHolds(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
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
        // parcellite keeps its history in the data folder under this HOME.
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        manager.setProcessEnvironment(env);
        manager.start("parcellite", {"-n"});
        QVERIFY(manager.waitForStarted());
        const QString history = home.filePath(".local/share/parcellite/history");
        const QString copied = "class Clip { /* скопировано */ }";

        QProcess ide;
        ide.setWorkingDirectory(dir.path());
        ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), {"Clip.java"});
        QVERIFY(ide.waitForStarted());
        const QString window = waitForWindow("^Clip.java$");
        QVERIFY2(!window.isEmpty(), "the IDE window did not appear");
        run("xdotool", {"windowactivate", "--sync", window});
        run("xdotool", {"windowfocus", "--sync", window});
        run("xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        // The manager polls: the text stays on the clipboard until its history holds it.
        QVERIFY2(QTest::qWaitFor([&] { return fileHolds(history, copied.toUtf8()); }, 10000),
                 "the clipboard manager never saw the copied text");
        run("wmctrl", {"-i", "-c", window});
        QVERIFY2(ide.waitForFinished(10000), "the IDE did not close");
        QCOMPARE(ide.exitCode(), 0);

        // The manager takes the clipboard over once it notices the IDE is gone.
        QString pasted;
        const bool restored = QTest::qWaitFor(
            [&] {
                pasted = run("xclip", {"-o", "-selection", "clipboard"}, 2000).trimmed();
                return pasted == copied;
            },
            10000);
        manager.kill();
        manager.waitForFinished();
        QVERIFY2(restored, qPrintable("pasted: \"" + pasted + "\""));
    }
};

QTEST_GUILESS_MAIN(ClipboardTest)
#include "clipboard_test.moc"

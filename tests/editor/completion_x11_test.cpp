#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000))
        p.kill();
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
QString xdotool(const QStringList& args) {
    return run("xdotool", args);
}
} // namespace

// Completion in the running IDE, typed as a pupil types, under a real X server.
class CompletionX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xdotool", "wmctrl", "xclip"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    }

    // Guards the class box switching the list and Ctrl+Space inserting a single match at once.
    void stringListCompletesCharAt() {
        QTemporaryDir dir;
        QProcess ide;
        ide.setWorkingDirectory(dir.path());
        ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"));
        QVERIFY(ide.waitForStarted());
        QString window;
        for (int i = 0; i < 100 && window.isEmpty(); ++i) {
            window = xdotool({"search", "--onlyvisible", "--name", "^Vesk-mini$"}).trimmed();
            if (window.isEmpty())
                QTest::qWait(100);
        }
        QVERIFY2(!window.isEmpty(), "the IDE window did not appear");
        window = window.split('\n').first();
        xdotool({"windowactivate", "--sync", window});
        QTest::qWait(300);
        // The class box sits on the toolbar right of the "Класс:" label.
        xdotool({"mousemove", "--window", window, "560", "47", "click", "1"});
        QTest::qWait(200);
        xdotool({"key", "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--delay", "30", "String"});
        xdotool({"key", "Return"});
        QTest::qWait(300);
        xdotool({"mousemove", "--window", window, "600", "300", "click", "1"});
        QTest::qWait(200);
        xdotool({"type", "--delay", "30", "s.char"});
        xdotool({"key", "--clearmodifiers", "ctrl+space"});
        QTest::qWait(300);
        xdotool({"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        QTest::qWait(300);
        const QString text = run("xclip", {"-o", "-selection", "clipboard"});
        run("wmctrl", {"-i", "-c", window});
        ide.waitForFinished(10000);
        QCOMPARE(text.trimmed(), QString("s.charAt("));
    }
};

QTEST_GUILESS_MAIN(CompletionX11Test)
#include "completion_x11_test.moc"

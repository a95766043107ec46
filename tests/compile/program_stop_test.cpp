#include "compile/program_stop.h"
#include "core/line_file.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// "Прервать программу" under a real X server: the pupil's program runs in xterm on the real JDK,
// the keys are pressed and the buttons clicked as a person does.

namespace {

// Prints a line every 0.2 s, for ever, and keeps the count in tick.txt.
const QStringList kEndlessLoop = {
    QStringLiteral("public class Loop {"),
    QStringLiteral("    public static void main(String[] args) throws Exception {"),
    QStringLiteral("        for (long i = 0; ; i++) {"),
    QStringLiteral("            System.out.println(\"такт \" + i);"),
    QStringLiteral(
        "            java.nio.file.Files.writeString(java.nio.file.Path.of(\"tick.txt\"), "
        "\"такт \" + i);"),
    QStringLiteral("            Thread.sleep(200);"),
    QStringLiteral("        }"),
    QStringLiteral("    }"),
    QStringLiteral("}"),
};

// Prints one line and ends.
const QStringList kQuickProgram = {
    QStringLiteral("public class Loop {"),
    QStringLiteral("    public static void main(String[] args) {"),
    QStringLiteral("        System.out.println(\"готово\");"),
    QStringLiteral("    }"),
    QStringLiteral("}"),
};

// The JVMs now running the class `className` from `folder`.
QStringList javaRunning(const QString& folder, const QString& className) {
    QStringList found;
    const QString canonical = QDir(folder).canonicalPath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (readText(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() != u"java")
            continue;
        const QByteArray commandLine = readBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const QString cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid));
        if (commandLine.split('\0').contains(className.toUtf8()) && cwd == canonical)
            found << pid;
    }
    return found;
}

// How the program is started, and how it is stopped.
enum class Start { CompileAndRunKey, RunScriptKey, IoPanelRunButton };
enum class Stop { Key, ToolbarButton, RunMenu };

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Stop)

class ProgramStopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stopEndsProgramAndTerminal_data();
    void stopEndsProgramAndTerminal();
    void secondStartSaysThePreviousRuns();

private:
    void openIde(const QStringList& source, bool compiled);
    void focusIde();
    // Starts the program as `start` says and returns the xterm window it opened.
    QString startProgram(Start start);
    void stop(Stop how);

    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
    QString m_folder;
    QString m_log;
};

void ProgramStopTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run under scripts/x11-session.sh)");
    for (const char* tool : {"xterm", "xdotool", "wmctrl", "javac", "java"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
}

void ProgramStopTest::init() {
    m_box = std::make_unique<XtermSandbox>();
    QVERIFY(m_box->dir.isValid());
    // ASCII: "java -cp" of the panel's run needs a UTF-8 locale for other names.
    m_folder = m_box->dir.filePath(QStringLiteral("lesson"));
    m_log = m_box->dir.filePath(QStringLiteral("terminal.log"));
    // Every xterm of the test logs what it shows.
    writeLineFile(m_box->resources, {QStringLiteral("XTerm*logging: true"),
                                     QStringLiteral("XTerm*logFile: ") + m_log});
}

void ProgramStopTest::cleanup() {
    m_box->closeNewTerminals();
    if (m_session)
        m_session->waitForChildren();
    m_session.reset();
    // A program a failed check left running would slow every later test.
    for (const QString& pid : javaRunning(m_folder, QStringLiteral("Loop")))
        QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), pid});
    m_box.reset();
}

void ProgramStopTest::openIde(const QStringList& source, bool compiled) {
    QVERIFY(QDir().mkpath(m_folder));
    writeLineFile(m_folder + QStringLiteral("/Loop.java"), source);
    if (compiled) {
        QProcess javac;
        javac.setWorkingDirectory(m_folder);
        javac.start(realJdk() + QStringLiteral("/bin/javac"), {QStringLiteral("Loop.java")});
        QVERIFY(javac.waitForFinished(60000) && javac.exitCode() == 0);
    }
    const QString ideFolder = m_box->dir.filePath(QStringLiteral("ide"));
    QVERIFY(QDir().mkpath(ideFolder));
    m_session = std::make_unique<IdeSession>(ideFolder,
                                             QStringList{m_folder + QStringLiteral("/Loop.java")});
    m_session->ide.settings().jdkPath = realJdk();
    m_session->ide.settings().terminalProgram = QStringLiteral("xterm");
    m_session->window().resize(1000, 700);
    m_session->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_session->window()));
}

void ProgramStopTest::focusIde() {
    const QString window = QString::number(m_session->window().winId());
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTRY_VERIFY(m_session->window().isActiveWindow());
}

QString ProgramStopTest::startProgram(Start start) {
    const QSet<QString> before = xtermWindows();
    switch (start) {
    case Start::CompileAndRunKey:
        focusIde();
        pressKeys({QStringLiteral("F9")});
        break;
    case Start::RunScriptKey:
        focusIde();
        pressKeys({QStringLiteral("ctrl+F9")});
        break;
    case Start::IoPanelRunButton: {
        m_session->trigger(Command::ShowIoPanel);
        QWidget* button = childNamed<QWidget>(&m_session->window(), "ioRunButton");
        if (!QTest::qWaitFor([button] { return !button->visibleRegion().isEmpty(); }) ||
            !m_session->waitForIoPanel())
            return {};
        clickWidget(button);
        break;
    }
    }
    return awaitNewXterm(before);
}

void ProgramStopTest::stop(Stop how) {
    switch (how) {
    case Stop::Key:
        focusIde();
        pressKeys({QStringLiteral("ctrl+F2")});
        break;
    case Stop::ToolbarButton:
        clickWidget(childNamed<QWidget>(&m_session->window(), "stopProgramButton"));
        break;
    case Stop::RunMenu:
        // "Запуск" is the sixth menu; Up from its first entry wraps to its last.
        focusIde();
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                 QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Right"),
                 QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
                 QStringLiteral("Down"), QStringLiteral("Up"), QStringLiteral("Return")});
        break;
    }
}

// Guards the stop of a program caught in an endless loop, from each of the three commands that
// start one and by each way the pupil reaches the command: its JVM and its terminal end, and
// the output line says so; a program that has already ended only has its waiting window
// closed.
void ProgramStopTest::stopEndsProgramAndTerminal_data() {
    QTest::addColumn<Start>("start");
    QTest::addColumn<Stop>("how");
    QTest::addColumn<bool>("endless");
    QTest::newRow("compile and run (F9), Ctrl+F2") << Start::CompileAndRunKey << Stop::Key << true;
    QTest::newRow("run script (Ctrl+F9), toolbar button")
        << Start::RunScriptKey << Stop::ToolbarButton << true;
    QTest::newRow("input/output panel run, menu «Запуск»")
        << Start::IoPanelRunButton << Stop::RunMenu << true;
    QTest::newRow("ended program whose terminal waits for Enter")
        << Start::CompileAndRunKey << Stop::Key << false;
}

void ProgramStopTest::stopEndsProgramAndTerminal() {
    QFETCH(Start, start);
    QFETCH(Stop, how);
    QFETCH(bool, endless);
    openIde(endless ? kEndlessLoop : kQuickProgram, start != Start::CompileAndRunKey);
    const QString terminal = startProgram(start);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QCOMPARE(m_session->dialogs().messages, QStringList());
    if (endless) {
        QTRY_VERIFY_WITH_TIMEOUT(
            readText(m_folder + QStringLiteral("/tick.txt")).section(u' ', 1).toInt() >= 3, 60000);
        QCOMPARE(javaRunning(m_folder, QStringLiteral("Loop")).size(), 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(readText(m_log).contains(QStringLiteral("Конец работы")), 60000);
    }

    stop(how);
    QTRY_COMPARE_WITH_TIMEOUT(javaRunning(m_folder, QStringLiteral("Loop")), QStringList(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 10000);
    QCOMPARE(m_session->outputLine(), endless ? programStoppedText(QStringLiteral("Loop"))
                                              : programWindowClosedText(QStringLiteral("Loop")));
    QCOMPARE(m_session->dialogs().messages, QStringList());

    // Nothing is left to stop.
    stop(Stop::Key);
    QTRY_COMPARE(m_session->outputLine(), noProgramText());
}

// Guards F9 while the program of the last F9 still runs: the output line says so under the
// command, and the stop then ends the newer program only.
void ProgramStopTest::secondStartSaysThePreviousRuns() {
    openIde(kEndlessLoop, false);
    const QString first = startProgram(Start::CompileAndRunKey);
    QVERIFY2(!first.isEmpty(), "no terminal window opened");
    QTRY_VERIFY_WITH_TIMEOUT(javaRunning(m_folder, QStringLiteral("Loop")).size() == 1, 60000);
    QVERIFY(!m_session->outputLine().contains(previousProgramRunsText(QStringLiteral("Loop"))));

    const QString second = startProgram(Start::CompileAndRunKey);
    QVERIFY2(!second.isEmpty(), "no second terminal window opened");
    QTRY_VERIFY(
        m_session->outputLine().endsWith(u'\n' + previousProgramRunsText(QStringLiteral("Loop"))));
    QTRY_VERIFY_WITH_TIMEOUT(javaRunning(m_folder, QStringLiteral("Loop")).size() == 2, 60000);

    stop(Stop::Key);
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(second), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(javaRunning(m_folder, QStringLiteral("Loop")).size(), 1, 10000);
    QVERIFY(windowExists(first));
    QCOMPARE(m_session->outputLine(), programStoppedText(QStringLiteral("Loop")));
}

QTEST_MAIN(ProgramStopTest)
#include "program_stop_test.moc"

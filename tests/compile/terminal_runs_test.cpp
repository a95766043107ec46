#include "core/line_file.h"
#include "core/process_runner.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The pupil's road under a real X server: the IDE's buttons are clicked and the terminal typed
// into with xdotool, the real JDK compiles and runs, and xterm shows it all.

namespace {

const QString kPackageDemo = QStringLiteral("package demo;");

// Reads two numbers from the keyboard, prints and keeps their sum in sum.txt; `packageLine`
// declares package demo (or nothing when empty).
QStringList sumSource(const QString& packageLine = QString()) {
    QStringList lines;
    if (!packageLine.isEmpty())
        lines << packageLine << QString();
    lines << QStringLiteral("import java.util.Scanner;") << QString()
          << QStringLiteral("public class Sum {")
          << QStringLiteral("    public static void main(String[] args) throws Exception {")
          << QStringLiteral("        Scanner in = new Scanner(System.in);")
          << QStringLiteral("        System.out.print(\"Два числа: \");")
          << QStringLiteral("        int a = in.nextInt();")
          << QStringLiteral("        int b = in.nextInt();")
          << QStringLiteral("        System.out.println(\"sum = \" + (a + b));")
          << QStringLiteral(
                 "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"sum.txt\"), "
                 "(a + b) + \"\\n\");")
          << QStringLiteral("    }") << QStringLiteral("}");
    return lines;
}

} // namespace

class TerminalRunsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compileAndRunScript_data();
    void compileAndRunScript();
    void runScriptAfterCompile();
    void jdepsOnCompiledClass();
    void inputOutputPanel();
    void jshellStartsInSourceFolder_data();
    void jshellStartsInSourceFolder();
    void consoleJarInTerminal();
    void terminalOutlivesTheIde();

private:
    Ide& openIde(const QString& folder, const QString& fileName, const QStringList& source);
    MainWindow& window() { return m_session->window(); }
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    // A toolbar or panel button of the main window, by its command's name.
    QWidget* button(const char* name) { return childNamed<QWidget>(&window(), name); }
    // Shows the input/output panel as its "Вид" entry does.
    void showIoPanel();
    // Clicks, then waits for the xterm window the click opens; its output goes to `log`.
    QString clickForTerminal(QWidget* widget, const QString& log);
    QString awaitNewTerminal(const QSet<QString>& before);
    void logTerminalTo(const QString& log);
    void typeInto(const QString& window, const QString& text);
    bool awaitLog(const QString& log, const QString& text);

    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
};

void TerminalRunsTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run under scripts/x11-session.sh)");
    for (const char* tool : {"xterm", "xdotool", "javac", "java", "jdeps", "jshell"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
}

void TerminalRunsTest::init() {
    m_box = std::make_unique<XtermSandbox>();
    QVERIFY(m_box->dir.isValid());
}

void TerminalRunsTest::cleanup() {
    m_box->closeNewTerminals();
    if (m_session)
        m_session->waitForChildren();
    m_session.reset();
    m_box.reset();
}

Ide& TerminalRunsTest::openIde(const QString& folder, const QString& fileName,
                               const QStringList& source) {
    QDir().mkpath(folder);
    writeLineFile(folder + u'/' + fileName, source);
    QDir().mkpath(m_box->dir.filePath(QStringLiteral("ide")));
    m_session = std::make_unique<IdeSession>(m_box->dir.filePath(QStringLiteral("ide")),
                                             QStringList{folder + u'/' + fileName});
    Ide& ide = m_session->ide;
    ide.settings().jdkPath = realJdk();
    ide.settings().terminalProgram = QStringLiteral("xterm");
    window().resize(1000, 700);
    window().show();
    if (!QTest::qWaitForWindowExposed(&window()))
        qWarning("the main window was not exposed");
    return ide;
}

void TerminalRunsTest::showIoPanel() {
    m_session->trigger(Command::ShowIoPanel);
    QWidget* panel = childNamed<QWidget>(&window(), "ioPanel");
    QTRY_VERIFY(panel->isVisible() && !panel->visibleRegion().isEmpty());
    QVERIFY(m_session->waitForIoPanel());
}

void TerminalRunsTest::logTerminalTo(const QString& log) {
    writeLineFile(m_box->resources,
                  {QStringLiteral("XTerm*logging: true"), QStringLiteral("XTerm*logFile: ") + log});
}

QString TerminalRunsTest::awaitNewTerminal(const QSet<QString>& before) {
    QSet<QString> added;
    const auto opened = [&] {
        added = xtermWindows() - before;
        return !added.isEmpty();
    };
    return QTest::qWaitFor(opened, 30000) ? *added.begin() : QString();
}

QString TerminalRunsTest::clickForTerminal(QWidget* widget, const QString& log) {
    logTerminalTo(log);
    const QSet<QString> before = xtermWindows();
    clickWidget(widget);
    return awaitNewTerminal(before);
}

void TerminalRunsTest::typeInto(const QString& window, const QString& text) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    if (!text.isEmpty())
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

bool TerminalRunsTest::awaitLog(const QString& log, const QString& text) {
    if (QTest::qWaitFor([&] { return readText(log).contains(text); }, 60000))
        return true;
    qWarning("terminal log so far: %s", qPrintable(readText(log)));
    return false;
}

// Guards the whole compile-and-run road: script, terminal, the program's keyboard dialogue in the
// source folder, and the terminal closing on Enter; also for a package, for a folder whose name
// a shell would otherwise take apart, and with both version banners.
void TerminalRunsTest::compileAndRunScript_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("packageLine");
    QTest::addColumn<bool>("bareTools");
    QTest::addColumn<bool>("versions");
    QTest::newRow("plain, tools from PATH") << "java" << QString() << true << false;
    QTest::newRow("package") << "lessons" << kPackageDemo << false << false;
    // Without the package the script would run Sum, and java would stop on the wrong name.
    QTest::newRow("package with a comment after it")
        << "commented" << QStringLiteral("package demo; // main") << false << false;
    QTest::newRow("blanks and quotes in the folder")
        << "my \"java\" it's $HOME `x`" << kPackageDemo << false << false;
    QTest::newRow("versions shown") << "versions" << QString() << false << true;
}

void TerminalRunsTest::compileAndRunScript() {
    QFETCH(QString, folderName);
    QFETCH(QString, packageLine);
    QFETCH(bool, bareTools);
    QFETCH(bool, versions);
    const bool package = !packageLine.isEmpty();
    const QString folder = m_box->dir.filePath(folderName);
    Ide& ide = openIde(folder, QStringLiteral("Sum.java"), sumSource(packageLine));
    if (bareTools)
        ide.settings().jdkPath.clear();
    if (versions)
        ide.settings().showJdkVersion = ide.settings().showJavaVersion = true;
    const QString log = m_box->dir.filePath(QStringLiteral("compile-run.log"));

    const QString terminal = clickForTerminal(button("compileAndRunWithScriptButton"), log);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QCOMPARE(dialogs().messages, QStringList());
    QVERIFY(awaitLog(log, QStringLiteral("Запуск java программы")));
    typeInto(terminal, QStringLiteral("3 4"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(folder + QStringLiteral("/sum.txt")), QStringLiteral("7\n"),
                              30000);
    QVERIFY(awaitLog(log, QStringLiteral("sum = 7")));
    QVERIFY(QFile::exists(
        folder + (package ? QStringLiteral("/demo/Sum.class") : QStringLiteral("/Sum.class"))));
    if (versions) {
        QVERIFY(awaitLog(log, QStringLiteral("javac 1")));
        QVERIFY(awaitLog(log, QStringLiteral("openjdk version")));
    } else {
        QVERIFY(!readText(log).contains(QStringLiteral("Версия")));
    }
    QVERIFY(windowExists(terminal));
    typeInto(terminal, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 15000);
}

// Guards Compile from the panel (the IDE waits for the compiler's terminal) followed by the
// run-only script and by Run class, both with a package.
void TerminalRunsTest::runScriptAfterCompile() {
    const QString folder = m_box->dir.filePath(QStringLiteral("run only"));
    Ide& ide = openIde(folder, QStringLiteral("Sum.java"), sumSource(kPackageDemo));
    const QString source = folder + QStringLiteral("/Sum.java");
    showIoPanel();

    clickWidget(button("ioCompileButton"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/demo/Sum.class")), 60000);
    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(m_session->outputLine(),
             ide.settings().jdkPath + QStringLiteral("/bin/javac -d ./ -encoding utf8 ") + source);
    QCOMPARE(window().windowTitle(), source);
    // The compiler's terminal closes by itself, and the IDE sees it end.
    QTRY_COMPARE_WITH_TIMEOUT(xtermWindows() - m_box->terminalsBefore, QSet<QString>(), 60000);
    QVERIFY(m_session->waitForChildren());

    const QString log = m_box->dir.filePath(QStringLiteral("run.log"));
    const QString terminal = clickForTerminal(button("runWithScriptButton"), log);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QVERIFY(awaitLog(log, QStringLiteral("Запуск java программы")));
    typeInto(terminal, QStringLiteral("10 20"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(folder + QStringLiteral("/sum.txt")), QStringLiteral("30\n"),
                              30000);
    QVERIFY(!readText(log).contains(QStringLiteral("Компиляция")));
    typeInto(terminal, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 15000);
    QCOMPARE(QFileInfo(folder + QStringLiteral("/0_file_run.sh")).permissions() &
                 QFileDevice::WriteOther,
             QFileDevice::Permissions());

    const QString runner = clickForTerminal(button("ioRunButton"), log + QStringLiteral(".class"));
    QVERIFY2(!runner.isEmpty(), "no terminal window opened");
    QCOMPARE(m_session->outputLine(), ide.settings().jdkPath + QStringLiteral("/bin/java -cp ") +
                                          folder + QStringLiteral(" demo.Sum"));
    QCOMPARE(window().windowTitle(), QStringLiteral("demo.Sum"));
    typeInto(runner, QStringLiteral("1 2"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(folder + QStringLiteral("/sum.txt")), QStringLiteral("3\n"),
                              30000);
    // The terminal of Run class ends with the program.
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(runner), 15000);
}

// Guards the jdeps script: it inspects the class file below the package folders.
void TerminalRunsTest::jdepsOnCompiledClass() {
    const QString folder = m_box->dir.filePath(QStringLiteral("modules"));
    Ide& ide = openIde(folder, QStringLiteral("Sum.java"), sumSource(kPackageDemo));
    QProcess javac;
    javac.setWorkingDirectory(folder);
    javac.start(ide.settings().jdkPath + QStringLiteral("/bin/javac"),
                {QStringLiteral("-d"), QStringLiteral("./"), QStringLiteral("Sum.java")});
    QVERIFY(javac.waitForFinished(60000) && javac.exitCode() == 0);

    const QString log = m_box->dir.filePath(QStringLiteral("jdeps.log"));
    logTerminalTo(log);
    const QSet<QString> before = xtermWindows();
    m_session->trigger(Command::ListModulesWithJdeps);
    const QString terminal = awaitNewTerminal(before);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QVERIFY(awaitLog(log, QStringLiteral("java.base")));
    QVERIFY(awaitLog(log, QStringLiteral("demo")));
    QVERIFY(!readText(log).contains(QStringLiteral("not found")));
    typeInto(terminal, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 15000);
}

// Guards the input/output panel with a file-reading program: save the input, compile, run, and
// the reload that shows the program's output.txt.
void TerminalRunsTest::inputOutputPanel() {
    const QString folder = m_box->dir.filePath(QStringLiteral("io task"));
    const QStringList source = {
        QStringLiteral("import java.io.*;"),
        QStringLiteral("import java.util.Scanner;"),
        QStringLiteral("public class Product {"),
        QStringLiteral("    public static void main(String[] args) throws IOException {"),
        QStringLiteral("        Scanner in = new Scanner(new File(\"input.txt\"));"),
        QStringLiteral("        int a = in.nextInt(), b = in.nextInt();"),
        QStringLiteral("        try (PrintWriter out = new PrintWriter(\"output.part\")) {"),
        QStringLiteral("            out.println(a * b);"),
        QStringLiteral("        }"),
        QStringLiteral("        new File(\"output.part\").renameTo(new File(\"output.txt\"));"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
    Ide& ide = openIde(folder, QStringLiteral("Product.java"), source);
    QCOMPARE(ide.ioFolder(), folder + u'/');
    showIoPanel();

    auto* input = childNamed<QPlainTextEdit>(&window(), "inputText");
    auto* output = childNamed<QPlainTextEdit>(&window(), "outputText");
    childNamed<QTabWidget>(&window(), "ioTabs")->setCurrentWidget(input);
    QTRY_VERIFY(input->isVisible() && !input->visibleRegion().isEmpty());
    clickWidget(input);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
             QStringLiteral("6 7")});
    QTRY_COMPARE(input->toPlainText(), QStringLiteral("6 7"));
    clickWidget(button("ioSaveInputButton"));
    QCOMPARE(readText(folder + QStringLiteral("/input.txt")), QStringLiteral("6 7\n"));

    clickWidget(button("ioCompileButton"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/Product.class")), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(xtermWindows() - m_box->terminalsBefore, QSet<QString>(), 60000);
    QVERIFY(m_session->waitForChildren());

    clickWidget(button("ioRunButton"));
    QCOMPARE(m_session->outputLine(), ide.settings().jdkPath + QStringLiteral("/bin/java -cp ") +
                                          folder + QStringLiteral(" Product"));
    // Without a package the caption keeps what Compile set.
    QCOMPARE(window().windowTitle(), folder + QStringLiteral("/Product.java"));
    // The reload came before the program ran, so the memo still shows the old (no) result.
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(output->toPlainText(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/output.txt")), 30000);
    // The program's terminal closes with it.
    QTRY_COMPARE_WITH_TIMEOUT(xtermWindows() - m_box->terminalsBefore, QSet<QString>(), 60000);
    clickWidget(button("ioReloadButton"));
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(output->toPlainText(), QStringLiteral("42"));
    QCOMPARE(dialogs().messages, QStringList());
}

// Guards JSHELL: it opens in the user's terminal in the source's folder, not in the folder the
// IDE was started in, also from a JDK folder with a blank (split, xterm would open a bare shell).
void TerminalRunsTest::jshellStartsInSourceFolder_data() {
    QTest::addColumn<bool>("blankInJdk");
    QTest::newRow("JDK as installed") << false;
    QTest::newRow("JDK folder with a blank") << true;
}

void TerminalRunsTest::jshellStartsInSourceFolder() {
    QFETCH(bool, blankInJdk);
    const QString folder = m_box->dir.filePath(QStringLiteral("shell here"));
    QVERIFY(QDir::setCurrent(m_box->dir.path()));
    Ide& ide = openIde(folder, QStringLiteral("Sum.java"), sumSource());
    QCOMPARE(ide.paths().startFolder, m_box->dir.path());
    if (blankInJdk) {
        const QString jdk = m_box->dir.filePath(QStringLiteral("my jdk"));
        QVERIFY(QFile::link(ide.settings().jdkPath, jdk));
        ide.settings().jdkPath = jdk;
    }

    const QString log = m_box->dir.filePath(QStringLiteral("jshell.log"));
    logTerminalTo(log);
    const QSet<QString> before = xtermWindows();
    m_session->trigger(Command::StartJshell);
    QCOMPARE(window().windowTitle(), ide.settings().jdkPath + QStringLiteral("/bin/./jshell"));
    const QString terminal = awaitNewTerminal(before);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QVERIFY(awaitLog(log, QStringLiteral("jshell>")));
    typeInto(terminal, QStringLiteral("Files.writeString(Path.of(\"here.txt\"), \"jshell\")"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(folder + QStringLiteral("/here.txt")),
                              QStringLiteral("jshell"), 30000);
    QVERIFY(!QFile::exists(m_box->dir.filePath(QStringLiteral("here.txt"))));
    typeInto(terminal, QStringLiteral("/exit"));
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 30000);
}

// Guards Run JAR of a console program: it runs in a terminal whose font is readable on a
// projector, holds its keyboard dialogue there and keeps the terminal open until Enter.
void TerminalRunsTest::consoleJarInTerminal() {
    const QString folder = m_box->dir.filePath(QStringLiteral("jar run"));
    Ide& ide = openIde(folder, QStringLiteral("Sum.java"), sumSource());
    const QString jdk = ide.settings().jdkPath;
    for (const QStringList& step :
         {QStringList{jdk + QStringLiteral("/bin/javac"), QStringLiteral("Sum.java")},
          QStringList{jdk + QStringLiteral("/bin/jar"), QStringLiteral("cfe"),
                      QStringLiteral("Sum.jar"), QStringLiteral("Sum"),
                      QStringLiteral("Sum.class")}}) {
        QProcess tool;
        tool.setWorkingDirectory(folder);
        tool.start(step.front(), step.mid(1));
        QVERIFY(tool.waitForFinished(60000) && tool.exitCode() == 0);
    }

    const QString log = m_box->dir.filePath(QStringLiteral("jar.log"));
    logTerminalTo(log);
    const QSet<QString> before = xtermWindows();
    m_session->trigger(Command::RunJar);
    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(m_session->outputLine(),
             jdk + QStringLiteral("/bin/java -jar ") + folder + QStringLiteral("/Sum.jar"));
    const QString terminal = awaitNewTerminal(before);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
    QVERIFY(awaitLog(log, QStringLiteral("Два числа:")));
    // 80 columns of xterm's default 6 × 13 font make a window under 500 pixels wide.
    int width = 0;
    QTRY_VERIFY2((width = xdotool({QStringLiteral("getwindowgeometry"), terminal})
                              .section(QStringLiteral("Geometry: "), 1)
                              .section(u'x', 0, 0)
                              .toInt()) >= 700,
                 qPrintable(QString::number(width)));
    typeInto(terminal, QStringLiteral("3 4"));
    QVERIFY(awaitLog(log, QStringLiteral("sum = 7")));
    QVERIFY(awaitLog(log, QStringLiteral("Нажмите Enter, чтобы закрыть окно")));
    QVERIFY(windowExists(terminal));
    typeInto(terminal, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 15000);
}

// Guards that a terminal the IDE started neither dies with the IDE nor depends on it: the real
// IDE runs the script from its menu, is killed, and the pupil's program goes on.
void TerminalRunsTest::terminalOutlivesTheIde() {
    const QString ideFolder = m_box->dir.filePath(QStringLiteral("ide"));
    const QString folder = m_box->dir.filePath(QStringLiteral("alone"));
    QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"),
                        ideFolder + QStringLiteral("/Vesk-mini")));
    writeLineFile(ideFolder + QStringLiteral("/jdk.ini"),
                  {realJdk(), QStringLiteral("xterm"), QString(), QStringLiteral("false"),
                   QStringLiteral("false"), QString()});
    writeLineFile(folder + QStringLiteral("/Sum.java"), sumSource());
    const QString log = m_box->dir.filePath(QStringLiteral("alone.log"));
    logTerminalTo(log);

    QProcess ide;
    ide.setWorkingDirectory(m_box->dir.path());
    ide.start(ideFolder + QStringLiteral("/Vesk-mini"), {folder + QStringLiteral("/Sum.java")});
    QVERIFY(ide.waitForStarted());
    QString window;
    const auto shown = [&] {
        window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(ide.processId())})
                     .section(u'\n', -1);
        return !window.isEmpty();
    };
    QVERIFY2(QTest::qWaitFor(shown, 20000), "the IDE window did not appear");
    // The keys go to the IDE once its window is the active one and has the focus.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QTRY_COMPARE(xdotool({QStringLiteral("getactivewindow")}), window);
    const QSet<QString> before = xtermWindows();
    // Menu "Cкрипт" is the fifth on the bar; its first entry compiles and runs with the script.
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
             QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Right"),
             QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Down"),
             QStringLiteral("Return")});
    const QString terminal = awaitNewTerminal(before);
    QVERIFY2(!terminal.isEmpty(), "no terminal window opened");

    ide.kill();
    QVERIFY(ide.waitForFinished(10000));
    QVERIFY(awaitLog(log, QStringLiteral("Запуск java программы")));
    QVERIFY(windowExists(terminal));
    typeInto(terminal, QStringLiteral("2 5"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(folder + QStringLiteral("/sum.txt")), QStringLiteral("7\n"),
                              30000);
    typeInto(terminal, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!windowExists(terminal), 15000);
}

QTEST_MAIN(TerminalRunsTest)
#include "terminal_runs_test.moc"

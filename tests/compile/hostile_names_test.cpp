#include "app/ide.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/direct_commands.h"
#include "build/io_panel_commands.h"
#include "build/script_commands.h"
#include "editor/document_commands.h"
#include "editor/java_editor.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "package/shortcut_commands.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

// Source files and folders with names a shell would take apart or run: every command that
// touches the name is run for real (javac, java, jar and jdeps in xterm windows, the deployed
// launcher, the desktop entry through gio), and a name that tried to run "touch PWNED" must
// never have created that file.

namespace {

// Notes that it ran and copies input.txt, in capitals, to output.txt.
QStringList programSource(const QString& className, bool isPublic) {
    return {
        QStringLiteral("import java.nio.file.*;"),
        (isPublic ? QStringLiteral("public class ") : QStringLiteral("class ")) + className +
            QStringLiteral(" {"),
        QStringLiteral("    public static void main(String[] args) throws Exception {"),
        QStringLiteral("        Path in = Path.of(\"input.txt\");"),
        QStringLiteral("        String text = Files.exists(in) ? Files.readString(in) : \"\";"),
        QStringLiteral("        Files.writeString(Path.of(\"output.txt\"), text.toUpperCase());"),
        QStringLiteral("        Files.writeString(Path.of(\"ran.txt\"), \"ran \" + text);"),
        QStringLiteral("    }"),
        QStringLiteral("}")};
}

} // namespace

class HostileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyCommandWithTheName_data();
    void everyCommandWithTheName();
    void missingToolInRealTerminal_data();
    void missingToolInRealTerminal();

private:
    TForm1& form() { return *m_ide->app.Form1; }
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(*m_ide->app.dialogs); }
    // Runs a command as its button does; returns the xterm windows it opened.
    QSet<QString> runWithTerminals(Command command, const QString& log);
    // Waits until the terminals have shown `text` (empty: until they close), then closes them.
    bool finishTerminals(const QSet<QString>& terminals, const QString& log, const QString& text);
    bool awaitRan(const QString& folder, bool expected);
    QStringList markers() const;

    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<Ide> m_ide;
};

void HostileNamesTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run under scripts/x11-session.sh)");
    for (const char* tool : {"xterm", "xdotool", "wmctrl", "javac", "java", "jar", "jdeps", "gio",
                             "desktop-file-validate"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    // The terminal of the direct compile, run and JAR commands is found by detection.
    qunsetenv("DESKTOP_SESSION");
}

void HostileNamesTest::init() {
    m_box = std::make_unique<XtermSandbox>();
    QVERIFY(m_box->dir.isValid());
}

void HostileNamesTest::cleanup() {
    m_box->closeNewTerminals();
    m_ide.reset();
    m_box.reset();
}

QSet<QString> HostileNamesTest::runWithTerminals(Command command, const QString& log) {
    // xterm reads these resources when it starts: it logs what it shows.
    writeLineFile(m_box->resources,
                  {QStringLiteral("*logging: true"), QStringLiteral("*logFile: ") + log});
    const QSet<QString> before = xtermWindows();
    form().run(command);
    QSet<QString> opened;
    // A terminal that is not waited for may take a moment to map its window.
    for (int i = 0; i < 30; ++i) {
        opened = xtermWindows() - before;
        if (!opened.isEmpty())
            break;
        QTest::qWait(100);
    }
    return opened;
}

bool HostileNamesTest::finishTerminals(const QSet<QString>& terminals, const QString& log,
                                       const QString& text) {
    bool shown = text.isEmpty();
    for (int i = 0; i < 600 && !shown; ++i) {
        shown = readText(log).contains(text);
        if (!shown)
            QTest::qWait(100);
    }
    if (!shown)
        qWarning("terminal log: %s", qPrintable(readText(log)));
    if (!text.isEmpty())
        for (const QString& window : terminals)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
    for (int i = 0; i < 300 && !(xtermWindows() & terminals).isEmpty(); ++i)
        QTest::qWait(100);
    return shown && (xtermWindows() & terminals).isEmpty();
}

bool HostileNamesTest::awaitRan(const QString& folder, bool expected) {
    const QString ran = folder + QStringLiteral("/ran.txt");
    if (expected) {
        for (int i = 0; i < 300 && !QFile::exists(ran); ++i)
            QTest::qWait(100);
    }
    const bool found = QFile::exists(ran);
    QFile::remove(ran);
    return found == expected;
}

QStringList HostileNamesTest::markers() const {
    QStringList found;
    for (const QString& root : {m_box->dir.path(), m_box->startDir, QDir::homePath()}) {
        QDirIterator it(root, {QStringLiteral("PWNED")}, QDir::Files | QDir::Hidden,
                        root == m_box->dir.path() ? QDirIterator::Subdirectories
                                                  : QDirIterator::NoIteratorFlags);
        while (it.hasNext())
            found << it.next();
    }
    return found;
}

// Guards every command that puts a file or folder name into a command line, a script, a
// settings file or a desktop entry: the command works or reports its error, and no part of the
// name ever runs as shell code.
void HostileNamesTest::everyCommandWithTheName_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("runs");
    const QString hello = QStringLiteral("Hello.java");
    QTest::newRow("folder: blanks") << "my java programs" << hello << "Hello" << true;
    QTest::newRow("folder: single quote") << "it's mine" << hello << "Hello" << true;
    QTest::newRow("folder: double quotes") << "say \"hi\"" << hello << "Hello" << true;
    QTest::newRow("folder: $()") << "$(touch PWNED)" << hello << "Hello" << true;
    QTest::newRow("folder: backquotes") << "`touch PWNED`" << hello << "Hello" << true;
    QTest::newRow("folder: semicolon") << ";touch PWNED;" << hello << "Hello" << true;
    QTest::newRow("folder: newline") << "two\nlines" << hello << "Hello" << true;
    QTest::newRow("folder: leading dash") << "-rf" << hello << "Hello" << true;
    QTest::newRow("folder: Cyrillic") << "Программы ученика" << hello << "Hello" << true;
    QTest::newRow("folder: all at once")
        << "-a b'c\"d$(touch PWNED)`touch PWNED`;touch PWNED\nЯ \\ $HOME" << hello << "Hello"
        << true;
    // A file's class is named after it, so most of these programs compile but cannot run.
    QTest::newRow("file: blanks") << "src"
                                  << "My Hello.java"
                                  << "Hello" << false;
    QTest::newRow("file: quotes") << "src"
                                  << "it's \"x\".java"
                                  << "Hello" << false;
    QTest::newRow("file: $()") << "src"
                               << "$(touch PWNED).java"
                               << "Hello" << false;
    QTest::newRow("file: backquotes") << "src"
                                      << "`touch PWNED`.java"
                                      << "Hello" << false;
    QTest::newRow("file: semicolon") << "src"
                                     << ";touch PWNED;.java"
                                     << "Hello" << false;
    QTest::newRow("file: newline") << "src"
                                   << "a\nb.java"
                                   << "Hello" << false;
    QTest::newRow("file: leading dash") << "src"
                                        << "-Hello.java"
                                        << "Hello" << false;
    QTest::newRow("file: Cyrillic") << "src"
                                    << "Привет.java"
                                    << "Привет" << true;
}

void HostileNamesTest::everyCommandWithTheName() {
    QFETCH(QString, folderName);
    QFETCH(QString, fileName);
    QFETCH(QString, className);
    QFETCH(bool, runs);
    const QString folder = m_box->dir.filePath(folderName);
    const QString file = folder + u'/' + fileName;
    const QString baseName = fileName.chopped(5);
    // The IDE's own folder carries the hostile name too.
    const QString ideFolder = m_box->dir.filePath(
        QStringLiteral("ide ") + (fileName == QLatin1String("Hello.java") ? folderName : baseName));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(ideFolder));
    for (const QString name : {"Vesk-mini", "Запуск0", "Запускfx0"})
        QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/") + name, ideFolder + u'/' + name));
    const QString realName = baseName == className ? className : QString();
    const QStringList source = programSource(className, !realName.isEmpty());
    const QString log = m_box->dir.filePath(QStringLiteral("terminal.log"));
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                  ideFolder + QStringLiteral("/Vesk-mini"));
    App& app = m_ide->app;
    app.st.JdkPath = realJdk();
    app.st.TerminalProgram = QStringLiteral("xterm");
    form().ProcessUTF8_2.TerminalProgram = app.st.TerminalProgram;
    form().SynEdit1->setLines(source);

    // Save as, then Open: the file lands under its name and the panel's folder follows it.
    dialogs().answer(file);
    form().run(&BitBtn5Click);
    QCOMPARE(readBytes(file), joinLines(source));
    dialogs().answer(file);
    form().run(&SpeedButton4Click);
    QCOMPARE(app.st.FileDir, folder + u'/');

    // Input/output panel: save, compile (waits for its terminal), run and reload.
    form().Memo2->setPlainText(QStringLiteral("data"));
    form().run(&SpeedButton11Click);
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("data\n"));
    runWithTerminals(&SpeedButton9Click, log);
    QVERIFY(QFile::exists(folder + u'/' + className + QStringLiteral(".class")));
    QSet<QString> terminals = runWithTerminals(&SpeedButton10Click, log);
    QVERIFY(finishTerminals(terminals, log, QString()));
    QVERIFY(awaitRan(folder, runs));
    form().run(&SpeedButton12Click);
    QCOMPARE(form().Memo3->toPlainText(), runs ? QStringLiteral("DATA") : QString());
    QCOMPARE(dialogs().messages, QStringList());

    // The scripts: the compile-and-run script compiles again, the run script only runs.
    QFile::remove(folder + u'/' + className + QStringLiteral(".class"));
    terminals = runWithTerminals(&BitBtn2Click, log + QStringLiteral(".1"));
    QCOMPARE(terminals.size(), 1);
    QVERIFY(finishTerminals(terminals, log + QStringLiteral(".1"),
                            QStringLiteral("Конец работы java программы")));
    QVERIFY(QFile::exists(folder + u'/' + className + QStringLiteral(".class")));
    QVERIFY(awaitRan(folder, runs));
    terminals = runWithTerminals(&SpeedButton15Click, log + QStringLiteral(".2"));
    QVERIFY(finishTerminals(terminals, log + QStringLiteral(".2"),
                            QStringLiteral("Конец работы java программы")));
    QVERIFY(awaitRan(folder, runs));
    terminals = runWithTerminals(&MenuItem100Click, log + QStringLiteral(".3"));
    QVERIFY(finishTerminals(terminals, log + QStringLiteral(".3"), QString(58, u'-')));
    if (runs)
        QVERIFY(readText(log + QStringLiteral(".3")).contains(QStringLiteral("java.base")));
    QCOMPARE(dialogs().messages, QStringList());

    // Manifest and JAR: the jar tool runs in a terminal of its own, then the JAR is started.
    // A class name with a line break would spread over two lines of a manifest or init.ini,
    // the second read as a value of its own: those files are refused.
    const bool oneLine = !baseName.contains(u'\n');
    const auto refused = [&](const QString& fileName) {
        return oneLine ? QStringList()
                       : QStringList{QStringLiteral("Unable to create file \"%1\": \"%2\" holds "
                                                    "a line break")
                                         .arg(fileName, baseName)};
    };
    form().run(&SpeedButton19Click);
    QCOMPARE(dialogs().messages, refused(QStringLiteral("META-INF/MANIFEST.MF")));
    dialogs().messages.clear();
    if (oneLine)
        QCOMPARE(readLineFile(folder + QStringLiteral("/META-INF/MANIFEST.MF")),
                 (QStringList{QStringLiteral("Manifest-Version: 1.0"),
                              QStringLiteral("main-class: ") + baseName}));
    else
        QVERIFY(!QFile::exists(folder + QStringLiteral("/META-INF/MANIFEST.MF")));
    terminals = runWithTerminals(&SpeedButton3Click, log + QStringLiteral(".4"));
    QVERIFY(finishTerminals(terminals, log, QString()));
    QCOMPARE(dialogs().messages, refused(QStringLiteral("MYMANIFEST.MF")));
    dialogs().messages.clear();
    const QString jarFile = folder + u'/' + baseName + QStringLiteral(".jar");
    QCOMPARE(QFile::exists(jarFile), oneLine);
    if (runs) {
        form().run(&SpeedButton5Click);
        QVERIFY(awaitRan(folder, true));
    }
    QCOMPARE(dialogs().messages, QStringList());

    // The launcher and its settings, deployed and started as a pupil would.
    form().run(&MenuItem101Click);
    if (oneLine)
        QCOMPARE(readLineFile(folder + QStringLiteral("/init.ini")).value(1), baseName);
    form().run(&MenuItem102Click);
    form().run(&MenuItem77Click);
    form().run(&MenuItem78Click);
    QCOMPARE(dialogs().messages,
             refused(QStringLiteral("init.ini")) + refused(QStringLiteral("init.ini")));
    QCOMPARE(QFile::exists(folder + QStringLiteral("/init.ini")), oneLine);
    dialogs().messages.clear();
    const QString launcher = folder + QStringLiteral("/Запуск");
    for (const QString& deployed : {launcher, launcher + QStringLiteral("fx")})
        QTRY_VERIFY(QFileInfo(deployed).isExecutable());
    QProcess started;
    started.setWorkingDirectory(folder);
    started.start(launcher, {});
    QVERIFY(started.waitForFinished(60000));
    QCOMPARE(started.exitCode() == 0, runs);
    QVERIFY(awaitRan(folder, runs));

    // HTML export under the file's own name.
    const QString page = folder + u'/' + baseName + QStringLiteral(".html");
    dialogs().answer(page);
    form().run(&MenuItem75Click);
    QVERIFY(readText(page).contains(QStringLiteral("File_export_html")));

    // The desktop entry of an IDE folder with the name: valid, and the desktop starts the IDE
    // from that folder.
    form().run(&MenuItem74Click);
    const QString entry = ideFolder + QStringLiteral("/Vesk-mini.desktop");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    QVERIFY(gio.waitForFinished(30000));
    QVERIFY2(gio.exitCode() == 0, gio.readAllStandardError().constData());
    const QString ide = ideFolder + QStringLiteral("/Vesk-mini");
    qint64 pid = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
                if (QFileInfo(QStringLiteral("/proc/") + process + QStringLiteral("/exe"))
                        .symLinkTarget() == ide)
                    pid = process.toLongLong();
            return pid > 0;
        }(),
        20000);
    const QString startedIn = QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget();
    ::kill(pid_t(pid), SIGKILL);
    QCOMPARE(startedIn, ideFolder);

    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(markers(), QStringList());
}

// Guards the commands that leave a missing JDK tool to the terminal: the terminal says so, the
// IDE says nothing, and Compile, which waits for its terminal, comes back once the pupil closes
// the window (xterm keeps it open with a shell after the failed start).
void HostileNamesTest::missingToolInRealTerminal_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("tool");
    QTest::newRow("Compile") << Command(SpeedButton2Click) << "/bin/javac";
    QTest::newRow("Run class") << Command(SpeedButton1Click) << "/bin/java";
    QTest::newRow("Build JAR") << Command(SpeedButton3Click) << "/bin/jar";
    QTest::newRow("JSHELL") << Command(MenuItem50Click) << "/bin/./jshell";
}

void HostileNamesTest::missingToolInRealTerminal() {
    QFETCH(Command, command);
    QFETCH(QString, tool);
    const QString folder = m_box->dir.filePath(QStringLiteral("src"));
    const QString jdk = m_box->dir.filePath(QStringLiteral("jdk"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(jdk + QStringLiteral("/bin")));
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                  m_box->dir.filePath(QStringLiteral("ide/Vesk-mini")));
    App& app = m_ide->app;
    app.st.CurrentFile = folder + QStringLiteral("/Hello.java");
    app.st.JdkPath = jdk;
    app.st.TerminalProgram = QStringLiteral("xterm");
    form().ProcessUTF8_2.TerminalProgram = app.st.TerminalProgram;
    form().SynEdit1->setLines(programSource(QStringLiteral("Hello"), true));
    const QString log = m_box->dir.filePath(QStringLiteral("missing.log"));
    writeLineFile(m_box->resources,
                  {QStringLiteral("*logging: true"), QStringLiteral("*logFile: ") + log});

    // The pupil: reads the terminal's message, then closes its window. A thread of its own,
    // because Compile blocks this one until the terminal has ended.
    const QSet<QString> before = xtermWindows();
    std::atomic<bool> reported = false;
    std::thread pupil([&] {
        for (int i = 0; i < 300 && !reported; ++i) {
            reported = readText(log).contains(jdk + tool);
            if (!reported)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const QString& window : xtermWindows() - before)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
    });
    form().run(command);
    pupil.join();

    QVERIFY2(reported, qPrintable(readText(log)));
    QCOMPARE(dialogs().messages, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(xtermWindows() - before, QSet<QString>(), 30000);
}

QTEST_MAIN(HostileNamesTest)
#include "hostile_names_test.moc"

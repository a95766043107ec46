#include "core/line_file.h"
#include "core/process_runner.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

// Source files and folders with names a shell would take apart or run: every command that
// touches the name is run for real (javac, java, jar and jdeps in xterm windows, the deployed
// launcher, the desktop entry through gio), and a name that tried to run "touch PWNED" must
// never have created that file.

Q_DECLARE_METATYPE(Command)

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
    void missingToolNamedBeforeAnyTerminal_data();
    void missingToolNamedBeforeAnyTerminal();

private:
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    // Runs a command as its button does; once the runner has started a terminal, returns the
    // xterm windows that opened.
    QSet<QString> runWithTerminals(Command command, const QString& log);
    // Waits until the terminals have shown `text` (empty: until they close), then closes them.
    bool finishTerminals(const QSet<QString>& terminals, const QString& log, const QString& text);
    bool awaitRan(const QString& folder, bool expected);
    QStringList markers() const;

    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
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
    if (m_session)
        m_session->waitForChildren();
    m_session.reset();
    m_box.reset();
}

QSet<QString> HostileNamesTest::runWithTerminals(Command command, const QString& log) {
    // xterm reads these resources when it starts: it logs what it shows.
    writeLineFile(m_box->resources,
                  {QStringLiteral("*logging: true"), QStringLiteral("*logFile: ") + log});
    const QSet<QString> before = xtermWindows();
    QSignalSpy started(&m_session->ide.processes(), &ProcessRunner::started);
    const qsizetype messages = dialogs().messages.size();
    m_session->trigger(command);
    // A script's terminal starts once chmod has ended; a refused start is reported instead.
    const auto terminalStarted = [&] {
        for (const QList<QVariant>& arguments : started)
            if (arguments.at(0).toStringList().contains(QLatin1String("-e")))
                return true;
        return false;
    };
    if (!QTest::qWaitFor([&] { return terminalStarted() || dialogs().messages.size() > messages; },
                         30000) ||
        !terminalStarted())
        return {};
    // A terminal may take a moment to map its window, and one whose program fails at once may
    // be gone before it does.
    QSet<QString> opened;
    const auto mapped = [&] {
        opened = xtermWindows() - before;
        return !opened.isEmpty();
    };
    if (!QTest::qWaitFor(mapped, 5000))
        qInfo("no terminal window seen");
    return opened;
}

bool HostileNamesTest::finishTerminals(const QSet<QString>& terminals, const QString& log,
                                       const QString& text) {
    const bool shown =
        text.isEmpty() || QTest::qWaitFor([&] { return readText(log).contains(text); }, 60000);
    if (!shown)
        qWarning("terminal log: %s", qPrintable(readText(log)));
    if (!text.isEmpty())
        for (const QString& window : terminals)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
    const bool closed =
        QTest::qWaitFor([&] { return (xtermWindows() & terminals).isEmpty(); }, 30000);
    return shown && closed;
}

bool HostileNamesTest::awaitRan(const QString& folder, bool expected) {
    const QString ran = folder + QStringLiteral("/ran.txt");
    const bool found =
        expected ? QTest::qWaitFor([&] { return QFile::exists(ran); }, 30000) : QFile::exists(ran);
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
    m_session = std::make_unique<IdeSession>(ideFolder);
    Ide& ide = m_session->ide;
    ide.settings().jdkPath = realJdk();
    ide.settings().terminalProgram = QStringLiteral("xterm");
    EditorLines(m_session->editor()).set(source);

    // Save as, then Open: the file lands under its name and the panel's folder follows it.
    dialogs().answer(file);
    m_session->trigger(Command::SaveFileAs);
    QCOMPARE(readBytes(file), joinLines(source));
    dialogs().answer(file);
    m_session->trigger(Command::OpenFile);
    QCOMPARE(ide.ioFolder(), folder + u'/');

    // Input/output panel: save, compile (the IDE waits for its terminal), run and reload.
    auto* input = childNamed<QPlainTextEdit>(&m_session->window(), "inputText");
    auto* output = childNamed<QPlainTextEdit>(&m_session->window(), "outputText");
    input->setPlainText(QStringLiteral("data"));
    m_session->trigger(Command::IoSaveInput);
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("data\n"));
    runWithTerminals(Command::IoCompile, log);
    QVERIFY(m_session->waitForChildren());
    QVERIFY(QFile::exists(folder + u'/' + className + QStringLiteral(".class")));
    QSet<QString> terminals = runWithTerminals(Command::IoRun, log);
    QVERIFY(finishTerminals(terminals, log, QString()));
    QVERIFY(awaitRan(folder, runs));
    m_session->trigger(Command::IoReload);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(output->toPlainText(), runs ? QStringLiteral("DATA") : QString());
    QCOMPARE(dialogs().messages, QStringList());

    // The scripts: the compile-and-run script compiles again, the run script only runs.
    QFile::remove(folder + u'/' + className + QStringLiteral(".class"));
    terminals = runWithTerminals(Command::CompileAndRunWithScript, log + QStringLiteral(".1"));
    QCOMPARE(terminals.size(), 1);
    QVERIFY(finishTerminals(terminals, log + QStringLiteral(".1"),
                            QStringLiteral("Конец работы java программы")));
    QVERIFY(QFile::exists(folder + u'/' + className + QStringLiteral(".class")));
    QVERIFY(awaitRan(folder, runs));
    terminals = runWithTerminals(Command::RunWithScript, log + QStringLiteral(".2"));
    QVERIFY(finishTerminals(terminals, log + QStringLiteral(".2"),
                            QStringLiteral("Конец работы java программы")));
    QVERIFY(awaitRan(folder, runs));
    terminals = runWithTerminals(Command::ListModulesWithJdeps, log + QStringLiteral(".3"));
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
                       : QStringList{
                             QStringLiteral("Не удаётся записать файл «%1»: в «%2» есть перевод "
                                            "строки.")
                                 .arg(fileName, baseName)};
    };
    m_session->trigger(Command::WriteManifest);
    QCOMPARE(dialogs().messages, refused(QStringLiteral("META-INF/MANIFEST.MF")));
    dialogs().messages.clear();
    if (oneLine)
        QCOMPARE(readLineFile(folder + QStringLiteral("/META-INF/MANIFEST.MF")),
                 (QStringList{QStringLiteral("Manifest-Version: 1.0"),
                              QStringLiteral("main-class: ") + baseName}));
    else
        QVERIFY(!QFile::exists(folder + QStringLiteral("/META-INF/MANIFEST.MF")));
    terminals = runWithTerminals(Command::BuildJar, log + QStringLiteral(".4"));
    QVERIFY(finishTerminals(terminals, log, QString()));
    QCOMPARE(dialogs().messages, refused(QStringLiteral("MYMANIFEST.MF")));
    dialogs().messages.clear();
    const QString jarFile = folder + u'/' + baseName + QStringLiteral(".jar");
    QCOMPARE(QFile::exists(jarFile), oneLine);
    if (runs) {
        m_session->trigger(Command::RunJar);
        QVERIFY(awaitRan(folder, true));
    }
    QCOMPARE(dialogs().messages, QStringList());

    // The launcher and its settings, deployed and started as a pupil would.
    m_session->trigger(Command::WriteFxLauncherIni);
    if (oneLine)
        QCOMPARE(readLineFile(folder + QStringLiteral("/init.ini")).value(1), baseName);
    m_session->trigger(Command::DeployFxLauncher);
    m_session->trigger(Command::WriteLauncherIni);
    m_session->trigger(Command::DeployLauncher);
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
    m_session->trigger(Command::ExportHtml);
    QVERIFY(readText(page).contains(QStringLiteral("File_export_html")));

    // The desktop entry of an IDE folder with the name: valid, and the desktop starts the IDE
    // from that folder.
    m_session->trigger(Command::WriteDesktopShortcut);
    const QString entry = ideFolder + QStringLiteral("/Vesk-mini.desktop");
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
    QVERIFY(gio.waitForFinished(30000));
    QVERIFY2(gio.exitCode() == 0, gio.readAllStandardError().constData());
    const QString ideExe = ideFolder + QStringLiteral("/Vesk-mini");
    qint64 pid = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
                if (QFileInfo(QStringLiteral("/proc/") + process + QStringLiteral("/exe"))
                        .symLinkTarget() == ideExe)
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

// Guards the commands with a JDK folder that lacks their tool: the IDE names the missing tool
// before any terminal opens (in one, the shell would only say that it finds no such file, or
// the window would flash and close), and nothing is left running.
void HostileNamesTest::missingToolNamedBeforeAnyTerminal_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("tool");
    QTest::newRow("Compile") << Command::IoCompile << "/bin/javac";
    QTest::newRow("Run class") << Command::IoRun << "/bin/java";
    QTest::newRow("Build JAR") << Command::BuildJar << "/bin/jar";
    QTest::newRow("JSHELL") << Command::StartJshell << "/bin/jshell";
}

void HostileNamesTest::missingToolNamedBeforeAnyTerminal() {
    QFETCH(Command, command);
    QFETCH(QString, tool);
    const QString folder = m_box->dir.filePath(QStringLiteral("src"));
    const QString jdk = m_box->dir.filePath(QStringLiteral("jdk"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(jdk + QStringLiteral("/bin")));
    m_session = std::make_unique<IdeSession>(m_box->dir.filePath(QStringLiteral("ide")));
    Ide& ide = m_session->ide;
    ide.setCurrentFile(folder + QStringLiteral("/Hello.java"));
    ide.setIoFolder(folder + u'/');
    ide.settings().jdkPath = jdk;
    ide.settings().terminalProgram = QStringLiteral("xterm");
    EditorLines(m_session->editor()).set(programSource(QStringLiteral("Hello"), true));

    const QSet<QString> before = xtermWindows();
    m_session->trigger(command);
    QVERIFY(m_session->waitForChildren());
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY2(dialogs().messages[0].contains(u'«' + jdk + tool + u'»'),
             qPrintable(dialogs().messages[0]));
    QTest::qWait(1000);
    QCOMPARE(xtermWindows() - before, QSet<QString>());
}

QTEST_MAIN(HostileNamesTest)
#include "hostile_names_test.moc"

#include "compile/scripts.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>
#include <sys/stat.h>

Q_DECLARE_METATYPE(Command)

namespace {

const QString kNoTerminal = QStringLiteral("vesk-no-such-terminal");

const QStringList kSum = {
    QStringLiteral("package demo;"),
    QStringLiteral("public class Sum {"),
    QStringLiteral("    public static void main(String[] args) {}"),
    QStringLiteral("}"),
};

int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

void run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(-1) && process.exitCode() == 0,
             qPrintable(program + u' ' + process.readAllStandardError()));
}

// A JDK folder whose tools are stand-ins that do nothing: the commands find them there.
QString fakeJdk(const QString& folder, const QStringList& tools) {
    QDir().mkpath(folder + QStringLiteral("/bin"));
    for (const QString& tool : tools) {
        const QString path = folder + QStringLiteral("/bin/") + tool;
        writeLineFile(path, {QStringLiteral("#!/bin/sh")});
        ::chmod(QFile::encodeName(path).constData(), 0755);
    }
    return folder;
}

} // namespace

class CompileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scriptCommandsPrepareAndStart_data();
    void scriptCommandsPrepareAndStart();
    void scriptTerminalStartsInSourceFolder_data();
    void scriptTerminalStartsInSourceFolder();
    void emptyEditorDoesNothing_data();
    void emptyEditorDoesNothing();
    void commandsStopOnBadFileOrFolder_data();
    void commandsStopOnBadFileOrFolder();
    void savingCommandsWithoutFileAskForName_data();
    void savingCommandsWithoutFileAskForName();
    void jdepsWithoutFileUsesStartFolder();
    void commandsNoteTheirFileAsBuilt_data();
    void commandsNoteTheirFileAsBuilt();
    void missingProgram_data();
    void missingProgram();
    void appletViewerGetsTheSource_data();
    void appletViewerGetsTheSource();
    void runJarStartsTheJar();
    void runJarWithoutJar();
    void ioPanelSavesAndReloads();
    void ioPanelReportsBadFiles();
    void inputOutputToggleKeepsInputEdits();
    void runAndReloadFollowsRunClass();

private:
    // A fresh IDE whose settings come from an empty folder, with the source in `folder`; the
    // runner's reports go to m_started.
    Ide& openIde(const QString& folder, const QStringList& source);
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    MainWindow& window() { return m_session->window(); }
    QPlainTextEdit* inputText() { return childNamed<QPlainTextEdit>(&window(), "inputText"); }
    QPlainTextEdit* outputText() { return childNamed<QPlainTextEdit>(&window(), "outputText"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<IdeSession> m_session;
    std::unique_ptr<QSignalSpy> m_started;
    QString m_startDir;
};

void CompileCommandsTest::init() {
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void CompileCommandsTest::cleanup() {
    if (m_session)
        QVERIFY(m_session->waitForChildren());
    m_started.reset();
    m_session.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

Ide& CompileCommandsTest::openIde(const QString& folder, const QStringList& source) {
    QDir().mkpath(m_dir->filePath(QStringLiteral("ide")));
    m_session = std::make_unique<IdeSession>(m_dir->filePath(QStringLiteral("ide")));
    Ide& ide = m_session->ide;
    ide.document().setFilePath(folder.isEmpty() ? QString() : folder + QStringLiteral("/Sum.java"));
    ide.document().setIoFolder(folder + u'/');
    EditorLines(m_session->editor()).set(source);
    ide.settings().terminalProgram = kNoTerminal;
    ide.showOutput(QStringLiteral("previous"));
    m_started = std::make_unique<QSignalSpy>(&ide.processes(), &ProcessRunner::started);
    return ide;
}

// Guards everything the script commands do before the terminal opens: the saved source, the
// script beside it with mode 755 as it is written (also over an old world-writable one, with
// no chmod started), the IDE's own working folder left alone, the file noted for the output line
// and the one-word terminal command; the missing terminal is then reported.
void CompileCommandsTest::scriptCommandsPrepareAndStart_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("package");
    QTest::addColumn<bool>("saves");
    QTest::newRow("compile and run, package")
        << Command::CompileAndRunWithScript << "0_compile_run.sh" << true << true;
    QTest::newRow("compile and run, no package")
        << Command::CompileAndRunWithScript << "0_compile_run.sh" << false << true;
    QTest::newRow("compile and run from the script menu")
        << Command::CompileAndRunFromScriptMenu << "0_compile_run.sh" << true << true;
    QTest::newRow("run, package") << Command::RunWithScript << "0_file_run.sh" << true << true;
    QTest::newRow("run, no package") << Command::RunWithScript << "0_file_run.sh" << false << true;
    QTest::newRow("run from the run menu")
        << Command::RunWithScriptFromRunMenu << "0_file_run.sh" << false << true;
    QTest::newRow("jdeps, package")
        << Command::ListModulesWithJdeps << "0_jdeps.sh" << true << false;
    QTest::newRow("jdeps, no package")
        << Command::ListModulesWithJdeps << "0_jdeps.sh" << false << false;
}

void CompileCommandsTest::scriptCommandsPrepareAndStart() {
    QFETCH(Command, command);
    QFETCH(QString, script);
    QFETCH(bool, package);
    QFETCH(bool, saves);
    const QString folder = m_dir->filePath(QStringLiteral("my java"));
    QVERIFY(QDir().mkpath(folder));
    QStringList source = kSum;
    if (!package)
        source.removeFirst();
    Ide& ide = openIde(folder, source);
    const QString jdk = fakeJdk(m_dir->filePath(QStringLiteral("jdk-17")),
                                {QStringLiteral("javac"), QStringLiteral("java")});
    ide.settings().jdkPath = jdk;
    ide.settings().javaOptions = QStringLiteral("-ea");
    writeBytes(folder + QStringLiteral("/Sum.java"), "on disk\n");
    writeBytes(folder + u'/' + script, "old script\n");
    QVERIFY(::chmod(QFile::encodeName(folder + u'/' + script).constData(), 0777) == 0);

    m_session->trigger(command);
    QVERIFY(m_session->waitForChildren());

    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral("Не найдена программа «%1». Проверьте папку JDK и терминал "
                                        "в «Настройка → Параметры».")
                             .arg(kNoTerminal)});
    QCOMPARE(QDir::currentPath(), m_startDir);
    QCOMPARE(modeOf(folder + u'/' + script), 0755);
    QCOMPARE(readBytes(folder + QStringLiteral("/Sum.java")),
             saves ? joinLines(source) : QByteArray("on disk\n"));
    QCOMPARE(ide.lastBuiltFile(), QStringLiteral("Sum.java"));
    const QString qualified = package ? QStringLiteral("demo.Sum") : QStringLiteral("Sum");
    const SourceContext context = sourceContextOf(folder + QStringLiteral("/Sum.java"), source, {});
    QStringList expected;
    if (script == QLatin1String("0_compile_run.sh")) {
        expected = compileRunScript(ide.settings(), context);
        QVERIFY(expected.contains(jdk + QStringLiteral("/bin/java -ea ") + qualified));
        QCOMPARE(expected.filter(QStringLiteral(" -d ./ ")).size(), package ? 1 : 0);
    } else if (script == QLatin1String("0_file_run.sh")) {
        expected = fileRunScript(ide.settings(), context);
        QVERIFY(expected.contains(jdk + QStringLiteral("/bin/java -ea ") + qualified));
    } else {
        expected = jdepsScript(ide.settings(), context);
        QVERIFY(expected.contains(
            jdk + QStringLiteral("/bin/jdeps ") +
            (package ? QStringLiteral("demo/Sum.class") : QStringLiteral("Sum.class"))));
    }
    QCOMPARE(readBytes(folder + u'/' + script), joinLines(expected));
    QCOMPARE(m_session->outputLine(), u'"' + folder + QStringLiteral("\"/") + script);
    // Nothing started: the terminal could not be.
    QCOMPARE(startedChildren(*m_started), QList<QStringList>{});
}

// Guards the terminal a script runs in: started at once as the only child, in the source folder
// (not the folder the IDE started in), with the script as its one command word. No terminal can
// run in this offscreen test, so a stand-in records where and how it was started.
void CompileCommandsTest::scriptTerminalStartsInSourceFolder_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("script");
    QTest::newRow("compile and run") << Command::CompileAndRunWithScript << "0_compile_run.sh";
    QTest::newRow("run") << Command::RunWithScript << "0_file_run.sh";
    QTest::newRow("jdeps") << Command::ListModulesWithJdeps << "0_jdeps.sh";
}

void CompileCommandsTest::scriptTerminalStartsInSourceFolder() {
    QFETCH(Command, command);
    QFETCH(QString, script);
    const QString folder = m_dir->filePath(QStringLiteral("it's \"my\" java"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    const QString terminal = m_dir->filePath(QStringLiteral("terminal"));
    writeLineFile(terminal, {QStringLiteral("#!/bin/sh"), QStringLiteral("pwd > \"$0.part\""),
                             QStringLiteral("printf '%s\\n' \"$@\" >> \"$0.part\""),
                             QStringLiteral("mv \"$0.part\" \"$0.out\"")});
    QVERIFY(::chmod(QFile::encodeName(terminal).constData(), 0755) == 0);
    Ide& ide = openIde(folder, kSum);
    ide.settings().terminalProgram = terminal;

    m_session->trigger(command);
    QVERIFY(m_session->waitForChildren());

    QCOMPARE(dialogs().messages, QStringList());
    const QString word = terminalCommandText(folder, script);
    QCOMPARE(m_session->outputLine(), word);
    QCOMPARE(startedChildren(*m_started), (QList<QStringList>{{terminal, "-e", word}}));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(terminal + QStringLiteral(".out")), 10000);
    QCOMPARE(readLineFile(terminal + QStringLiteral(".out")),
             (QStringList{folder, QStringLiteral("-e"), word}));
    QVERIFY(QDir(elsewhere).entryList(QDir::Files).isEmpty());
}

// Guards the rule that a source command with an empty editor does nothing at all.
void CompileCommandsTest::emptyEditorDoesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("compile and run script") << Command::CompileAndRunWithScript;
    QTest::newRow("run script") << Command::RunWithScript;
    QTest::newRow("jdeps") << Command::ListModulesWithJdeps;
    QTest::newRow("panel compile") << Command::IoCompile;
    QTest::newRow("panel run") << Command::IoRun;
    QTest::newRow("applet") << Command::RunApplet;
    QTest::newRow("jar") << Command::RunJar;
}

void CompileCommandsTest::emptyEditorDoesNothing() {
    QFETCH(Command, command);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    QVERIFY(QDir::setCurrent(elsewhere));
    Ide& ide = openIde(folder, {});
    ide.noteBuiltFile(QStringLiteral("Old.java"));
    const QString title = window().windowTitle();

    m_session->trigger(command);

    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(QDir::currentPath(), elsewhere);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
    QCOMPARE(m_session->outputLine(), QStringLiteral("previous"));
    QCOMPARE(window().windowTitle(), title);
    QCOMPARE(ide.lastBuiltFile(), QStringLiteral("Old.java"));
    QCOMPARE(m_started->size(), 0);
}

// Guards the stop at a source that cannot be saved or a folder that cannot be entered: the
// error is reported and nothing is written or started.
void CompileCommandsTest::commandsStopOnBadFileOrFolder_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("/nonexistent-vesk/src/Sum.java");
    const QString cannotSave =
        QStringLiteral("Не удаётся записать файл «%1»: нет такой папки или нет права на запись.")
            .arg(missing);
    const QString cannotEnter =
        QStringLiteral("Папка «/nonexistent-vesk/src» недоступна: её нет или в неё нельзя войти.");
    QTest::newRow("compile and run script, missing folder")
        << Command::CompileAndRunWithScript << missing << cannotSave;
    QTest::newRow("compile, missing folder") << Command::IoCompile << missing << cannotSave;
    QTest::newRow("run class, missing folder") << Command::IoRun << missing << cannotEnter;
    QTest::newRow("jdeps, missing folder")
        << Command::ListModulesWithJdeps << missing << cannotEnter;
    QTest::newRow("applet, missing folder") << Command::RunApplet << missing << cannotEnter;
    QTest::newRow("jar, missing folder") << Command::RunJar << missing << cannotEnter;
}

void CompileCommandsTest::commandsStopOnBadFileOrFolder() {
    QFETCH(Command, command);
    QFETCH(QString, currentFile);
    QFETCH(QString, message);
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    Ide& ide = openIde(QString(), kSum);
    ide.document().setFilePath(currentFile);

    m_session->trigger(command);

    QCOMPARE(dialogs().messages, QStringList{message});
    QCOMPARE(QDir::currentPath(), elsewhere);
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
    QCOMPARE(m_session->outputLine(), QStringLiteral("previous"));
    QCOMPARE(m_started->size(), 0);
}

// Guards the commands that save first on a text that belongs to no file yet: "Сохранить как"
// asks for its name; a cancel writes and starts nothing, a name is written and the command goes
// on there.
void CompileCommandsTest::savingCommandsWithoutFileAskForName_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("compile and run script") << Command::CompileAndRunWithScript;
    QTest::newRow("run script") << Command::RunWithScript;
    QTest::newRow("compile") << Command::IoCompile;
}

void CompileCommandsTest::savingCommandsWithoutFileAskForName() {
    QFETCH(Command, command);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    Ide& ide = openIde(QString(), kSum);

    m_session->trigger(command);
    QCOMPARE(dialogs().shownDialogs.size(), 1);
    QCOMPARE(dialogs().shownDialogs[0].kind, FileDialog::Save);
    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(m_started->size(), 0);
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
    QVERIFY(ide.document().filePath().isEmpty());

    dialogs().answer(folder + QStringLiteral("/Sum.java"));
    m_session->trigger(command);
    QVERIFY(m_session->waitForChildren());
    QCOMPARE(readBytes(folder + QStringLiteral("/Sum.java")), joinLines(kSum));
    QCOMPARE(ide.document().filePath(), folder + QStringLiteral("/Sum.java"));
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
}

// Guards jdeps without a file name: it goes on in the folder the IDE started in with the bare
// ".class".
void CompileCommandsTest::jdepsWithoutFileUsesStartFolder() {
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    openIde(QString(), kSum);

    m_session->trigger(Command::ListModulesWithJdeps);
    QVERIFY(m_session->waitForChildren());

    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral("Не найдена программа «%1». Проверьте папку JDK и терминал "
                                        "в «Настройка → Параметры».")
                             .arg(kNoTerminal)});
    QCOMPARE(readLineFile(elsewhere + QStringLiteral("/0_jdeps.sh")).value(4),
             QStringLiteral("/bin/jdeps demo/.class"));
    QCOMPARE(modeOf(elsewhere + QStringLiteral("/0_jdeps.sh")), 0755);
    QCOMPARE(m_session->outputLine(), u'"' + elsewhere + QStringLiteral("\"/0_jdeps.sh"));
}

// Guards which commands name their file as the one the output line shows after the new-file
// command: the build and run commands do, a compile names it in the caption instead.
void CompileCommandsTest::commandsNoteTheirFileAsBuilt_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("noted");
    QTest::newRow("compile and run script") << Command::CompileAndRunWithScript << "Sum.java";
    QTest::newRow("jdeps") << Command::ListModulesWithJdeps << "Sum.java";
    QTest::newRow("applet") << Command::RunApplet << "Sum.java";
    QTest::newRow("jar") << Command::RunJar << "Sum.java";
    QTest::newRow("compile") << Command::IoCompile << "Old.java";
}

void CompileCommandsTest::commandsNoteTheirFileAsBuilt() {
    QFETCH(Command, command);
    QFETCH(QString, noted);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(folder));
    Ide& ide = openIde(folder, kSum);
    ide.settings().jdkPath = fakeJdk(m_dir->filePath(QStringLiteral("jdk")),
                                     {QStringLiteral("javac"), QStringLiteral("java")});
    writeBytes(folder + QStringLiteral("/Sum.jar"), "PK");
    ide.noteBuiltFile(QStringLiteral("Old.java"));

    m_session->trigger(command);
    QVERIFY(m_session->waitForChildren());

    QCOMPARE(ide.lastBuiltFile(), noted);
}

// Guards the runner's report for a missing tool or terminal, and what the output line and the
// caption show by then (the applet updates the output line only after its start). The text was
// never saved, so a caption these commands set carries the unsaved marker.
void CompileCommandsTest::missingProgram_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("title");
    QTest::newRow("jar, console program, no terminal")
        << Command::RunJar
        << QStringLiteral("Не найдена программа «%1». Проверьте папку JDK и терминал в «Настройка "
                          "→ Параметры».")
               .arg(kNoTerminal)
        << "%2/bin/java -jar %1/Sum.jar"
        << "Sum.jar *";
    QTest::newRow("applet") << Command::RunApplet
                            << "Не найдена программа «%2/bin/appletviewer». "
                               "Проверьте папку JDK и терминал в «Настройка → Параметры»."
                            << "previous"
                            << "";
    QTest::newRow("jshell, no terminal")
        << Command::StartJshell
        << QStringLiteral("Не найдена программа «%1». Проверьте папку JDK и терминал в «Настройка "
                          "→ Параметры».")
               .arg(kNoTerminal)
        << "previous"
        << "%2/bin/./jshell *";
}

void CompileCommandsTest::missingProgram() {
    QFETCH(Command, command);
    QFETCH(QString, message);
    QFETCH(QString, memo);
    QFETCH(QString, title);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(folder));
    Ide& ide = openIde(folder, kSum);
    // A JDK without an applet viewer, as every JDK since 11.
    const QString jdk = fakeJdk(m_dir->filePath(QStringLiteral("jdk")),
                                {QStringLiteral("java"), QStringLiteral("jshell")});
    ide.settings().jdkPath = jdk;
    window().setWindowTitle(QString());
    writeBytes(folder + QStringLiteral("/Sum.jar"), "PK");

    m_session->trigger(command);

    QCOMPARE(dialogs().messages, QStringList{message.replace(QStringLiteral("%2"), jdk)});
    QCOMPARE(m_session->outputLine(),
             memo.replace(QStringLiteral("%1"), folder).replace(QStringLiteral("%2"), jdk));
    QCOMPARE(window().windowTitle(), title.replace(QStringLiteral("%2"), jdk));
    QCOMPARE(m_started->size(), 0);
}

// Guards the applet viewer's command line: the viewer as one word (blanks in the JDK folder
// included), the bare file name as its words, in the source folder. A JDK with an applet viewer
// cannot be installed here, so a stub stands in for it.
void CompileCommandsTest::appletViewerGetsTheSource_data() {
    QTest::addColumn<QString>("jdkFolder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << "jdk"
                           << "Hello.java" << QStringList{"Hello.java"};
    QTest::newRow("blank splits the name") << "jdk"
                                           << "My Applet.java" << QStringList{"My", "Applet.java"};
    QTest::newRow("blank in the JDK folder stays in the program")
        << "my jdk 8"
        << "Hello.java" << QStringList{"Hello.java"};
}

void CompileCommandsTest::appletViewerGetsTheSource() {
    QFETCH(QString, jdkFolder);
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    const QString jdk = m_dir->filePath(jdkFolder);
    const QString folder = m_dir->filePath(QStringLiteral("applets"));
    QVERIFY(QDir().mkpath(jdk + QStringLiteral("/bin")) && QDir().mkpath(folder));
    const QString viewer = jdk + QStringLiteral("/bin/appletviewer");
    writeLineFile(viewer, {QStringLiteral("#!/bin/sh"), QStringLiteral("pwd > \"$0.part\""),
                           QStringLiteral("printf '%s\\n' \"$@\" >> \"$0.part\""),
                           QStringLiteral("mv \"$0.part\" \"$0.out\"")});
    QVERIFY(::chmod(QFile::encodeName(viewer).constData(), 0755) == 0);
    Ide& ide =
        openIde(folder, {QStringLiteral("public class Hello extends java.applet.Applet {}")});
    ide.settings().jdkPath = jdk;
    ide.document().setFilePath(folder + u'/' + fileName);

    m_session->trigger(Command::RunApplet);

    QCOMPARE(dialogs().messages, QStringList());
    const QString commandLine = jdk + QStringLiteral("/bin/appletviewer ") + fileName;
    QCOMPARE(m_session->outputLine(), commandLine);
    QCOMPARE(startedChildren(*m_started), QList<QStringList>{QStringList{viewer} + arguments});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer + QStringLiteral(".out")), 10000);
    QCOMPARE(readLineFile(viewer + QStringLiteral(".out")), QStringList{folder} + arguments);
}

// Guards Run JAR end to end with a JAR packed by hand of a program that opens windows: the
// JDK's java starts it from the source folder, without a terminal.
void CompileCommandsTest::runJarStartsTheJar() {
    const QString folder = m_dir->filePath(QStringLiteral("my jar"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList source = {
        QStringLiteral("import javax.swing.JFrame;"),
        QStringLiteral("public class Hello {"),
        QStringLiteral("    public static void main(String[] args) throws Exception {"),
        QStringLiteral(
            "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"jar.part\"),"),
        QStringLiteral(
            "            \"hello from jar\\n\" + System.getProperty(\"user.dir\") + \"\\n\");"),
        QStringLiteral(
            "        new java.io.File(\"jar.part\").renameTo(new java.io.File(\"jar.out\"));"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
    writeLineFile(folder + QStringLiteral("/Hello.java"), source);
    const QString jdk = realJdk();
    run(jdk + QStringLiteral("/bin/javac"), {QStringLiteral("Hello.java")}, folder);
    run(jdk + QStringLiteral("/bin/jar"),
        {QStringLiteral("cfe"), QStringLiteral("Hello.jar"), QStringLiteral("Hello"),
         QStringLiteral("Hello.class")},
        folder);
    QVERIFY(QFile::remove(folder + QStringLiteral("/Hello.class")));
    Ide& ide = openIde(folder, source);
    ide.settings().jdkPath = jdk;
    ide.document().setFilePath(folder + QStringLiteral("/Hello.java"));

    m_session->trigger(Command::RunJar);

    QCOMPARE(dialogs().messages, QStringList());
    // The unsaved marker follows: the text was set, never saved.
    QCOMPARE(window().windowTitle(), QStringLiteral("Hello.jar *"));
    QCOMPARE(m_session->outputLine(),
             jdk + QStringLiteral("/bin/java -jar ") + folder + QStringLiteral("/Hello.jar"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/jar.out")), 30000);
    QCOMPARE(readLineFile(folder + QStringLiteral("/jar.out")),
             (QStringList{QStringLiteral("hello from jar"), folder}));
    const QStringList java{jdk + QStringLiteral("/bin/java"), QStringLiteral("-jar"),
                           folder + QStringLiteral("/Hello.jar")};
    QCOMPARE(startedChildren(*m_started), QList<QStringList>{java});
}

// Guards Run JAR before the JAR was built: without a terminal java's own complaint would go
// unseen, so the command says which file is missing and how to make it, and starts nothing.
void CompileCommandsTest::runJarWithoutJar() {
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(folder));
    openIde(folder, kSum);

    m_session->trigger(Command::RunJar);

    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral("Нет файла «%1/Sum.jar». Сначала соберите его: «Сборка → "
                                        "Собрать jar файл».")
                             .arg(folder)});
    QCOMPARE(dialogs().messageKinds, QList<MessageKind>{MessageKind::Error});
    QCOMPARE(m_session->outputLine(), QStringLiteral("previous"));
    QCOMPARE(m_started->size(), 0);
}

// Guards the panel's files: one memo line per file line, an empty memo giving an empty file,
// any line end read back, and a missing file giving an empty memo.
void CompileCommandsTest::ioPanelSavesAndReloads() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    writeBytes(folder + QStringLiteral("/output.txt"), "old result\n");
    inputText()->setPlainText(QStringLiteral("3 4\nпять"));
    outputText()->clear();

    m_session->trigger(Command::IoSaveInput);

    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("3 4\nпять\n"));
    QCOMPARE(readBytes(folder + QStringLiteral("/output.txt")), QByteArray());

    writeBytes(folder + QStringLiteral("/output.txt"), "7\r\n8\r9");
    writeBytes(folder + QStringLiteral("/input.txt"), "1 2\n\n");
    m_session->trigger(Command::IoReload);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(outputText()->toPlainText(), QStringLiteral("7\n8\n9"));
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("1 2\n"));

    // Saving what was loaded gives the same files back.
    m_session->trigger(Command::IoSaveInput);
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("1 2\n\n"));
    QCOMPARE(readBytes(folder + QStringLiteral("/output.txt")), QByteArray("7\n8\n9\n"));

    QVERIFY(QFile::remove(folder + QStringLiteral("/input.txt")));
    QVERIFY(QFile::remove(folder + QStringLiteral("/output.txt")));
    m_session->trigger(Command::IoReload);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(outputText()->toPlainText(), QString());
    QCOMPARE(inputText()->toPlainText(), QString());
    QCOMPARE(dialogs().messages, QStringList());
}

// Guards the order of the panel's file work: a failing input.txt stops output.txt from being
// written, a failing output.txt stops input.txt from being loaded.
void CompileCommandsTest::ioPanelReportsBadFiles() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/input.txt")));
    inputText()->setPlainText(QStringLiteral("in"));
    outputText()->setPlainText(QStringLiteral("out"));
    m_session->trigger(Command::IoSaveInput);
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/output.txt")));

    QVERIFY(QDir(folder).rmdir(QStringLiteral("input.txt")));
    writeBytes(folder + QStringLiteral("/input.txt"), "1 2\n");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/output.txt")));
    m_session->trigger(Command::IoReload);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(dialogs().messages.size(), 2);
    QCOMPARE(outputText()->toPlainText(), QString());
    QCOMPARE(inputText()->toPlainText(), QString());
}

// Guards "Input Output": showing the panel reads both files; hiding it keeps unsaved edits of
// the input (they used to be dropped by a reload), and showing it again brings the program's
// new output while the edits stay, until they are saved.
void CompileCommandsTest::inputOutputToggleKeepsInputEdits() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    writeBytes(folder + QStringLiteral("/input.txt"), "5 6\n");
    writeBytes(folder + QStringLiteral("/output.txt"), "11\n");
    QWidget* panel = childNamed<QWidget>(&window(), "ioPanel");

    m_session->trigger(Command::ShowIoPanel);
    QVERIFY(!panel->isHidden());
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("5 6"));
    QCOMPARE(outputText()->toPlainText(), QStringLiteral("11"));

    inputText()->moveCursor(QTextCursor::End);
    QTest::keyClicks(inputText(), QStringLiteral(" 7"));
    m_session->trigger(Command::ShowIoPanel);
    QVERIFY(panel->isHidden());
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("5 6 7"));

    writeBytes(folder + QStringLiteral("/output.txt"), "18\n");
    m_session->trigger(Command::ShowIoPanel);
    QVERIFY(!panel->isHidden());
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("5 6 7"));
    QCOMPARE(outputText()->toPlainText(), QStringLiteral("18"));
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("5 6\n"));

    // Once saved, the input follows its file again.
    m_session->trigger(Command::IoSaveInput);
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("5 6 7\n"));
    writeBytes(folder + QStringLiteral("/input.txt"), "8 9\n");
    m_session->trigger(Command::ShowIoPanel);
    m_session->trigger(Command::ShowIoPanel);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("8 9"));
    QCOMPARE(dialogs().messages, QStringList());
}

// Guards run-and-reload: with an empty editor only the reload happens; when Run class fails the
// reload does not.
void CompileCommandsTest::runAndReloadFollowsRunClass() {
    const QString folder = m_dir->path();
    Ide& ide = openIde(folder, {});
    writeBytes(folder + QStringLiteral("/input.txt"), "5 6\n");
    m_session->trigger(Command::IoRun);
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("5 6"));
    QCOMPARE(m_session->outputLine(), QStringLiteral("previous"));

    EditorLines(m_session->editor()).set(kSum);
    ide.document().setFilePath(QStringLiteral("/nonexistent-vesk/src/Sum.java"));
    inputText()->setPlainText(QStringLiteral("unsaved"));
    m_session->trigger(Command::IoRun);
    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral(
                 "Папка «/nonexistent-vesk/src» недоступна: её нет или в неё нельзя войти.")});
    QVERIFY(m_session->waitForIoPanel());
    QCOMPARE(inputText()->toPlainText(), QStringLiteral("unsaved"));
}

QTEST_MAIN(CompileCommandsTest)
#include "compile_commands_test.moc"

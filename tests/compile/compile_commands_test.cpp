#include "app/ide.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/build_scripts.h"
#include "build/direct_commands.h"
#include "build/io_panel_commands.h"
#include "build/script_commands.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

// The JDK the tests compile and pack with: the folder above javac's bin.

void run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(-1) && process.exitCode() == 0,
             qPrintable(program + u' ' + process.readAllStandardError()));
}

} // namespace

class BuildCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scriptCommandsPrepareAndStart_data();
    void scriptCommandsPrepareAndStart();
    void emptyEditorDoesNothing_data();
    void emptyEditorDoesNothing();
    void commandsStopOnBadFileOrFolder_data();
    void commandsStopOnBadFileOrFolder();
    void jdepsWithoutFileUsesWorkingFolder();
    void missingProgram_data();
    void missingProgram();
    void appletViewerGetsTheSource_data();
    void appletViewerGetsTheSource();
    void runJarStartsTheJar();
    void ioPanelSavesAndReloads();
    void ioPanelReportsBadFiles();
    void inputOutputToggleReloads();
    void runAndReloadFollowsRunClass();

private:
    // A fresh IDE whose settings come from an empty folder, with the source in `folder`.
    App& openIde(const QString& folder, const QStringList& source);
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(*m_ide->app.dialogs); }
    TForm1& form() { return *m_ide->app.Form1; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ide> m_ide;
    QString m_startDir;
};

void BuildCommandsTest::init() {
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void BuildCommandsTest::cleanup() {
    m_ide.reset();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

App& BuildCommandsTest::openIde(const QString& folder, const QStringList& source) {
    QDir().mkpath(m_dir->filePath(QStringLiteral("ide")));
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                  m_dir->filePath(QStringLiteral("ide/Vesk-mini")));
    App& app = m_ide->app;
    app.st.CurrentFile = folder.isEmpty() ? QString() : folder + QStringLiteral("/Sum.java");
    app.st.FileDir = folder + u'/';
    app.Form1->SynEdit1->setLines(source);
    app.Form1->ProcessUTF8_2.TerminalProgram = kNoTerminal;
    app.Form1->setOutput(QStringLiteral("previous"));
    return app;
}

// Guards everything the script commands do before the terminal opens: the saved source, the
// script beside it with mode 755 (also over an old world-writable one), the folder, the names
// left behind and the one-word terminal command; the missing terminal is then reported.
void BuildCommandsTest::scriptCommandsPrepareAndStart_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("package");
    QTest::addColumn<bool>("saves");
    QTest::newRow("compile and run, package")
        << &BitBtn2Click << "0_compile_run.sh" << true << true;
    QTest::newRow("compile and run, no package")
        << &BitBtn2Click << "0_compile_run.sh" << false << true;
    QTest::newRow("run, package") << &SpeedButton15Click << "0_file_run.sh" << true << true;
    QTest::newRow("run, no package") << &SpeedButton15Click << "0_file_run.sh" << false << true;
    QTest::newRow("jdeps, package") << &MenuItem100Click << "0_jdeps.sh" << true << false;
    QTest::newRow("jdeps, no package") << &MenuItem100Click << "0_jdeps.sh" << false << false;
}

void BuildCommandsTest::scriptCommandsPrepareAndStart() {
    QFETCH(Command, command);
    QFETCH(QString, script);
    QFETCH(bool, package);
    QFETCH(bool, saves);
    const QString folder = m_dir->filePath(QStringLiteral("my java"));
    QVERIFY(QDir().mkpath(folder));
    QStringList source = kSum;
    if (!package)
        source.removeFirst();
    App& app = openIde(folder, source);
    app.st.JdkPath = QStringLiteral("/opt/jdk-17");
    app.st.JavaParams = QStringLiteral("-ea");
    app.st.PackageName = QStringLiteral("old");
    writeBytes(folder + QStringLiteral("/Sum.java"), "on disk\n");
    writeBytes(folder + u'/' + script, "old script\n");
    QVERIFY(::chmod(QFile::encodeName(folder + u'/' + script).constData(), 0777) == 0);

    form().run(command);

    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral("Executable not found: \"%1\"").arg(kNoTerminal)});
    QCOMPARE(QDir::currentPath(), folder);
    QCOMPARE(modeOf(folder + u'/' + script), 0755);
    QCOMPARE(readBytes(folder + QStringLiteral("/Sum.java")),
             saves ? joinLines(source) : QByteArray("on disk\n"));
    QCOMPARE(app.st.SourceFileName, QStringLiteral("Sum.java"));
    const QString qualified = package ? QStringLiteral("demo.Sum") : QStringLiteral("Sum");
    QStringList expected;
    if (command == &BitBtn2Click) {
        QCOMPARE(app.st.ClassOutOption, package ? QStringLiteral("-d ./") : QString());
        expected = compileRunScript(app.st, qualified);
        QVERIFY(expected.contains(QStringLiteral("/opt/jdk-17/bin/java -ea ") + qualified));
    } else if (command == &SpeedButton15Click) {
        expected = fileRunScript(app.st, qualified);
        QVERIFY(expected.contains(QStringLiteral("/opt/jdk-17/bin/java -ea ") + qualified));
    } else {
        expected = jdepsScript(app.st, package ? QStringLiteral("demo/Sum.class")
                                               : QStringLiteral("Sum.class"));
    }
    QCOMPARE(readBytes(folder + u'/' + script), joinLines(expected));
    // jdeps keeps the package to itself.
    QCOMPARE(app.st.PackageName,
             saves ? (package ? QStringLiteral("demo") : QString()) : QStringLiteral("old"));
    const QString terminalText = u'"' + folder + QStringLiteral("\"/") + script;
    QCOMPARE(form().Memo1->toPlainText(), terminalText);
    QCOMPARE(form().ProcessUTF8_2.CommandLine, terminalText);
    QCOMPARE(form().ProcessUTF8_4.CommandLine, QStringLiteral("chmod 755 ") + script);
}

// Guards the rule that a source command with an empty editor does nothing at all.
void BuildCommandsTest::emptyEditorDoesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("compile and run script") << &BitBtn2Click;
    QTest::newRow("run script") << &SpeedButton15Click;
    QTest::newRow("jdeps") << &MenuItem100Click;
    QTest::newRow("compile") << &SpeedButton2Click;
    QTest::newRow("run class") << &SpeedButton1Click;
    QTest::newRow("applet") << &SpeedButton13Click;
    QTest::newRow("jar") << &SpeedButton5Click;
    QTest::newRow("panel compile") << &SpeedButton9Click;
}

void BuildCommandsTest::emptyEditorDoesNothing() {
    QFETCH(Command, command);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    QVERIFY(QDir::setCurrent(elsewhere));
    App& app = openIde(folder, {});
    app.st.PackageName = QStringLiteral("old");
    app.st.SourceFileName = QStringLiteral("Old.java");
    for (ProcessRunner* runner :
         {&form().ProcessUTF8_1, &form().ProcessUTF8_2, &form().ProcessUTF8_4}) {
        runner->CommandLine = QStringLiteral("left");
        runner->Parameters = {QStringLiteral("left")};
    }
    const QString title = form().windowTitle();

    form().run(command);

    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(QDir::currentPath(), elsewhere);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    QCOMPARE(form().Memo1->toPlainText(), QStringLiteral("previous"));
    QCOMPARE(form().windowTitle(), title);
    QCOMPARE(app.st.PackageName, QStringLiteral("old"));
    QCOMPARE(app.st.SourceFileName, QStringLiteral("Old.java"));
    for (ProcessRunner* runner :
         {&form().ProcessUTF8_1, &form().ProcessUTF8_2, &form().ProcessUTF8_4}) {
        QCOMPARE(runner->CommandLine, QStringLiteral("left"));
        QCOMPARE(runner->Parameters, QStringList{QStringLiteral("left")});
    }
}

// Guards the stop at a source that cannot be saved or a folder that cannot be entered: the
// error is reported and nothing is written or started.
void BuildCommandsTest::commandsStopOnBadFileOrFolder_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("message");
    const QString noFile = QStringLiteral("Unable to create file \"\"");
    const QString missing = QStringLiteral("/nonexistent-vesk/src/Sum.java");
    const QString cannotSave = QStringLiteral("Unable to create file \"%1\"").arg(missing);
    const QString cannotEnter =
        QStringLiteral("Unable to change directory to \"/nonexistent-vesk/src\"");
    QTest::newRow("compile and run script, no file") << &BitBtn2Click << "" << noFile;
    QTest::newRow("run script, no file") << &SpeedButton15Click << "" << noFile;
    QTest::newRow("compile, no file") << &SpeedButton2Click << "" << noFile;
    QTest::newRow("compile and run script, missing folder")
        << &BitBtn2Click << missing << cannotSave;
    QTest::newRow("compile, missing folder") << &SpeedButton2Click << missing << cannotSave;
    QTest::newRow("run class, missing folder") << &SpeedButton1Click << missing << cannotEnter;
    QTest::newRow("jdeps, missing folder") << &MenuItem100Click << missing << cannotEnter;
    QTest::newRow("applet, missing folder") << &SpeedButton13Click << missing << cannotEnter;
    QTest::newRow("jar, missing folder") << &SpeedButton5Click << missing << cannotEnter;
}

void BuildCommandsTest::commandsStopOnBadFileOrFolder() {
    QFETCH(Command, command);
    QFETCH(QString, currentFile);
    QFETCH(QString, message);
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    App& app = openIde(QString(), kSum);
    app.st.CurrentFile = currentFile;

    form().run(command);

    QCOMPARE(dialogs().messages, QStringList{message});
    QCOMPARE(QDir::currentPath(), elsewhere);
    QCOMPARE(QDir(elsewhere).entryList(QDir::Files), QStringList());
    QCOMPARE(form().Memo1->toPlainText(), QStringLiteral("previous"));
}

// Guards jdeps without a file name: it goes on in the working folder with the bare ".class".
void BuildCommandsTest::jdepsWithoutFileUsesWorkingFolder() {
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere) && QDir::setCurrent(elsewhere));
    openIde(QString(), kSum);

    form().run(&MenuItem100Click);

    QCOMPARE(dialogs().messages,
             QStringList{QStringLiteral("Executable not found: \"%1\"").arg(kNoTerminal)});
    QCOMPARE(readLineFile(elsewhere + QStringLiteral("/0_jdeps.sh")).value(4),
             QStringLiteral("/bin/jdeps demo/.class"));
    QCOMPARE(form().Memo1->toPlainText(), u'"' + elsewhere + QStringLiteral("\"/0_jdeps.sh"));
}

// Guards the runner's report for a missing tool or terminal, and what the output line and the
// caption show by then (the applet updates the output line only after its start).
void BuildCommandsTest::missingProgram_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("title");
    QTest::newRow("jar") << &SpeedButton5Click
                         << "Executable not found: \"/nonexistent-jdk/bin/java\""
                         << "/nonexistent-jdk/bin/java -jar %1/Sum.jar"
                         << "Sum.jar";
    QTest::newRow("applet") << &SpeedButton13Click
                            << "Executable not found: \"/nonexistent-jdk/bin/appletviewer\""
                            << "previous"
                            << "";
    QTest::newRow("jshell, no terminal")
        << &MenuItem50Click << QStringLiteral("Executable not found: \"%1\"").arg(kNoTerminal)
        << "previous"
        << "/nonexistent-jdk/bin/./jshell";
}

void BuildCommandsTest::missingProgram() {
    QFETCH(Command, command);
    QFETCH(QString, message);
    QFETCH(QString, memo);
    QFETCH(QString, title);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(folder));
    App& app = openIde(folder, kSum);
    app.st.JdkPath = QStringLiteral("/nonexistent-jdk");
    form().setWindowTitle(QString());

    form().run(command);

    QCOMPARE(dialogs().messages, QStringList{message});
    QCOMPARE(form().Memo1->toPlainText(), memo.replace(QStringLiteral("%1"), folder));
    QCOMPARE(form().windowTitle(), title);
}

// Guards the applet viewer's command line: the bare file name as its words, in the source
// folder. A JDK with an applet viewer cannot be installed here, so a stub stands in for it.
void BuildCommandsTest::appletViewerGetsTheSource_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << "Hello.java" << QStringList{"Hello.java"};
    QTest::newRow("blank splits the name") << "My Applet.java" << QStringList{"My", "Applet.java"};
}

void BuildCommandsTest::appletViewerGetsTheSource() {
    QFETCH(QString, fileName);
    QFETCH(QStringList, arguments);
    const QString jdk = m_dir->filePath(QStringLiteral("jdk"));
    const QString folder = m_dir->filePath(QStringLiteral("applets"));
    QVERIFY(QDir().mkpath(jdk + QStringLiteral("/bin")) && QDir().mkpath(folder));
    const QString viewer = jdk + QStringLiteral("/bin/appletviewer");
    writeLineFile(viewer, {QStringLiteral("#!/bin/sh"), QStringLiteral("pwd > \"$0.part\""),
                           QStringLiteral("printf '%s\\n' \"$@\" >> \"$0.part\""),
                           QStringLiteral("mv \"$0.part\" \"$0.out\"")});
    QVERIFY(::chmod(QFile::encodeName(viewer).constData(), 0755) == 0);
    App& app =
        openIde(folder, {QStringLiteral("public class Hello extends java.applet.Applet {}")});
    app.st.JdkPath = jdk;
    app.st.CurrentFile = folder + u'/' + fileName;

    form().run(&SpeedButton13Click);

    QCOMPARE(dialogs().messages, QStringList());
    const QString commandLine = jdk + QStringLiteral("/bin/appletviewer ") + fileName;
    QCOMPARE(form().Memo1->toPlainText(), commandLine);
    QCOMPARE(form().ProcessUTF8_4.CommandLine, commandLine);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(viewer + QStringLiteral(".out")), 10000);
    QCOMPARE(readLineFile(viewer + QStringLiteral(".out")), QStringList{folder} + arguments);
}

// Guards Run JAR end to end with a JAR packed by hand: the JDK's java starts it from the
// source folder, after the applet's command line has been cleared away.
void BuildCommandsTest::runJarStartsTheJar() {
    const QString folder = m_dir->filePath(QStringLiteral("my jar"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList source = {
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
    App& app = openIde(folder, source);
    app.st.JdkPath = jdk;
    app.st.CurrentFile = folder + QStringLiteral("/Hello.java");
    form().ProcessUTF8_4.CommandLine = QStringLiteral("appletviewer Hello.java");

    form().run(&SpeedButton5Click);

    QCOMPARE(dialogs().messages, QStringList());
    QCOMPARE(form().windowTitle(), QStringLiteral("Hello.jar"));
    QCOMPARE(form().Memo1->toPlainText(),
             jdk + QStringLiteral("/bin/java -jar ") + folder + QStringLiteral("/Hello.jar"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/jar.out")), 30000);
    QCOMPARE(readLineFile(folder + QStringLiteral("/jar.out")),
             (QStringList{QStringLiteral("hello from jar"), folder}));
}

// Guards the panel's files: one memo line per file line, an empty memo giving an empty file,
// any line end read back, and a missing file giving an empty memo.
void BuildCommandsTest::ioPanelSavesAndReloads() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    writeBytes(folder + QStringLiteral("/output.txt"), "old result\n");
    form().Memo2->setPlainText(QStringLiteral("3 4\nпять"));
    form().Memo3->clear();

    form().run(&SpeedButton11Click);

    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("3 4\nпять\n"));
    QCOMPARE(readBytes(folder + QStringLiteral("/output.txt")), QByteArray());

    writeBytes(folder + QStringLiteral("/output.txt"), "7\r\n8\r9");
    writeBytes(folder + QStringLiteral("/input.txt"), "1 2\n\n");
    form().run(&SpeedButton12Click);
    QCOMPARE(form().Memo3->toPlainText(), QStringLiteral("7\n8\n9"));
    QCOMPARE(form().Memo2->toPlainText(), QStringLiteral("1 2\n"));

    // Saving what was loaded gives the same files back.
    form().run(&SpeedButton11Click);
    QCOMPARE(readBytes(folder + QStringLiteral("/input.txt")), QByteArray("1 2\n\n"));
    QCOMPARE(readBytes(folder + QStringLiteral("/output.txt")), QByteArray("7\n8\n9\n"));

    QVERIFY(QFile::remove(folder + QStringLiteral("/input.txt")));
    QVERIFY(QFile::remove(folder + QStringLiteral("/output.txt")));
    form().run(&SpeedButton12Click);
    QCOMPARE(form().Memo3->toPlainText(), QString());
    QCOMPARE(form().Memo2->toPlainText(), QString());
    QCOMPARE(dialogs().messages, QStringList());
}

// Guards the order of the panel's file work: a failing input.txt stops output.txt from being
// written, a failing output.txt stops input.txt from being loaded.
void BuildCommandsTest::ioPanelReportsBadFiles() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/input.txt")));
    form().Memo2->setPlainText(QStringLiteral("in"));
    form().Memo3->setPlainText(QStringLiteral("out"));
    form().run(&SpeedButton11Click);
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY(!QFile::exists(folder + QStringLiteral("/output.txt")));

    QVERIFY(QDir(folder).rmdir(QStringLiteral("input.txt")));
    writeBytes(folder + QStringLiteral("/input.txt"), "1 2\n");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/output.txt")));
    form().run(&SpeedButton12Click);
    QCOMPARE(dialogs().messages.size(), 2);
    QCOMPARE(form().Memo3->toPlainText(), QString());
    QCOMPARE(form().Memo2->toPlainText(), QString());
}

// Guards "Input Output": showing and hiding the panel both reload it, dropping unsaved edits.
void BuildCommandsTest::inputOutputToggleReloads() {
    const QString folder = m_dir->path();
    openIde(folder, kSum);
    writeBytes(folder + QStringLiteral("/input.txt"), "5 6\n");
    writeBytes(folder + QStringLiteral("/output.txt"), "11\n");
    form().Memo2->setPlainText(QStringLiteral("unsaved"));

    form().MenuItem44->trigger();
    QVERIFY(!form().Panel4->isHidden());
    QCOMPARE(form().Memo2->toPlainText(), QStringLiteral("5 6"));
    QCOMPARE(form().Memo3->toPlainText(), QStringLiteral("11"));

    form().Memo2->setPlainText(QStringLiteral("unsaved again"));
    form().MenuItem44->trigger();
    QVERIFY(form().Panel4->isHidden());
    QCOMPARE(form().Memo2->toPlainText(), QStringLiteral("5 6"));
}

// Guards run-and-reload: with an empty editor only the reload happens; when Run class fails the
// reload does not.
void BuildCommandsTest::runAndReloadFollowsRunClass() {
    const QString folder = m_dir->path();
    App& app = openIde(folder, {});
    writeBytes(folder + QStringLiteral("/input.txt"), "5 6\n");
    form().run(&SpeedButton10Click);
    QCOMPARE(form().Memo2->toPlainText(), QStringLiteral("5 6"));
    QCOMPARE(form().Memo1->toPlainText(), QStringLiteral("previous"));

    form().SynEdit1->setLines(kSum);
    app.st.CurrentFile = QStringLiteral("/nonexistent-vesk/src/Sum.java");
    form().Memo2->setPlainText(QStringLiteral("unsaved"));
    form().run(&SpeedButton10Click);
    QCOMPARE(dialogs().messages, QStringList{QStringLiteral(
                                     "Unable to change directory to \"/nonexistent-vesk/src\"")});
    QCOMPARE(form().Memo2->toPlainText(), QStringLiteral("unsaved"));
}

QTEST_MAIN(BuildCommandsTest)
#include "compile_commands_test.moc"

#include "support/test_files.h"
// The packaging commands inside the IDE: what they write, start and show. No terminal can be
// found here (PATH holds only chmod), so Build JAR stops at its start with the runner prepared;
// the X11 road test runs the real jar in xterm.
#include "app/ide.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "package/shortcut_commands.h"
#include "package/t_form2.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
const QByteArray rule = "#################################################";
const QByteArray launcherTail =
    "\n\n\n" + rule + "\n\n1 - path jdk/jre\n2 - main class\n\n" + rule + " \n";
const QByteArray fxTail =
    "\n\n" + rule + "\n\n1 - path jdk/jre\n2 - main class\n3 - java parameter\n\n" + rule + " \n";

QString cwd() {
    return QDir::currentPath();
}
} // namespace

class TestPackageCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyEditorDoesNothing_data();
    void emptyEditorDoesNothing();
    void initIni_data();
    void initIni();
    void copiesLauncher_data();
    void copiesLauncher();
    void failedCopyIsSilent();
    void createManifest();
    void buildJarPreparesJar_data();
    void buildJarPreparesJar();
    void jarPlusWindow();
    void jarPlusReloadsOnShow();
    void desktopShortcut();
    void desktopShortcutStartsIde();

private:
    App& app() { return m_ide->app; }
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(*app().dialogs); }
    void openSource(const QString& name, const QStringList& lines);

    QTemporaryDir m_root;
    QString m_ideDir; // with a blank, ends in "/"
    QString m_source; // with a blank
    QString m_gio;
    QString m_validate;
    std::unique_ptr<Ide> m_ide;
};

void TestPackageCommands::initTestCase() {
    QVERIFY(m_root.isValid());
    m_gio = QStandardPaths::findExecutable("gio");
    m_validate = QStandardPaths::findExecutable("desktop-file-validate");
    QVERIFY(!m_gio.isEmpty() && !m_validate.isEmpty());
    // Only chmod can be found: deployment works, no terminal can be detected.
    const QString bin = m_root.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QFile::link(QStandardPaths::findExecutable("chmod"), bin + "/chmod"));
    qputenv("PATH", bin.toLocal8Bit());
    qunsetenv("DESKTOP_SESSION");

    m_ideDir = m_root.filePath("моя ide") + "/";
    m_source = m_root.filePath("my src");
    QVERIFY(QDir().mkpath(m_ideDir) && QDir().mkpath(m_source));
    for (const QString name : {"Запуск0", "Запускfx0"})
        QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/") + name, m_ideDir + name));
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                  m_ideDir + "Vesk-mini");
    QCOMPARE(app().st.AppDir, m_ideDir);
}

void TestPackageCommands::init() {
    QVERIFY(QDir::setCurrent(m_root.path()));
    dialogs().messages.clear();
    dialogs().answers.clear();
    app().st.JdkPath.clear();
    app().st.JavaParams.clear();
}

void TestPackageCommands::openSource(const QString& name, const QStringList& lines) {
    app().st.CurrentFile = m_source + "/" + name;
    app().Form1->SynEdit1->setLines(lines);
}

void TestPackageCommands::emptyEditorDoesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("Create manifest") << Command(SpeedButton19Click);
    QTest::newRow("Build JAR") << Command(SpeedButton3Click);
    QTest::newRow("init.ini") << Command(MenuItem77Click);
    QTest::newRow("init.ini JavaFX") << Command(MenuItem101Click);
    QTest::newRow("copy launcher") << Command(MenuItem78Click);
    QTest::newRow("copy JavaFX launcher") << Command(MenuItem102Click);
}

// Guards the empty-editor rule: nothing written, no folder entered, nothing said.
void TestPackageCommands::emptyEditorDoesNothing() {
    QFETCH(Command, command);
    QTemporaryDir folder;
    app().st.CurrentFile = folder.filePath("Sum.java");
    app().Form1->SynEdit1->clearLines();
    app().Form1->run(command);
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    QCOMPARE(dialogs().messages, QStringList{});
}

void TestPackageCommands::initIni_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("javaParams");
    QTest::addColumn<QString>("packageLine");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("launcher, empty JDK, package school.tasks")
        << Command(MenuItem77Click) << ""
        << "-Da=1"
        << "package school.tasks;"
        << "\nschool.tasks.Main\n" + launcherTail;
    QTest::newRow("launcher, JDK with slash, no package")
        << Command(MenuItem77Click) << "/opt/jdk 17/"
        << ""
        << "int x;"
        << "/opt/jdk 17/\nMain\n" + launcherTail;
    QTest::newRow("JavaFX, several options")
        << Command(MenuItem101Click) << "/opt/jdk-17"
        << "--module-path /usr/share/openjfx/lib --add-modules javafx.controls"
        << "package demo;"
        << "/opt/jdk-17\ndemo.Main\n--module-path /usr/share/openjfx/lib --add-modules "
           "javafx.controls\n" +
               fxTail;
    QTest::newRow("JavaFX, empty JDK and options") << Command(MenuItem101Click) << ""
                                                   << ""
                                                   << "class Main {}"
                                                   << "\nMain\n\n" + fxTail;
}

// Guards both init.ini variants byte for byte, from the editor's unsaved text, beside the file.
void TestPackageCommands::initIni() {
    QFETCH(Command, command);
    QFETCH(QString, jdk);
    QFETCH(QString, javaParams);
    QFETCH(QString, packageLine);
    QFETCH(QByteArray, expected);
    app().st.JdkPath = jdk;
    app().st.JavaParams = javaParams;
    writeBytes(m_source + "/init.ini", "old init.ini that is longer than the new one\n");
    openSource("Main.java", {"// first", packageLine, "class Main {}"});
    app().Form1->run(command);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(readBytes(m_source + "/init.ini"), expected);
    QCOMPARE(cwd(), m_source);
    QCOMPARE(app().st.SourceFileName, QString("Main.java"));
    QVERIFY(!QFile::exists(m_source + "/Main.java")); // the editor is not saved
}

void TestPackageCommands::copiesLauncher_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("deployed");
    QTest::newRow("Запуск") << Command(MenuItem78Click) << "Запуск0"
                            << "Запуск";
    QTest::newRow("Запускfx") << Command(MenuItem102Click) << "Запускfx0"
                              << "Запускfx";
}

// Guards the deployment: an old copy is replaced and the new one made executable, yet not
// writable by others.
void TestPackageCommands::copiesLauncher() {
    QFETCH(Command, command);
    QFETCH(QString, stored);
    QFETCH(QString, deployed);
    const QString target = m_source + "/" + deployed;
    writeBytes(target, "old copy");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    openSource("Main.java", {"class Main {}"});
    app().Form1->run(command);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(cwd(), m_source);
    QCOMPARE(readBytes(target), readBytes(m_ideDir + stored));
    const auto mode755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // chmod runs on its own; give it a moment.
    QTRY_COMPARE_WITH_TIMEOUT(QFile::permissions(target) &
                                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                              mode755, 10000);
    QCOMPARE(app().Form1->ProcessUTF8_4.CommandLine, "chmod 755 " + deployed);
    QCOMPARE(app().Form1->ProcessUTF8_4.Executable, QString());
}

// Guards the silent failure: no launcher in the IDE folder reports nothing and leaves an old
// copy alone.
void TestPackageCommands::failedCopyIsSilent() {
    QTemporaryDir folder;
    openSource("Main.java", {"class Main {}"});
    app().st.CurrentFile = folder.filePath("Main.java");
    QVERIFY(QFile::rename(m_ideDir + "Запуск0", m_ideDir + "hidden"));
    writeBytes(folder.filePath("Запуск"), "old copy");
    app().Form1->run(MenuItem78Click);
    QVERIFY(QFile::rename(m_ideDir + "hidden", m_ideDir + "Запуск0"));
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(readBytes(folder.filePath("Запуск")), QByteArray("old copy"));
    QCOMPARE(cwd(), folder.path());
}

// Guards the manifest's bytes, the folder left current and a second run over an existing folder.
void TestPackageCommands::createManifest() {
    app().Form1->setOutput("unchanged");
    openSource("Sum.java", {"package demo;", "class Sum {}"});
    app().Form1->run(SpeedButton19Click);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(readBytes(m_source + "/META-INF/MANIFEST.MF"),
             QByteArray("Manifest-Version: 1.0\nmain-class: demo.Sum\n"));
    QCOMPARE(cwd(), m_source + "/META-INF");
    QCOMPARE(app().st.PackageName, QString("demo"));

    openSource("Sum.java", {"class Sum {}"});
    app().Form1->run(SpeedButton19Click);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(readBytes(m_source + "/META-INF/MANIFEST.MF"),
             QByteArray("Manifest-Version: 1.0\nmain-class: Sum\n"));
    QCOMPARE(cwd(), m_source + "/META-INF");
    QCOMPARE(app().Form1->Memo1->toPlainText(), QString("unchanged"));
    QVERIFY(!QFile::exists(m_source + "/Sum.java"));
}

void TestPackageCommands::buildJarPreparesJar_data() {
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QByteArray>("fileDirIni"); // "-" for none
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("manifest");
    QTest::newRow("no package, list from file_dir.ini with an empty line")
        << QStringList{"class Sum {}"} << QByteArray("data.txt\r\n\r\nimages\r\n")
        << QStringList{"-cvfm",    "Sum.jar", "MYMANIFEST.MF", "Sum.class", "Sum$1.class",
                       "data.txt", "",        "images"}
        << "/opt/jdk/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class data.txtimages"
        << QByteArray("main-class: Sum\n\n");
    QTest::newRow("package com.school.tasks, list kept from the window")
        << QStringList{"package com.school.tasks;", "class Sum {}"} << QByteArray("-")
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "com", "kept"}
        << "/opt/jdk/bin/jar -cvfm Sum.jar MYMANIFEST.MF comkept"
        << QByteArray("main-class: com.school.tasks.Sum\n\n");
}

// Guards Build JAR up to the start: the saved source, the manifest, the list reloaded from the
// source folder, the jar arguments and the shown text.
void TestPackageCommands::buildJarPreparesJar() {
    QFETCH(QStringList, source);
    QFETCH(QByteArray, fileDirIni);
    QFETCH(QStringList, parameters);
    QFETCH(QString, shown);
    QFETCH(QByteArray, manifest);
    QTemporaryDir folder(m_root.filePath("jar XXXXXX"));
    for (const QString name : {"Sum.class", "Sum$1.class", "Sum$11.class", "Other.class"})
        writeBytes(folder.filePath(name), "class");
    if (fileDirIni != "-")
        writeBytes(folder.filePath("file_dir.ini"), fileDirIni);
    app().Form2->setItems({"kept"});
    app().st.JdkPath = "/opt/jdk";
    app().st.CurrentFile = folder.filePath("Sum.java");
    app().Form1->SynEdit1->setLines(source);
    app().Form1->run(SpeedButton3Click);

    QCOMPARE(dialogs().messages, QStringList{"Could not detect X-Terminal program"});
    QCOMPARE(cwd(), folder.path());
    QCOMPARE(readBytes(folder.filePath("Sum.java")), joinLines(source).constData());
    QCOMPARE(readBytes(folder.filePath("MYMANIFEST.MF")), manifest);
    const ProcessRunner& runner = app().Form1->ProcessUTF8_3;
    QCOMPARE(runner.CommandLine, QString());
    QCOMPARE(runner.Executable, QString("/opt/jdk/bin/jar"));
    QCOMPARE(runner.Parameters, parameters);
    QCOMPARE(runner.TerminalProgram, QString());
    QCOMPARE(app().Form1->Memo1->toPlainText(), shown);
}

// Guards the Jar+ buttons: names without folders, cancel, removal, saving into the working folder.
void TestPackageCommands::jarPlusWindow() {
    TForm2& form = *app().Form2;
    QCOMPARE(form.windowTitle(), QString("Jar+"));
    form.setItems({});
    app().st.CurrentFile = m_source + "/Sum.java";
    QVERIFY(QDir::setCurrent(m_source));
    QFile::remove("file_dir.ini");
    dialogs().answer("/somewhere/else/data.txt");
    dialogs().answer(m_root.filePath("pictures/images") + "/");
    dialogs().cancel();
    dialogs().cancel();
    QStringList seen;
    dialogs().whileModal = [&](QDialog* window) {
        QCOMPARE(window, &form);
        form.BitBtn1->click();
        form.BitBtn2->click();
        form.BitBtn1->click(); // cancelled
        form.BitBtn2->click(); // cancelled
        seen = form.items();
        form.ListBox1->clearSelection();
        form.Button1->click(); // nothing selected: nothing removed
        form.ListBox1->setCurrentRow(0);
        form.Button1->click();
        form.Button2->click();
        form.BitBtn3->click();
        QVERIFY(!form.isVisible());
    };
    app().Form1->run(SpeedButton18Click);
    dialogs().whileModal = nullptr;
    QCOMPARE(seen, (QStringList{"data.txt", "images"}));
    QCOMPARE(form.items(), QStringList{"images"});
    QCOMPARE(readBytes(m_source + "/file_dir.ini"), QByteArray("images\n"));
    QCOMPARE(dialogs().shownDialogs.size(), 4);
    QCOMPARE(dialogs().shownDialogs[0].initialDir, m_source);
    QCOMPARE(dialogs().shownDialogs[0].filter, QString("Файлы (*.*)"));
    QCOMPARE(dialogs().shownDialogs[1].kind, FileDialog::Folder);
    QCOMPARE(dialogs().shownDialogs[1].initialDir, m_source);
    QCOMPARE(dialogs().messages, QStringList{});
    QFile::remove(m_source + "/file_dir.ini");
}

// Guards the reload: on showing, file_dir.ini of the working folder replaces the list (when it
// exists), and an item added while the window is open is not replaced when the chooser closes.
void TestPackageCommands::jarPlusReloadsOnShow() {
    TForm2& form = *app().Form2;
    form.setItems({"mine"});
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QStringList shown;
    dialogs().whileModal = [&](QDialog*) { shown = form.items(); };
    BitBtn1Click(app());
    QCOMPARE(shown, QStringList{"mine"});

    writeBytes(folder.filePath("file_dir.ini"), "a\r\n\rb\n");
    dialogs().answer("/x/added.txt");
    dialogs().whileModal = [&](QDialog*) {
        shown = form.items();
        form.BitBtn1->click();
    };
    BitBtn1Click(app());
    dialogs().whileModal = nullptr;
    QCOMPARE(shown, (QStringList{"a", "", "b"}));
    QCOMPARE(form.items(), (QStringList{"a", "", "b", "added.txt"}));
}

// Guards the shortcut: exact lines for a folder with blanks, no execute bit, Memo1 emptied,
// written only once; and what desktop-file-validate says of it.
void TestPackageCommands::desktopShortcut() {
    const QString file = m_ideDir + "Vesk-mini.desktop";
    QFile::remove(file);
    app().Form1->setOutput("old text");
    app().Form1->run(MenuItem74Click);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(app().Form1->Memo1->toPlainText(), QString());
    QCOMPARE(cwd() + "/", m_ideDir);
    const QByteArray dir = m_ideDir.toUtf8();
    QCOMPARE(readBytes(file),
             "[Desktop Entry]\nName=Vesk-mini\nName[ru]=Vesk-mini\nType=Application\n"
             "NoDisplay=false\nExec=\"" +
                 dir + "Vesk-mini\"\nIcon=" + dir + "Vesk.png\nIcon[ru]=" + dir +
                 "Vesk.png\nHidden=false\nPath=" + dir +
                 "\nTerminal=false\nStartupNotify=false\nCategories=Application;Development\n");
    QVERIFY(!(QFile::permissions(file) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));

    QProcess validate;
    validate.start(m_validate, {file});
    QVERIFY(validate.waitForFinished(30000));
    const QString said =
        QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    qInfo("desktop-file-validate: %s", qPrintable(said.trimmed()));
    QCOMPARE(validate.exitCode(), 0);
    QVERIFY2(!said.contains("error"), qPrintable(said));

    writeBytes(file, "edited by hand\n");
    QVERIFY(QDir::setCurrent(m_root.path()));
    app().Form1->setOutput("again");
    app().Form1->run(MenuItem74Click);
    QCOMPARE(readBytes(file), QByteArray("edited by hand\n"));
    QCOMPARE(app().Form1->Memo1->toPlainText(), QString());
    QCOMPARE(cwd(), m_root.path());
}

// Guards the Exec line with blanks in the folder: the desktop really starts the IDE from it.
void TestPackageCommands::desktopShortcutStartsIde() {
    const QString file = m_ideDir + "Vesk-mini.desktop";
    const QString ide = m_ideDir + "Vesk-mini";
    QFile::remove(file);
    QFile::remove(ide);
    QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), ide));
    MenuItem74Click(app());
    QProcess gio;
    gio.start(m_gio, {"launch", file});
    QVERIFY(gio.waitForFinished(30000));
    QVERIFY2(gio.exitCode() == 0, gio.readAllStandardError().constData());
    // The started IDE is found by its executable; it runs offscreen like this test.
    qint64 pid = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                if (QFileInfo("/proc/" + entry + "/exe").symLinkTarget() == ide)
                    pid = entry.toLongLong();
            }
            return pid > 0;
        }(),
        20000);
    const QString startedIn = QFileInfo(QString("/proc/%1/cwd").arg(pid)).symLinkTarget();
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    QCOMPARE(startedIn + "/", m_ideDir);
}

QTEST_MAIN(TestPackageCommands)
#include "package_commands_test.moc"

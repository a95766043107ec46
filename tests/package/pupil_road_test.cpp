#include "editor/editor_lines.h"
#include "support/test_files.h"
// A finished program leaves the IDE, under a real X server: the IDE compiles it (javac in
// xterm), builds the JAR (jar in xterm), writes init.ini and deploys the launchers; then the JAR
// runs with java -jar and the copied launchers start the program from a shell.
#include "editor/snippet_texts.h"
#include "package/jar_plus_window.h"
#include "support/command_run.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/system_jdk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Prints where it was loaded from, what its anonymous and its nested class say, and the two
// extra JAR entries it can see.
QStringList sumSource(const QString& package) {
    QStringList lines;
    if (!package.isEmpty())
        lines << "package " + package + ";";
    lines << "import java.io.*;"
          << "public class Sum {"
          << "    static class Node {"
          << "        static String hello() { return \"named=yes\"; }"
          << "    }"
          << "    static String first(String name) throws IOException {"
          << "        InputStream in = Sum.class.getResourceAsStream(name);"
          << "        return in == null ? \"none\" : new BufferedReader(new "
             "InputStreamReader(in)).readLine();"
          << "    }"
          << "    public static void main(String[] args) throws Exception {"
          << "        Runnable anonymous = new Runnable() {"
          << "            public void run() { System.out.println(\"anonymous=yes\"); }"
          << "        };"
          << "        anonymous.run();"
          << "        System.out.println(Node.hello());"
          << "        System.out.println(\"classpath=\" + System.getProperty(\"java.class.path\"));"
          << "        System.out.println(\"data=\" + first(\"/data.txt\"));"
          << "        System.out.println(\"image=\" + first(\"/images/pic.txt\"));"
          << "    }"
          << "}";
    return lines;
}

bool isExecutableForAll(const QString& path) {
    return (QFile::permissions(path) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)) ==
           (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

} // namespace

class PupilRoadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void finishedProgram_data();
    void finishedProgram();
    void fxTemplateThroughFxLauncher();

private:
    Ide& ide() { return m_session->ide; }
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }

    QTemporaryDir m_root;
    QString m_bash;
    QString m_xdotool;
    QString m_wmctrl;
    std::unique_ptr<IdeSession> m_session;
};

void PupilRoadTest::initTestCase() {
    QVERIFY(m_root.isValid());
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    m_bash = QStandardPaths::findExecutable("bash");
    m_xdotool = QStandardPaths::findExecutable("xdotool");
    m_wmctrl = QStandardPaths::findExecutable("wmctrl");
    QVERIFY(!m_bash.isEmpty() && !m_xdotool.isEmpty() && !m_wmctrl.isEmpty());
    // A PATH on which the terminal detection finds xterm itself, not x-terminal-emulator; java
    // stays there for the launcher's bare "java" and chmod for the deployment.
    const QString bin = m_root.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    for (const QString tool : {"xterm", "java", "chmod"})
        QVERIFY(QFile::link(QStandardPaths::findExecutable(tool), bin + "/" + tool));
    qputenv("PATH", bin.toLocal8Bit());
    qunsetenv("DESKTOP_SESSION");
    // The staged IDE folder, with the launchers the build put there.
    m_session = std::make_unique<IdeSession>(QStringLiteral(VESK_STAGE_DIR));
    QVERIFY(QFile::exists(ide().paths().appDir + "Запуск0"));
}

void PupilRoadTest::finishedProgram_data() {
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<bool>("extras");
    QTest::newRow("no package, system JDK") << ""
                                            << "" << false;
    QTest::newRow("package demo, JDK folder") << "demo" << systemJdk() << false;
    QTest::newRow("package demo with a data file and a folder") << "demo"
                                                                << "" << true;
    QTest::newRow("no package with a data file and a folder") << "" << systemJdk() << true;
}

// Guards the whole road: what the IDE writes and starts must give a JAR that runs with its
// extra entries, and a launcher that runs the classes from its own folder.
void PupilRoadTest::finishedProgram() {
    QFETCH(QString, package);
    QFETCH(QString, jdk);
    QFETCH(bool, extras);
    QTemporaryDir folderHolder(m_root.filePath("мой проект XXXXXX"));
    const QString folder = folderHolder.path();
    ide().settings().jdkPath = jdk;
    ide().document().setFilePath(folder + "/Sum.java");
    EditorLines(m_session->editor()).set(sumSource(package));
    ide().jarPlusList().items.clear();
    if (extras) {
        writeBytes(folder + "/data.txt", "из файла\n");
        QVERIFY(QDir().mkpath(folder + "/images"));
        writeBytes(folder + "/images/pic.txt", "картинка\n");
        // jar would take this name for its option "-C" (pack another folder).
        writeBytes(folder + "/-C", "dash\n");
    }

    // Compile with the IDE (javac in xterm; the IDE waits for the terminal to end).
    m_session->trigger(Command::IoCompile);
    QVERIFY(m_session->waitForChildren(120000));
    QCOMPARE(dialogs().messages, QStringList{});
    const QString classDir = package.isEmpty() ? folder : folder + "/" + package;
    QVERIFY(QFile::exists(classDir + "/Sum.class"));
    QVERIFY(QFile::exists(classDir + "/Sum$1.class"));
    QVERIFY(QFile::exists(classDir + "/Sum$Node.class"));

    if (extras) { // chosen in the Jar+ window and saved beside the source
        dialogs().answer(folder + "/data.txt");
        dialogs().answer(folder + "/images");
        dialogs().answer(folder + "/-C");
        dialogs().whileModal = [](QDialog* window) {
            const auto click = [window](const char* name) {
                childNamed<QPushButton>(window, name)->click();
            };
            click("addFileButton");
            click("addFolderButton");
            click("addFileButton");
            click("saveButton");
            click("closeButton");
        };
        m_session->trigger(Command::ShowJarPlusFromToolbar);
        dialogs().whileModal = nullptr;
        QVERIFY(QFile::exists(folder + "/file_dir.ini"));
        ide().jarPlusList().items.clear(); // Build JAR takes them from file_dir.ini again
    }

    // Build the JAR (jar in xterm, not waited for by the IDE).
    m_session->trigger(Command::BuildJar);
    QCOMPARE(dialogs().messages, QStringList{});
    const QString jarFile = folder + "/Sum.jar";
    const QString jarTool = systemJdk() + "/bin/jar";
    const QString classEntry = package.isEmpty() ? "Sum.class" : package + "/Sum.class";
    QTRY_VERIFY_WITH_TIMEOUT(runCommand(jarTool, {"tf", jarFile}).out.contains(classEntry.toUtf8()),
                             90000);
    const QByteArray entries = runCommand(jarTool, {"tf", jarFile}).out;
    QVERIFY2(entries.contains(QString(classEntry).replace("Sum.", "Sum$1.").toUtf8()),
             entries.constData());
    QCOMPARE(entries.contains("images/pic.txt"), extras);
    QCOMPARE(entries.split('\n').contains("-C"), extras);

    QTemporaryDir elsewhere(m_root.filePath("где-то XXXXXX"));
    const CommandRun jarRun =
        runCommand(systemJdk() + "/bin/java", {"-jar", jarFile}, 120000, elsewhere.path());
    QVERIFY2(jarRun.exitCode == 0, jarRun.err.constData());
    const QByteArray data = extras ? "data=из файла\nimage=картинка\n" : "data=none\nimage=none\n";
    QCOMPARE(
        QString::fromUtf8(jarRun.out),
        QString::fromUtf8("anonymous=yes\nnamed=yes\nclasspath=" + jarFile.toUtf8() + "\n" + data));

    // Deploy the launcher, then start it from a shell in another folder holding init.ini.
    m_session->trigger(Command::WriteLauncherIni);
    m_session->trigger(Command::DeployLauncher);
    QCOMPARE(dialogs().messages, QStringList{});
    const QString launcher = folder + "/Запуск";
    QTRY_VERIFY_WITH_TIMEOUT(isExecutableForAll(launcher), 10000);
    QVERIFY(QFile::copy(folder + "/init.ini", elsewhere.filePath("init.ini")));
    const CommandRun launched =
        runCommand(m_bash, {"-c", "cd \"$1\" && \"$2\"", "shell", elsewhere.path(), launcher});
    QVERIFY2(launched.exitCode == 0, launched.err.constData());
    QCOMPARE(QString::fromUtf8(launched.out),
             QString::fromUtf8("anonymous=yes\nnamed=yes\nclasspath=" + folder.toUtf8() + "//\n" +
                               data));
}

// Guards the JavaFX launcher on the IDE's own FX template: init.ini's option line, split, must
// bring JavaFX in so the window opens and the program ends normally when it is closed.
void PupilRoadTest::fxTemplateThroughFxLauncher() {
    QTemporaryDir folderHolder(m_root.filePath("fx проект XXXXXX"));
    const QString folder = folderHolder.path();
    ide().settings().jdkPath = systemJdk();
    ide().settings().javaOptions =
        "--module-path /usr/share/openjfx/lib --add-modules javafx.controls -Dprism.order=sw";
    ide().document().setFilePath(folder + "/HelloWorldApplicationFX.java");
    EditorLines(m_session->editor()).set(templateLines(TemplateId::Fx));
    QVERIFY(ide().document().saveTo(ide().document().filePath()));
    const CommandRun javac = runCommand(systemJdk() + "/bin/javac",
                                        {"--module-path", "/usr/share/openjfx/lib", "--add-modules",
                                         "javafx.controls", "HelloWorldApplicationFX.java"},
                                        120000, folder);
    QVERIFY2(javac.exitCode == 0, javac.err.constData());

    m_session->trigger(Command::WriteFxLauncherIni);
    m_session->trigger(Command::DeployFxLauncher);
    QCOMPARE(dialogs().messages, QStringList{});
    const QString launcher = folder + "/Запускfx";
    QTRY_VERIFY_WITH_TIMEOUT(isExecutableForAll(launcher), 10000);

    QProcess program;
    program.setWorkingDirectory(folder);
    program.start(launcher);
    QVERIFY(program.waitForStarted());
    const CommandRun found =
        runCommand(m_xdotool, {"search", "--sync", "--name", "^Hello World Application$"});
    const QString window = QString::fromUtf8(found.out).section('\n', 0, 0).trimmed();
    QVERIFY2(!window.isEmpty(), program.readAllStandardError().constData());
    QCOMPARE(runCommand(m_wmctrl, {"-i", "-c", window}).exitCode, 0);
    QVERIFY(program.waitForFinished(60000));
    const QByteArray out = program.readAllStandardOutput();
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    QVERIFY2(out.contains("Inside init() method!"), out.constData());
    QVERIFY2(out.contains("Inside stop() method!"), out.constData());
}

QTEST_MAIN(PupilRoadTest)
#include "pupil_road_test.moc"

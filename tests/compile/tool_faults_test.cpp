#include "app/ide.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "build/direct_commands.h"
#include "build/script_commands.h"
#include "editor/java_editor.h"
#include "package/deploy_commands.h"
#include "package/jar_commands.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The programs the IDE starts, missing or ending at once: a JDK folder without tools, a PATH
// without chmod, a terminal that does not exist and one that exits without running anything
// (/bin/true, a real program that ignores its arguments). Every command must come back, with
// the runner's message where the IDE itself starts the missing program and silence where a
// terminal is left to report.

Q_DECLARE_METATYPE(Command)

namespace {

const QStringList kSum = {QStringLiteral("public class Sum {"),
                          QStringLiteral("    public static void main(String[] a) {}"),
                          QStringLiteral("}")};

} // namespace

class ToolFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsComeBack_data();
    void commandsComeBack();

private:
    QTemporaryDir m_bin;
    QString m_realJdk;
    QString m_startDir;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ToolFaultsTest::initTestCase() {
    QVERIFY(m_bin.isValid());
    m_realJdk = realJdk();
    QVERIFY(QFile::exists(m_realJdk + QStringLiteral("/bin/javac")));
    // The only terminal the runners can detect is /bin/true; detection is done once per run.
    QVERIFY(QFile::link(QStringLiteral("/bin/true"),
                        m_bin.filePath(QStringLiteral("x-terminal-emulator"))));
    qputenv("PATH", QFile::encodeName(m_bin.path()));
    qunsetenv("DESKTOP_SESSION");
}

void ToolFaultsTest::init() {
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void ToolFaultsTest::cleanup() {
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

// Guards each command against a missing or vanishing program: it returns (Compile waits for
// its terminal), says what the runner says, and leaves the files it wrote before the start.
void ToolFaultsTest::commandsComeBack_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("emptyJdk");
    QTest::addColumn<bool>("chmod");
    QTest::addColumn<QString>("terminal"); // TerminalProgram
    QTest::addColumn<QString>("message");  // "%1" stands for the empty JDK folder
    QTest::addColumn<QString>("written");
    const QString none;
    const QString noChmod = QStringLiteral("Executable not found: \"chmod\"");
    const QString trueTerminal = QStringLiteral("/bin/true");
    QTest::newRow("Compile, terminal exits at once")
        << Command(SpeedButton2Click) << false << true << none << none << "Sum.java";
    QTest::newRow("Compile, no javac")
        << Command(SpeedButton2Click) << true << true << none << none << "Sum.java";
    QTest::newRow("Run class, no java")
        << Command(SpeedButton1Click) << true << true << none << none << "";
    QTest::newRow("Build JAR, no jar")
        << Command(SpeedButton3Click) << true << true << none << none << "MYMANIFEST.MF";
    QTest::newRow("Run JAR, no java") << Command(SpeedButton5Click) << true << true << none
                                      << "Executable not found: \"%1/bin/java\""
                                      << "";
    QTest::newRow("compile-and-run script, terminal exits at once")
        << Command(BitBtn2Click) << false << true << trueTerminal << none << "0_compile_run.sh";
    QTest::newRow("run script, terminal exits at once")
        << Command(SpeedButton15Click) << false << true << trueTerminal << none << "0_file_run.sh";
    QTest::newRow("jdeps, terminal exits at once")
        << Command(MenuItem100Click) << false << true << trueTerminal << none << "0_jdeps.sh";
    QTest::newRow("JSHELL, terminal exits at once")
        << Command(MenuItem50Click) << true << true << trueTerminal << none << "";
    QTest::newRow("compile-and-run script, terminal missing")
        << Command(BitBtn2Click) << false << true << "/nonexistent/xterm"
        << "Executable not found: \"/nonexistent/xterm\""
        << "0_compile_run.sh";
    QTest::newRow("compile-and-run script, no chmod")
        << Command(BitBtn2Click) << false << false << trueTerminal << noChmod << "0_compile_run.sh";
    QTest::newRow("run script, no chmod") << Command(SpeedButton15Click) << false << false
                                          << trueTerminal << noChmod << "0_file_run.sh";
    QTest::newRow("jdeps, no chmod")
        << Command(MenuItem100Click) << false << false << trueTerminal << noChmod << "0_jdeps.sh";
    QTest::newRow("copy launcher, no chmod")
        << Command(MenuItem78Click) << false << false << trueTerminal << noChmod << "Запуск";
}

void ToolFaultsTest::commandsComeBack() {
    QFETCH(Command, command);
    QFETCH(bool, emptyJdk);
    QFETCH(bool, chmod);
    QFETCH(QString, terminal);
    QFETCH(QString, message);
    QFETCH(QString, written);
    const QString chmodLink = m_bin.filePath(QStringLiteral("chmod"));
    QFile::remove(chmodLink);
    if (chmod)
        QVERIFY(QFile::link(QStringLiteral("/bin/chmod"), chmodLink));
    const QString ideFolder = m_dir->filePath(QStringLiteral("ide"));
    const QString jdk = m_dir->filePath(QStringLiteral("empty jdk"));
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(jdk + QStringLiteral("/bin")) &&
            QDir().mkpath(folder));
    writeBytes(ideFolder + QStringLiteral("/Запуск0"), "launcher\n");
    writeLineFile(folder + QStringLiteral("/Sum.java"), {QStringLiteral("on disk")});
    Ide ide(std::make_unique<ScriptedDialogs>(), {}, ideFolder + QStringLiteral("/Vesk-mini"));
    App& app = ide.app;
    auto& dialogs = static_cast<ScriptedDialogs&>(*app.dialogs);
    app.st.CurrentFile = folder + QStringLiteral("/Sum.java");
    app.st.JdkPath = emptyJdk ? jdk : m_realJdk;
    app.st.TerminalProgram = terminal;
    app.Form1->ProcessUTF8_2.TerminalProgram = terminal;
    app.Form1->SynEdit1->setLines(kSum);

    app.Form1->run(command);

    QCOMPARE(dialogs.messages,
             message.isEmpty() ? QStringList()
                               : QStringList{QString(message).replace(QStringLiteral("%1"), jdk)});
    if (!written.isEmpty())
        QVERIFY2(QFile::exists(folder + u'/' + written), qPrintable(written));
    // What Compile and Build JAR save is the editor's text.
    if (written == QLatin1String("Sum.java") || command == &SpeedButton3Click)
        QCOMPARE(readLineFile(folder + QStringLiteral("/Sum.java")), kSum);
}

QTEST_MAIN(ToolFaultsTest)
#include "tool_faults_test.moc"

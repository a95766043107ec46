#include "core/line_file.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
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
// without chmod (which the IDE no longer needs: it sets its scripts' mode itself), a terminal that
// does not exist and one that exits without running anything
// (/bin/true, a real program that ignores its arguments). Every command must come back, with
// the runner's message where the IDE itself starts the missing program, the missing JDK tool
// named before a terminal could only flash, and silence where a terminal is left to report.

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
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void ToolFaultsTest::cleanup() {
    m_dir.reset();
}

// Guards each command against a missing or vanishing program: it returns, its children end
// (Compile's continuation runs once its terminal has ended), it says what the runner says, and
// it leaves the files it wrote before the start.
void ToolFaultsTest::commandsComeBack_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("emptyJdk");
    QTest::addColumn<bool>("chmod");
    QTest::addColumn<QString>("terminal"); // the settings' terminal program
    QTest::addColumn<QString>("message");  // "%1" stands for the empty JDK folder, "%2" for
                                           // the source folder
    QTest::addColumn<QString>("written");
    const QString none;
    const QString trueTerminal = QStringLiteral("/bin/true");
    const QString notJdk = QStringLiteral(" Выбранная папка JDK «%1» не подходит: выберите в "
                                          "«Настройка → Параметры» папку JDK (в ней есть "
                                          "bin/javac) или «JDK по умолчанию».");
    QTest::newRow("Compile, terminal exits at once")
        << Command::IoCompile << false << true << none << none << "Sum.java";
    QTest::newRow("Compile, no javac")
        << Command::IoCompile << true << true << none
        << "Не найден компилятор Java «%1/bin/javac»." + notJdk << "Sum.java";
    QTest::newRow("Run class, no java") << Command::IoRun << true << true << none
                                        << "Не найдена программа JDK «%1/bin/java»." + notJdk << "";
    QTest::newRow("Build JAR, no jar")
        << Command::BuildJar << true << true << none
        << "Не найдена программа JDK «%1/bin/jar»." + notJdk << "MYMANIFEST.MF";
    QTest::newRow("compile-and-run script, no javac")
        << Command::CompileAndRunWithScript << true << true << trueTerminal
        << "Не найден компилятор Java «%1/bin/javac»." + notJdk << "Sum.java";
    QTest::newRow("JSHELL, no jshell")
        << Command::StartJshell << true << true << trueTerminal
        << "Не найдена программа JDK «%1/bin/jshell»." + notJdk << "";
    QTest::newRow("Run JAR, not built yet")
        << Command::RunJar << true << true << none
        << "Нет файла «%2/Sum.jar». Сначала соберите его: «Сборка → Собрать jar файл»."
        << "";
    QTest::newRow("compile-and-run script, terminal exits at once")
        << Command::CompileAndRunWithScript << false << true << trueTerminal << none
        << "0_compile_run.sh";
    QTest::newRow("run script, terminal exits at once")
        << Command::RunWithScript << false << true << trueTerminal << none << "0_file_run.sh";
    QTest::newRow("jdeps, terminal exits at once")
        << Command::ListModulesWithJdeps << false << true << trueTerminal << none << "0_jdeps.sh";
    QTest::newRow("JSHELL, terminal exits at once")
        << Command::StartJshell << false << true << trueTerminal << none << "";
    QTest::newRow("compile-and-run script, terminal missing")
        << Command::CompileAndRunWithScript << false << true << "/nonexistent/xterm"
        << "Не найдена программа «/nonexistent/xterm». Проверьте папку JDK и терминал в «Настройка "
           "→ Параметры»."
        << "0_compile_run.sh";
    QTest::newRow("compile-and-run script, no chmod on the PATH")
        << Command::CompileAndRunWithScript << false << false << trueTerminal << none
        << "0_compile_run.sh";
    QTest::newRow("run script, no chmod on the PATH")
        << Command::RunWithScript << false << false << trueTerminal << none << "0_file_run.sh";
    QTest::newRow("jdeps, no chmod on the PATH")
        << Command::ListModulesWithJdeps << false << false << trueTerminal << none << "0_jdeps.sh";
    QTest::newRow("copy launcher, no chmod on the PATH")
        << Command::DeployLauncher << false << false << trueTerminal << none << "Запуск";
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
    IdeSession session(ideFolder);
    Ide& ide = session.ide;
    ScriptedDialogs& dialogs = session.dialogs();
    ide.document().setFilePath(folder + QStringLiteral("/Sum.java"));
    ide.document().setIoFolder(folder + u'/');
    ide.settings().jdkPath = emptyJdk ? jdk : m_realJdk;
    ide.settings().terminalProgram = terminal;
    EditorLines(session.editor()).set(kSum);

    session.trigger(command);
    QVERIFY(session.waitForChildren());

    QCOMPARE(dialogs.messages, message.isEmpty()
                                   ? QStringList()
                                   : QStringList{QString(message)
                                                     .replace(QStringLiteral("%1"), jdk)
                                                     .replace(QStringLiteral("%2"), folder)});
    if (!written.isEmpty())
        QVERIFY2(QFile::exists(folder + u'/' + written), qPrintable(written));
    // What Compile and Build JAR save is the editor's text.
    if (written == QLatin1String("Sum.java") || command == Command::BuildJar)
        QCOMPARE(readLineFile(folder + QStringLiteral("/Sum.java")), kSum);
}

QTEST_MAIN(ToolFaultsTest)
#include "tool_faults_test.moc"

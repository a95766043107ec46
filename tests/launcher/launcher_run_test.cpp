// The staged launchers run end to end with the real JDK.
#include "support/system_jdk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Java program compiled twice by initTestCase: %1 is replaced with nothing or with "package
// demo;". It prints key=value lines that probeValues reads back: class path, class name, working
// folder, the greeting and other properties, and the VESK_PROBE variable. VESK_PROBE_MODE picks an
// extra step: echo reads one input line, exit ends with status 7, and hang prints its pid and
// sleeps 120 s so a signal can be sent to it.
const char* const probeSource = R"(%1
import java.io.*;
public class Probe {
    public static void main(String[] args) throws Exception {
        System.out.println("classpath=" + System.getProperty("java.class.path"));
        System.out.println("class=" + Probe.class.getName());
        System.out.println("dir=" + System.getProperty("user.dir"));
        System.out.println("greeting=" + System.getProperty("greeting"));
        System.out.println("other=" + System.getProperty("other"));
        System.out.println("env=" + System.getenv("VESK_PROBE"));
        String mode = System.getenv("VESK_PROBE_MODE");
        if ("echo".equals(mode))
            System.out.println("read=" + new BufferedReader(new InputStreamReader(System.in)).readLine());
        if ("exit".equals(mode))
            System.exit(7);
        if ("hang".equals(mode)) {
            System.out.println("pid=" + ProcessHandle.current().pid());
            System.out.flush();
            Thread.sleep(120000);
        }
    }
}
)";

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A literal with its NUL bytes kept.
template <size_t N> QByteArray withNuls(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// Splits each line at its first "=", so "greeting=hi -Dother=x" gives key greeting and value "hi
// -Dother=x". Lines without "=" or starting with it are skipped, and a later duplicate key
// overwrites an earlier one.
QMap<QString, QString> probeValues(const QByteArray& output) {
    QMap<QString, QString> values;
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
    }
    return values;
}
} // namespace

class LauncherRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runsProgram_data();
    void runsProgram();
    void endsWithJavasStatus_data();
    void endsWithJavasStatus();
    void missingInitIniLetsJavaComplain();
    void reportsMissingJava();
    void hostileInitIni_data();
    void hostileInitIni();
    void endlessInitIni();

private:
    // A deployed program folder (blanks and Cyrillic in its path) with both launchers and the
    // probe compiled with and without a package.
    QString deploy(const QString& launcherName);
    // Arguments are ignored by the launcher; one is passed to show it.
    QProcess* start(const QString& program, const QString& workingDir,
                    const QStringList& extraEnvironment = {},
                    const QStringList& arguments = {"ignored"});

    // Holds the deployed folder; it is deleted with the test object.
    QTemporaryDir m_root;
    QString m_folder;
};

// Builds the deployed program folder once for all tests. Probe.class goes to the folder itself and
// demo/Probe.class under it (javac -d .). Then the staged launchers are copied in, renamed without
// their trailing "0".
void LauncherRunTest::initTestCase() {
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath("мои программы/Сумма 1");
    QVERIFY(QDir().mkpath(m_folder + "/demo"));
    writeFile(m_folder + "/Probe.java", QString(probeSource).arg("").toUtf8());
    writeFile(m_folder + "/demo/Probe.java", QString(probeSource).arg("package demo;").toUtf8());
    QProcess javac;
    javac.setWorkingDirectory(m_folder);
    javac.start("javac", {"-d", ".", "Probe.java", "demo/Probe.java"});
    // javac may take long on a cold machine; two minutes are allowed before failing.
    QVERIFY(javac.waitForFinished(120000));
    QVERIFY2(javac.exitCode() == 0, javac.readAllStandardError().constData());
    QVERIFY(QFile::exists(m_folder + "/demo/Probe.class"));
    for (const QString name : {"Запуск", "Запускfx"}) {
        const QString staged = QStringLiteral(VESK_STAGE_DIR "/") + name + "0";
        QVERIFY2(QFile::exists(staged), qPrintable(staged));
        QVERIFY(QFile::copy(staged, m_folder + "/" + name));
        // Owner execute permission is added in case the staged copy lacks it.
        QVERIFY(QFile::setPermissions(m_folder + "/" + name,
                                      QFile::permissions(staged) | QFile::ExeUser));
    }
}

// Parented to the test object, so the process is deleted with it. The environment is the test's
// own plus VESK_PROBE=да, which the probe echoes to show that the environment is passed on.
QProcess* LauncherRunTest::start(const QString& program, const QString& workingDir,
                                 const QStringList& extraEnvironment,
                                 const QStringList& arguments) {
    auto* process = new QProcess(this);
    process->setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VESK_PROBE", "да");
    for (const QString& pair : extraEnvironment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    process->setProcessEnvironment(env);
    process->start(program, arguments);
    return process;
}

void LauncherRunTest::runsProgram_data() {
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<QByteArray>("initIni");
    QTest::addColumn<bool>("fromOtherFolder");
    QTest::addColumn<bool>("viaSymlink");
    QTest::addColumn<QString>("expectedClass");
    QTest::addColumn<QString>("expectedGreeting");
    QTest::addColumn<QString>("expectedOther");

    // A realistic init.ini tail. After "\nProbe\n" it starts with an empty line, so the third
    // line, the option, is empty and the probe's greeting stays null.
    const QByteArray comment = "\n\n#################################################\n\n"
                               "1 - path jdk/jre\n2 - main class\n\n"
                               "################################################# \n";
    QTest::newRow("no package, java from the PATH")
        << "Запуск"
        << "\nProbe\n" + comment << false << false << "Probe"
        << "null"
        << "null";
    QTest::newRow("package demo, JDK folder")
        << "Запуск"
        << "$JDK\ndemo.Probe\n" + comment << false << false << "demo.Probe"
        << "null"
        << "null";
    QTest::newRow("JDK folder ending in slash, CRLF lines")
        << "Запуск" << QByteArray("$JDK/\r\ndemo.Probe\r\n\r\n\r\n") << false << false
        << "demo.Probe"
        << "null"
        << "null";
    // The whole option line is one -D argument, so greeting takes the rest of the line and other
    // stays unset.
    QTest::newRow("option with a blank stays one argument")
        << "Запуск" << QByteArray("\nProbe\n-Dgreeting=hi -Dother=x\n") << false << false << "Probe"
        << "hi -Dother=x"
        << "null";
    QTest::newRow("started from another folder")
        << "Запуск" << QByteArray("\ndemo.Probe\n") << true << false << "demo.Probe"
        << "null"
        << "null";
    // The launcher is reached through a link in another folder, but the class path must still be
    // the real launcher's folder.
    QTest::newRow("through a symlink in another folder")
        << "Запуск" << QByteArray("\nProbe\n") << true << true << "Probe"
        << "null"
        << "null";
    // The JavaFX launcher splits at the double blank into two -D arguments.
    QTest::newRow("JavaFX launcher splits the option line")
        << "Запускfx" << QByteArray("$JDK\ndemo.Probe\n-Dgreeting=hi  -Dother=x\n") << false
        << false << "demo.Probe"
        << "hi"
        << "x";
}

// Guards the whole start: class path from the launcher's own folder, settings from the
// working folder, the option, the JDK path and the inherited folder, environment and input.
void LauncherRunTest::runsProgram() {
    QFETCH(QString, launcher);
    QFETCH(QByteArray, initIni);
    QFETCH(bool, fromOtherFolder);
    QFETCH(bool, viaSymlink);
    QFETCH(QString, expectedClass);
    QFETCH(QString, expectedGreeting);
    QFETCH(QString, expectedOther);

    // $JDK becomes the path of the system's JDK.
    initIni.replace("$JDK", systemJdk().toUtf8());
    // A fresh folder with a blank in its name, removed when the row ends.
    QTemporaryDir other(m_root.filePath("anderswo XXXXXX"));
    const QString workingDir = fromOtherFolder ? other.path() : m_folder;
    writeFile(workingDir + "/init.ini", initIni);
    if (fromOtherFolder) // must not be read: the settings come from the working folder
        writeFile(m_folder + "/init.ini", "\nWrong\n");
    QString program = m_folder + "/" + launcher;
    if (viaSymlink) {
        QVERIFY(QFile::link(program, other.filePath("ссылка")));
        program = other.filePath("ссылка");
    }

    // Echo mode makes the probe read one line of input, to show that standard input is passed
    // through.
    QProcess* process = start(program, workingDir, {"VESK_PROBE_MODE=echo"});
    QVERIFY(process->waitForStarted());
    process->write("строка ввода\n");
    // Closing the channel lets the probe's readLine return even if it reads past the line.
    process->closeWriteChannel();
    QVERIFY(process->waitForFinished(120000));
    const QByteArray err = process->readAllStandardError();
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY2(process->exitCode() == 0, err.constData());
    const auto values = probeValues(process->readAllStandardOutput());
    // The launcher's folder plus "//", whatever the working folder or link used.
    QCOMPARE(values.value("classpath"), m_folder + "//");
    QCOMPARE(values.value("class"), expectedClass);
    // Java inherits the working folder, which is where init.ini was read.
    QCOMPARE(values.value("dir"), workingDir);
    QCOMPARE(values.value("greeting"), expectedGreeting);
    QCOMPARE(values.value("other"), expectedOther);
    QCOMPARE(values.value("env"), QString("да"));
    QCOMPARE(values.value("read"), QString("строка ввода"));
    // Removed so that later rows and tests do not read this row's settings.
    QFile::remove(m_folder + "/init.ini");
}

void LauncherRunTest::endsWithJavasStatus_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal"); // sent to java once it runs; 0: none
    QTest::addColumn<int>("expected");
    QTest::newRow("normal end") << "none" << 0 << 0;
    QTest::newRow("System.exit(7)") << "exit" << 0 << 7;
    // As bash reports a signal death: SIGKILL (9) gives 137, SIGTERM (15) gives 143.
    QTest::newRow("java killed by SIGKILL") << "hang" << int(SIGKILL) << 128 + SIGKILL;
    QTest::newRow("java ended by SIGTERM") << "hang" << int(SIGTERM) << 128 + SIGTERM;
}

// Guards against reporting a failed or killed program as success to the calling shell, and
// against anything standing between the caller and Java: Java runs in the launcher's own
// process, so a signal reaches the program itself and the shell sees 128 + the signal.
void LauncherRunTest::endsWithJavasStatus() {
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(int, expected);
    writeFile(m_folder + "/init.ini", "\nProbe\n");
    const QString bash = QStandardPaths::findExecutable("bash");
    QVERIFY(!bash.isEmpty());
    // bash gets "shell" as $0 and the launcher path as $1. It runs the launcher in the background,
    // prints its pid as launcher=, waits for it, and prints the status wait returns as status=.
    QProcess* shell = start(bash, m_folder, {"VESK_PROBE_MODE=" + mode},
                            {"-c", "\"$1\" & echo launcher=$!; wait $!; echo status=$?", "shell",
                             m_folder + "/Запуск"});
    QVERIFY(shell->waitForStarted());
    QByteArray out;
    // True once every key has been seen and the output ends in a line break, so a line still being
    // written is not taken as complete.
    const auto haveLines = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (!probeValues(out).contains(QString::fromLatin1(key)))
                return false;
        return out.endsWith('\n');
    };
    if (signal != 0) {
        // Reads until bash has printed the launcher's pid and the probe its own.
        while (!haveLines({"launcher", "pid"})) {
            QVERIFY(shell->waitForReadyRead(60000));
            out += shell->readAllStandardOutput();
        }
        const qint64 pid = probeValues(out).value("pid").toLongLong();
        // Java's pid must equal the pid bash started for the launcher.
        QCOMPARE(pid, probeValues(out).value("launcher").toLongLong());
        // The global kill sends the signal straight to Java, not to bash.
        QCOMPARE(::kill(static_cast<pid_t>(pid), signal), 0);
    }
    QVERIFY(shell->waitForFinished(120000));
    out += shell->readAllStandardOutput();
    // Example: the hang row with SIGTERM expects "status=143".
    QCOMPARE(probeValues(out).value("status"), QString::number(expected));
    QFile::remove(m_folder + "/init.ini");
}

// Guards the silent fallback: without init.ini java still starts (from the PATH) and its own
// complaint about the empty class name reaches the caller, with its failing status.
void LauncherRunTest::missingInitIniLetsJavaComplain() {
    // An empty working folder, so there is no init.ini at all.
    QTemporaryDir empty;
    QProcess* process = start(m_folder + "/Запуск", empty.path());
    QVERIFY(process->waitForFinished(120000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    QVERIFY2(process->readAllStandardError().contains("main class"), "no complaint from java");
}

// Guards the one error of its own: a wrong JDK folder is named, with a failing status.
void LauncherRunTest::reportsMissingJava() {
    QTemporaryDir settings;
    // A JDK folder that does not exist, with a blank in its name; the expected message quotes the
    // full path to bin/java.
    writeFile(settings.filePath("init.ini"), "/nowhere/jdk 9\nProbe\n");
    QProcess* process = start(m_folder + "/Запуск", settings.path());
    QVERIFY(process->waitForFinished(60000));
    QCOMPARE(process->exitCode(), 127);
    const QString err = QString::fromUtf8(process->readAllStandardError());
    QVERIFY2(err.contains("\"/nowhere/jdk 9/bin/java\""), qPrintable(err));
    // Nothing reaches standard output when java cannot be started.
    QCOMPARE(process->readAllStandardOutput(), QByteArray());
}

void LauncherRunTest::hostileInitIni_data() {
    QTest::addColumn<QByteArray>("initIni");
    QTest::addColumn<int>("exitCode"); // -1: any failing status
    QTest::addColumn<QByteArray>("errorText");
    QTest::addColumn<QString>("expectedClass"); // empty: the probe must not run

    // 4096 bytes from a fixed seed, the same on every run.
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator generator(20261215);
    for (char& c : random)
        c = char(generator.bounded(256));
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'A');
    QTest::newRow("random bytes") << random << -1 << QByteArray() << QString();
    QTest::newRow("NUL in the class")
        << withNuls("\nPro\0be\n") << 1 << QByteArray("line 2 of \"init.ini\" holds a NUL byte")
        << QString();
    // Cut at the NUL this would start /bin/sh with java's arguments.
    QTest::newRow("NUL in the JDK folder")
        << withNuls("/bin/sh\0/x\nProbe\n") << 1
        << QByteArray("line 1 of \"init.ini\" holds a NUL byte") << QString();
    // The invalid bytes must reach the message unchanged, not replaced or escaped.
    QTest::newRow("invalid UTF-8 in the JDK folder: named byte for byte")
        << QByteArray("/nowhere/\xff\xfe\xc0\x80\nProbe\n") << 127
        << QByteArray("\"/nowhere/\xff\xfe\xc0\x80/bin/java\"") << QString();
    QTest::newRow("invalid UTF-8 as the class: java complains")
        << QByteArray("\n\xff\xfeProbe\n") << 1 << QByteArray("main class") << QString();
    // The 10 MB class name makes starting java fail with "Argument list too long", and the
    // launcher ends with status 126.
    QTest::newRow("10 MB class line") << "\n" + tenMegabytes + "\n"
                                      << 126 << QByteArray("Argument list too long") << QString();
    // The huge line is the fourth, which is not read, so the program runs.
    QTest::newRow("10 MB line after the three read")
        << "\nProbe\n\n" + tenMegabytes << 0 << QByteArray() << "Probe";
    QTest::newRow("no final line break") << QByteArray("\nProbe") << 0 << QByteArray() << "Probe";
    QTest::newRow("CRs as line ends") << QByteArray("\rProbe\r\r") << 0 << QByteArray() << "Probe";
    // Four CRs give three empty lines, so java gets an empty class name.
    QTest::newRow("only CRs") << QByteArray("\r\r\r\r") << 1 << QByteArray("main class")
                              << QString();
    QTest::newRow("empty file") << QByteArray() << 1 << QByteArray("main class") << QString();
}

// Guards the launcher against damaged settings: it either starts java with the bytes as written
// or ends with a failing status and a message, never with a crash or a different program, and
// never touches the file.
void LauncherRunTest::hostileInitIni() {
    QFETCH(QByteArray, initIni);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errorText);
    QFETCH(QString, expectedClass);
    QTemporaryDir settings;
    writeFile(settings.filePath("init.ini"), initIni);
    QProcess* process = start(m_folder + "/Запуск", settings.path());
    QVERIFY(process->waitForFinished(120000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    const QByteArray err = process->readAllStandardError();
    // A -1 row only needs a non-zero status and some text on standard error.
    if (exitCode < 0)
        QVERIFY2(process->exitCode() != 0 && !err.isEmpty(), err.left(2000).constData());
    else
        QVERIFY2(process->exitCode() == exitCode, err.left(2000).constData());
    // An empty errorText matches any output.
    QVERIFY2(err.contains(errorText), err.left(2000).constData());
    const auto values = probeValues(process->readAllStandardOutput());
    // For rows where the probe must not run, no "class" line is printed and value() gives an empty
    // string.
    QCOMPARE(values.value("class"), expectedClass);
    QFile file(settings.filePath("init.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The settings file must still hold exactly the bytes written.
    QVERIFY(file.readAll() == initIni);
}

// Guards against reading forever: an init.ini that is a link to /dev/zero holds nothing but NUL
// bytes, and the launcher must refuse it at the first one.
void LauncherRunTest::endlessInitIni() {
    QTemporaryDir settings;
    // Reading this link never reaches an end of file; the first byte read is a NUL.
    QVERIFY(QFile::link("/dev/zero", settings.filePath("init.ini")));
    QProcess* process = start(m_folder + "/Запуск", settings.path());
    QVERIFY(process->waitForFinished(60000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    QVERIFY(process->readAllStandardError().contains("line 1 of \"init.ini\" holds a NUL byte"));
}

// QProcess needs a QCoreApplication for its signals, but no GUI.
QTEST_GUILESS_MAIN(LauncherRunTest)
#include "launcher_run_test.moc"

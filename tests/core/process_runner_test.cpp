#include "core/command_error.h"
#include "core/process_runner.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <unistd.h>

Q_DECLARE_METATYPE(ProcessDescription)

namespace {
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    writeBytes(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
// The file's bytes once they end with `endsWith`; empty when that does not happen in time.
QByteArray waitForFile(const QString& path, const QByteArray& endsWith) {
    QByteArray content;
    if (!QTest::qWaitFor(
            [&] {
                content = readBytes(path);
                return content.endsWith(endsWith);
            },
            20000))
        return {};
    return content;
}
QString errorOf(const std::function<void()>& start) {
    try {
        start();
    } catch (const CommandError& e) {
        return e.text();
    }
    return {};
}
ProcessDescription described(const QString& program, const QStringList& arguments,
                             const QString& terminal = QString()) {
    ProcessDescription description;
    description.program = program;
    description.arguments = arguments;
    description.inTerminal = !terminal.isEmpty();
    description.terminalProgram = terminal;
    return description;
}
// A shell child that starts in `folder`, waits until the file "go" appears there, writes the
// folder it runs in to here.txt and ends with `ending`.
ProcessDescription waitingChild(const QString& folder, const QString& ending) {
    ProcessDescription description = described(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("while [ ! -e go ]; do sleep 0.02; done; pwd > here.txt; ") + ending});
    description.workingFolder = folder;
    return description;
}
QString canonical(const QString& folder) {
    return QDir(folder).canonicalPath();
}
} // namespace

class ProcessRunnerTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_scripts;
    QString m_terminal;

private slots:
    void initTestCase() {
        QVERIFY(m_scripts.isValid());
        // Stands in for a terminal: logs the words it was given, one a line, then "end".
        const QByteArray log = m_scripts.filePath("args.txt").toUtf8();
        m_terminal = writeScript(m_scripts, "term",
                                 "for a in \"$@\"; do echo \"[$a]\"; done > '" + log +
                                     "'\necho end >> '" + log + "'\n");
    }

    // Guards the message when no terminal can be found (runs first: detection is done once).
    void noTerminalDetected() {
        QTemporaryDir empty;
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", empty.path().toUtf8());
        qunsetenv("DESKTOP_SESSION");
        ProcessDescription description = described(QStringLiteral("/bin/true"), {});
        description.inTerminal = true;
        const QString error = errorOf([&] { ProcessRunner::resolvedArguments(description); });
        qputenv("PATH", oldPath);
        QCOMPARE(
            error,
            QString("Не найдена программа-терминал. Установите xterm (sudo apt install xterm) или "
                    "выберите терминал в «Настройка → Параметры»."));
    }

    // Guards what would start: a command line split into program and arguments, the PATH
    // lookup of a bare name, arguments kept whole, and the terminal wrapping (terminal -e, the
    // program word unchanged: a missing program is the terminal's to report).
    void resolve_data() {
        QTest::addColumn<ProcessDescription>("description");
        QTest::addColumn<QStringList>("argv");
        const QString chmod = QStandardPaths::findExecutable("chmod");
        QTest::newRow("command line split into a description")
            << ProcessDescription::fromCommandLine("chmod 755 \"my script.sh\"")
            << QStringList{chmod, "755", "my script.sh"};
        QTest::newRow("path given: used as it is") << described("/bin/sh", {"-c", "My App.jar"})
                                                   << QStringList{"/bin/sh", "-c", "My App.jar"};
        QTest::newRow("bare name: looked up on PATH")
            << described("chmod", {"a b"}) << QStringList{chmod, "a b"};
        QTest::newRow("terminal wraps a quoted command line") << [this] {
            ProcessDescription d =
                ProcessDescription::fromCommandLine("\"/home/pupil/my java\"/0_compile_run.sh");
            d.inTerminal = true;
            d.terminalProgram = m_terminal;
            return d;
        }() << QStringList{m_terminal, "-e", "\"/home/pupil/my java\"/0_compile_run.sh"};
        QTest::newRow("terminal wraps a missing program")
            << described("/opt/jdk/bin/javac", {"-encoding", "UTF-8", "My Main.java"}, m_terminal)
            << QStringList{m_terminal,  "-e",    "/opt/jdk/bin/javac",
                           "-encoding", "UTF-8", "My Main.java"};
    }
    void resolve() {
        QFETCH(ProcessDescription, description);
        QFETCH(QStringList, argv);
        QCOMPARE(ProcessRunner::resolvedArguments(description), argv);
    }

    // Guards the starts that are refused before anything runs: the message, and that neither
    // way of starting reports a child or counts one as running.
    void refused_data() {
        QTest::addColumn<ProcessDescription>("description");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing path")
            << described("/no/such/bin/appletviewer", {})
            << "Не найдена программа «/no/such/bin/appletviewer». Проверьте папку JDK и терминал в "
               "«Настройка → Параметры».";
        QTest::newRow("not on PATH") << described("no-such-tool-here", {})
                                     << "Не найдена программа «no-such-tool-here». Проверьте папку "
                                        "JDK и терминал в «Настройка → Параметры».";
        QTest::newRow("empty command line")
            << ProcessDescription::fromCommandLine(" \t ")
            << "Не найдена программа «». Проверьте папку JDK и терминал в «Настройка → Параметры».";
        QTest::newRow("missing terminal") << described("/bin/true", {}, "no-such-terminal")
                                          << "Не найдена программа «no-such-terminal». Проверьте "
                                             "папку JDK и терминал в «Настройка → Параметры».";
        QTest::newRow("NUL in an argument")
            << described("/bin/echo", {"ok", QString("a") + QChar(0) + "b"})
            << "В параметре «a\\0b» есть нулевой символ: такую команду запустить нельзя.";
        QTest::newRow("NUL in the program under a terminal")
            << described(QString("/bin/ec") + QChar(0) + "ho", {}, m_terminal)
            << "В параметре «/bin/ec\\0ho» есть нулевой символ: такую команду запустить нельзя.";
        QTest::newRow("file that cannot be executed")
            << described(m_scripts.filePath("args.txt"), {})
            << "Не удаётся запустить программу «" + m_scripts.filePath("args.txt") + "».";
    }
    void refused() {
        QFETCH(ProcessDescription, description);
        QFETCH(QString, error);
        // The file that cannot be executed must exist.
        writeBytes(m_scripts.filePath("args.txt"), "not a program\n");
        ProcessRunner runner;
        QSignalSpy started(&runner, &ProcessRunner::started);
        bool continued = false;
        const QString detached = errorOf([&] { runner.startDetached(description); });
        const QString waited =
            errorOf([&] { runner.run(description, [&](int) { continued = true; }); });
        QVERIFY2(detached.startsWith(error), qPrintable(detached));
        QVERIFY2(waited.startsWith(error), qPrintable(waited));
        if (!error.endsWith(": ")) // the reason of a failed start is the system's
            QCOMPARE(waited, error);
        QCOMPARE(started.count(), 0);
        QCOMPARE(runner.runningCount(), 0);
        QVERIFY(!continued);
    }

    // Guards that the terminal receives the program and its arguments as separate words and
    // that its end is what the continuation waits for.
    void terminalReceivesWords() {
        ProcessRunner runner;
        QSignalSpy started(&runner, &ProcessRunner::started);
        std::optional<int> exitCode;
        runner.run(
            described("/opt/jdk/bin/javac", {"-encoding", "UTF-8", "My Main.java"}, m_terminal),
            [&](int code) { exitCode = code; });
        QTRY_VERIFY_WITH_TIMEOUT(exitCode.has_value(), 20000);
        QCOMPARE(*exitCode, 0);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toStringList(),
                 (QStringList{m_terminal, "-e", "/opt/jdk/bin/javac", "-encoding", "UTF-8",
                              "My Main.java"}));
        QCOMPARE(
            readBytes(m_scripts.filePath("args.txt")),
            QByteArray("[-e]\n[/opt/jdk/bin/javac]\n[-encoding]\n[UTF-8]\n[My Main.java]\nend\n"));
    }

    // Guards run(): it returns while the child still runs, the window's event loop goes on, and
    // when the child ends the continuation gets its exit code (-1 for a crash) through the
    // guard; the child runs in its description's folder, not in ours.
    void runReturnsAtOnce_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("exit 0") << "exit 0" << 0;
        QTest::newRow("exit 3") << "exit 3" << 3;
        QTest::newRow("killed") << "kill -KILL $$" << -1;
    }
    void runReturnsAtOnce() {
        QFETCH(QString, ending);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        QVERIFY(canonical(QDir::currentPath()) != canonical(folder.path()));
        ProcessRunner runner;
        int guarded = 0;
        runner.setGuard([&](const std::function<void()>& next) {
            ++guarded;
            next();
        });
        QSignalSpy started(&runner, &ProcessRunner::started);
        QSignalSpy finished(&runner, &ProcessRunner::finished);
        std::optional<int> continued;
        const ProcessDescription child = waitingChild(folder.path(), ending);
        runner.run(child, [&](int code) { continued = code; });

        // The child cannot end before "go" exists: run() has returned while it runs.
        QCOMPARE(runner.runningCount(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toStringList(),
                 QStringList{QStandardPaths::findExecutable("sh")} + child.arguments);
        QCoreApplication::processEvents(); // the event loop turns; nothing may end yet
        QVERIFY(!continued);
        QCOMPARE(finished.count(), 0);

        writeBytes(folder.filePath("go"), "");
        QTRY_VERIFY_WITH_TIMEOUT(continued.has_value(), 20000);
        QCOMPARE(*continued, exitCode);
        QCOMPARE(guarded, 1);
        QCOMPARE(runner.runningCount(), 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), exitCode);
        QCOMPARE(readBytes(folder.filePath("here.txt")).trimmed(),
                 canonical(folder.path()).toUtf8());
        QVERIFY(!QFile::exists(QDir::current().filePath("here.txt")));
    }

    // Guards the children that outlive us: a detached child, and a waited-for child whose
    // runner is gone (the IDE closed), both keep running in their own folder, and their
    // megabytes of output go nowhere instead of blocking on a pipe nobody reads.
    void childrenOutliveAndNeverBlock_data() {
        QTest::addColumn<bool>("detached");
        QTest::newRow("detached") << true;
        QTest::newRow("waited for, runner destroyed") << false;
    }
    void childrenOutliveAndNeverBlock() {
        QFETCH(bool, detached);
        QTemporaryDir folder;
        auto runner = std::make_unique<ProcessRunner>();
        QSignalSpy started(runner.get(), &ProcessRunner::started);
        ProcessDescription child =
            waitingChild(folder.path(), "head -c 3000000 /dev/zero; head -c 3000000 /dev/zero >&2; "
                                        "echo $PPID > marker; echo ok >> marker");
        if (detached)
            runner->startDetached(child);
        else
            runner->run(child, [](int) { QFAIL("the continuation outlived its runner"); });
        QCOMPARE(started.count(), 1);
        runner.reset();
        writeBytes(folder.filePath("go"), "");
        const QByteArray content = waitForFile(folder.filePath("marker"), "ok\n");
        QVERIFY2(!content.isEmpty(), "the child did not finish: killed, or blocked on output?");
        QCOMPARE(readBytes(folder.filePath("here.txt")).trimmed(),
                 canonical(folder.path()).toUtf8());
        // A detached child is nobody's child of ours.
        if (detached)
            QVERIFY(content.split('\n').front().toLongLong() != getpid());
    }

    // Guards the stop of the last program: every process of it ends, one that ignores the
    // request to end included, while a process of the same name that is not the program (an
    // earlier run, another IDE's) runs on; nothing is left to stop afterwards.
    void stopEndsTheLastProgramOnly_data() {
        QTest::addColumn<bool>("ignoresTerm");
        QTest::newRow("ends when asked") << false;
        QTest::newRow("ignores the request to end") << true;
    }
    void stopEndsTheLastProgramOnly() {
        QFETCH(bool, ignoresTerm);
        QTemporaryDir folder;
        // A "JVM": sleep under the name java, as the kernel names a process by its file.
        const QString java = folder.filePath("java");
        QVERIFY(QFile::link(QStandardPaths::findExecutable("sleep"), java));
        const QString trap = ignoresTerm ? QStringLiteral("trap '' TERM; ") : QString();
        const auto program = [&](const QString& name) {
            ProcessDescription d = described(
                "sh", {"-c", trap + "echo $$ > " + name + ".pid; exec " + java + " 300 & wait"});
            d.workingFolder = folder.path();
            return d;
        };
        const auto pidOf = [&](const QString& name) {
            QByteArray pid;
            const auto written = [&] {
                pid = readBytes(folder.filePath(name + ".pid")).trimmed();
                return !pid.isEmpty() && pid != "<missing>";
            };
            return QTest::qWaitFor(written, 20000) ? pid.toLongLong() : qint64(0);
        };
        // Running, not a zombie waiting for its parent.
        const auto alive = [](qint64 pid) {
            const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
            return stat != "<missing>" && !stat.contains(") Z");
        };

        ProcessRunner runner;
        QCOMPARE(runner.programState(), ProgramState::None);
        ProcessDescription earlier = program("earlier");
        earlier.programName = "Earlier";
        runner.startDetached(earlier);
        // Not a program: never stopped.
        runner.startDetached(program("other"));
        ProcessDescription last = program("last");
        last.programName = "Sum";
        runner.startDetached(last);
        const qint64 earlierShell = pidOf("earlier"), otherShell = pidOf("other"),
                     lastShell = pidOf("last");
        QCOMPARE(runner.programName(), QStringLiteral("Sum"));
        QTRY_COMPARE(runner.programState(), ProgramState::Running);

        QCOMPARE(runner.stopProgram(), ProgramState::Running);
        QTRY_VERIFY_WITH_TIMEOUT(!alive(lastShell), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(runner.programState(), ProgramState::None, 10000);
        QCOMPARE(runner.stopProgram(), ProgramState::None);
        QVERIFY(alive(earlierShell));
        QVERIFY(alive(otherShell));
        for (qint64 pid : {earlierShell, otherShell})
            QProcess::execute("pkill", {"-KILL", "-P", QString::number(pid)});
    }
};

QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "process_runner_test.moc"

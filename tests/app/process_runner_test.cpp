/*
 * Tests how ProcessRunner turns either a raw CommandLine or an Executable plus Parameters into an
 * argument list, wraps that list in a terminal for NewTerminal runners, and reports missing
 * programs as CommandError text. It also tests that start() detaches and that startAndWait()
 * blocks. The helpers write throwaway shell scripts, poll files that child processes write, and
 * pull the error text out of resolvedArguments(). Some tests change the process-wide PATH or
 * current folder and put them back afterwards.
 */
#include "app/command_error.h"
#include "app/process_runner.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {
// Adds a /bin/sh shebang to the body and makes the file owner-executable, so the path can be run
// as a program.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
// Polls up to 200 times at 25 ms, about five seconds in all. It returns the content only once it
// ends with the given suffix, so a half-written file never counts, and returns an empty array on
// timeout.
QByteArray waitForFile(const QString& path, const QByteArray& endsWith) {
    for (int i = 0; i < 200; ++i) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            if (all.endsWith(endsWith))
                return all;
        }
        QTest::qWait(25);
    }
    return {};
}
// Returns an empty string when resolvedArguments() throws nothing, so an empty result means
// resolution succeeded.
QString errorOf(const ProcessRunner& runner) {
    try {
        runner.resolvedArguments();
    } catch (const CommandError& e) {
        return e.text();
    }
    return {};
}
} // namespace

class ProcessRunnerTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the message when no terminal can be found (runs first: detection is done once).
    void noTerminalDetected() {
        QTemporaryDir empty;
        // PATH is saved for restoring and then pointed at an empty folder, with DESKTOP_SESSION
        // unset, so detection has nothing to find.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", empty.path().toUtf8());
        qunsetenv("DESKTOP_SESSION");
        ProcessRunner runner(ProcessRunner::Console::NewTerminal);
        runner.CommandLine = "/bin/true";
        QCOMPARE(errorOf(runner), QString("Could not detect X-Terminal program"));
        qputenv("PATH", oldPath);
    }

    // Guards the program lookup and the two forms of a runner.
    void resolve() {
        ProcessRunner direct(ProcessRunner::Console::None);
        // The quoted word stays one argument with its quotes stripped, and the bare "chmod" is
        // replaced by its full path from a PATH lookup.
        direct.CommandLine = "chmod 755 \"my script.sh\"";
        QCOMPARE(direct.resolvedArguments(),
                 (QStringList{QStandardPaths::findExecutable("chmod"), "755", "my script.sh"}));
        direct.CommandLine.clear();
        direct.Executable = "/bin/java";
        direct.Parameters = {"-jar", "My App.jar"};
        // Checked only when /bin/java exists, because an absolute executable that is missing
        // raises an error instead.
        if (QFile::exists("/bin/java"))
            QCOMPARE(direct.resolvedArguments(), (QStringList{"/bin/java", "-jar", "My App.jar"}));
        direct.Executable = "/no/such/bin/appletviewer";
        QCOMPARE(errorOf(direct), QString("Executable not found: \"/no/such/bin/appletviewer\""));
        direct.Executable = "no-such-tool-here";
        QCOMPARE(errorOf(direct), QString("Executable not found: \"no-such-tool-here\""));
        direct.Executable.clear();
        direct.Parameters.clear();
        // An empty executable fails the same way, quoting an empty name.
        QCOMPARE(errorOf(direct), QString("Executable not found: \"\""));
    }

    // Guards the new-console wrapping: terminal -e program args, the program word unchanged.
    void terminalWrapping() {
        QTemporaryDir dir;
        const QString log = dir.filePath("args.txt");
        // The fake terminal logs each argument in brackets on its own line, then "end", so the
        // exact argv split can be compared.
        const QString term =
            writeScript(dir, "term",
                        "for a in \"$@\"; do echo \"[$a]\"; done > '" + log.toUtf8() +
                            "'\necho end >> '" + log.toUtf8() + "'\n");
        ProcessRunner runner(ProcessRunner::Console::NewTerminal);
        runner.TerminalProgram = term;
        // In terminal mode the raw CommandLine is passed on as a single word after -e and is never
        // split.
        runner.CommandLine = "\"/home/pupil/my java\"/0_compile_run.sh";
        QCOMPARE(runner.resolvedArguments(),
                 (QStringList{term, "-e", "\"/home/pupil/my java\"/0_compile_run.sh"}));
        runner.CommandLine.clear();
        runner.Executable = "/opt/jdk/bin/javac"; // missing programs are the terminal's to report
        runner.Parameters = {"-encoding", "UTF-8", "My Main.java"};
        // Returns 0 because the fake terminal exits successfully, even though javac does not
        // exist.
        QCOMPARE(runner.startAndWait(), 0);
        QCOMPARE(
            waitForFile(log, "end\n"),
            QByteArray("[-e]\n[/opt/jdk/bin/javac]\n[-encoding]\n[UTF-8]\n[My Main.java]\nend\n"));
        // The terminal program itself must still resolve.
        runner.TerminalProgram = "no-such-terminal";
        QCOMPARE(errorOf(runner), QString("Executable not found: \"no-such-terminal\""));
    }

    // Guards that a child not waited for is detached (outlives us) and never blocks on output.
    void detachedChildNeverBlocks() {
        QTemporaryDir dir;
        const QString marker = dir.filePath("marker");
        ProcessRunner runner(ProcessRunner::Console::None);
        runner.Executable = "/bin/sh";
        // Writes 3 MB to stdout and then to stderr. If the runner piped that output without
        // reading it, the child would stall before writing the marker. $PPID must differ from our
        // pid, which shows the child was detached.
        runner.Parameters = {"-c", "head -c 3000000 /dev/zero; head -c 3000000 /dev/zero >&2; "
                                   "echo $PPID > '" +
                                       marker + "'; echo ok >> '" + marker + "'"};
        runner.start();
        const QByteArray content = waitForFile(marker, "ok\n");
        QVERIFY2(!content.isEmpty(), "the child did not finish: blocked on its output?");
        QVERIFY(content.split('\n').front().toLongLong() != getpid());
    }

    // Guards that waiting really waits and that the child starts in our working folder.
    void waitsAndInheritsFolder() {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        // The current folder is set before the start and restored before any assertion, so a
        // failure cannot leave it changed.
        QDir::setCurrent(dir.path());
        ProcessRunner runner(ProcessRunner::Console::None);
        // The sleep makes a non-waiting return visible, and exit 3 checks that the exit status
        // comes back unchanged.
        runner.CommandLine = "/bin/sh -c 'sleep 0.3; pwd > here.txt; exit 3'";
        const int status = runner.startAndWait();
        QDir::setCurrent(old);
        QCOMPARE(status, 3);
        QFile here(dir.filePath("here.txt"));
        QVERIFY(here.open(QIODevice::ReadOnly));
        // The expected path is made canonical because the temporary path may contain symlinks that
        // pwd resolves.
        QCOMPARE(here.readAll().trimmed(), QDir(dir.path()).canonicalPath().toUtf8());
    }
};

// Runs without a GUI application, and the slots run in the order they are declared.
QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "process_runner_test.moc"

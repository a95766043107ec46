#include "compile/checker_archive.h"
#include "compile/compile_checker.h"
#include "compile/compiler_messages.h"
#include "core/line_file.h"
#include "support/child_run.h"
#include "support/processes.h"
#include "support/staged_checker.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The checker as the IDE folder holds it, with the JDK on the PATH.
CheckRequest requestFor(const QString& fileName, const QByteArray& source,
                        const QString& folder = QString()) {
    return stagedCheckRequest(fileName, source, folder);
}

// A source the compiler takes a minute and more over: conditionals nested in calls of an overloaded
// generic method, each level doubling the work.
QByteArray slowSource() {
    QByteArray expression = "id(1)";
    for (int level = 0; level < 9; ++level)
        expression = "id(b ? " + expression + " : id(1))";
    return "import java.util.List;\n"
           "public class Slow {\n"
           "    static <T> T id(T t) { return t; }\n"
           "    static <T> List<T> id(List<T> t) { return t; }\n"
           "    static <T> T[] id(T[] t) { return t; }\n"
           "    static void f(boolean b) { Integer x = " +
           expression + "; }\n}\n";
}

// An environment variable set to `value` for as long as this lives.
struct ScopedVariable {
    ScopedVariable(const char* name, const QString& value) : name(name), old(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable() { qputenv(name, old); }
    const char* name;
    const QByteArray old;
};

// The user's cache folder, a new one of the test's own.
struct CacheFolder {
    QTemporaryDir dir;
    ScopedVariable variable{"XDG_CACHE_HOME", dir.path()};
    QString archives() const { return dir.filePath(QStringLiteral("Vesk-mini")); }
};

const QString kCheckerJar = QStringLiteral(VESK_STAGE_DIR "/checker/VeskChecker.jar");

// Where the checker's archive for the JDK on the PATH belongs.
QString archivePath(const CacheFolder& cache) {
    return cache.archives() + u'/' +
           checker_archive::fileName(QStandardPaths::findExecutable(QStringLiteral("java")),
                                     kCheckerJar);
}

// A file's permission bits, as chmod takes them.
int mode(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The option that hands the checker's JVM an archive, or empty when it got none.
QString archiveOption(qint64 pid) {
    for (const QString& argument : commandLine(pid))
        if (argument.startsWith(QStringLiteral("-XX:SharedArchiveFile=")))
            return argument;
    return {};
}

const QByteArray kTypeSlip = "class A { int a = \"x\"; }\n";

} // namespace

class CompileCheckerTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the line protocol: a request carries its byte length, one-line fields and the
    // source as it is; an answer line is read back with its escapes.
    void protocol() {
        const QByteArray source = "class Привет {}\n";
        QCOMPARE(
            checker_protocol::request(7, "Sum\n.java", "/tmp/a b", {"-g", "-Xlint\tx"}, source),
            QByteArray("CHECK 7 ") + QByteArray::number(source.size()) +
                "\nSum.java\n/tmp/a b\n-g\t-Xlintx\n" + source);
        CheckResult result;
        bool finished = true;
        QCOMPARE(checker_protocol::readLine("D 7\tE\t4\t24\t101\t101\t102\tcompiler.err.x\t\t"
                                            "name=printIn suggest=print%D0%BB+x\t"
                                            "cannot find symbol\\n  symbol: y\\\\z",
                                            result, finished),
                 quint64(7));
        QVERIFY(!finished);
        QCOMPARE(result.problems.size(), 1);
        const Problem p = result.problems.front();
        QCOMPARE(p.kind, Problem::Error);
        QCOMPARE(p.line, 4);
        QCOMPARE(p.column, 24);
        QCOMPARE(p.position, 101);
        QCOMPARE(p.message, QString("cannot find symbol\n  symbol: y\\z"));
        QCOMPARE(p.file, QString());
        QCOMPARE(p.facts, (QMap<QString, QString>{{"name", "printIn"}, {"suggest", "printл x"}}));
        // Another file's error and the checker's hint.
        QCOMPARE(checker_protocol::readLine("D 7\tE\t3\t21\t72\t72\t72\tcompiler.err.expected\t"
                                            "Helper.java\t\t';' expected",
                                            result, finished),
                 quint64(7));
        QCOMPARE(result.problems.last().file, QString("Helper.java"));
        QCOMPARE(checker_protocol::readLine("D 7\tH\t2\t9\t40\t40\t45\tvesk.hint.x\t\t\t", result,
                                            finished),
                 quint64(7));
        QCOMPARE(result.problems.last().kind, Problem::Hint);
        QCOMPARE(result.problems.last().message, QString());
        QCOMPARE(checker_protocol::readLine("END 7 errors", result, finished), quint64(7));
        QVERIFY(finished);
        QCOMPARE(result.status, CheckResult::Errors);
        QCOMPARE(checker_protocol::readLine("garbage", result, finished), quint64(0));
        CheckResult gaveUp;
        QCOMPARE(checker_protocol::readLine("END 8 failed resources", gaveUp, finished),
                 quint64(8));
        QVERIFY(finished);
        QCOMPARE(gaveUp.status, CheckResult::NotChecked);
        QCOMPARE(gaveUp.reason, checker_protocol::notCheckedText("resources"));
    }

    // Guards the explanation table: specific lines before general ones, comments and lines
    // without a tab skipped, the compiler's own text kept after the explanation.
    void explanations() {
        const CompilerMessages table({"# comment\tnot an entry", "no tab here",
                                      "compiler.err.expected|';' expected\tТочка с запятой.",
                                      "compiler.err.expected\tДругой символ."});
        QCOMPARE(table.explanation("compiler.err.expected", "';' expected"), "Точка с запятой.");
        QCOMPARE(table.explanation("compiler.err.expected", "')' expected"), "Другой символ.");
        QCOMPARE(table.explanation("compiler.err.other", "x"), QString());
        QCOMPARE(problemText(table, "compiler.err.expected", "';' expected"),
                 "Точка с запятой. (';' expected)");
        QCOMPARE(problemText(table, "compiler.err.other", "cannot find symbol\n  symbol: y"),
                 "cannot find symbol symbol: y");
    }

    // Guards the shipped table: the twenty messages pupils meet most have a Russian line.
    void shippedTableCoversCommonMessages_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        const char* rows[][2] = {
            {"compiler.err.expected", "';' expected"},
            {"compiler.err.expected", "')' expected"},
            {"compiler.err.premature.eof", "reached end of file while parsing"},
            {"compiler.err.cant.resolve.location", "cannot find symbol\n  symbol:   variable y"},
            {"compiler.err.cant.resolve.location.args", "cannot find symbol"},
            {"compiler.err.prob.found.req", "incompatible types: String cannot be converted"},
            {"compiler.err.missing.ret.stmt", "missing return statement"},
            {"compiler.err.unreachable.stmt", "unreachable statement"},
            {"compiler.err.var.might.not.have.been.initialized", "variable x might not"},
            {"compiler.err.class.public.should.be.in.file", "class Shablon is public"},
            {"compiler.err.cant.apply.symbol", "method g in class A cannot be applied"},
            {"compiler.err.cant.apply.symbols", "no suitable method found"},
            {"compiler.err.unclosed.str.lit", "unclosed string literal"},
            {"compiler.err.unclosed.char.lit", "unclosed character literal"},
            {"compiler.err.illegal.start.of.expr", "illegal start of expression"},
            {"compiler.err.not.stmt", "not a statement"},
            {"compiler.err.already.defined", "variable x is already defined"},
            {"compiler.err.non-static.cant.be.ref", "non-static variable v cannot be"},
            {"compiler.err.else.without.if", "'else' without 'if'"},
            {"compiler.err.unreported.exception.need.to.catch.or.throw", "unreported exception"},
            {"compiler.err.doesnt.exist", "package java.utl does not exist"},
            {"compiler.err.operator.cant.be.applied.1", "bad operand types"},
            {"compiler.err.cant.deref", "int cannot be dereferenced"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[1]) << row[0] << row[1];
    }
    void shippedTableCoversCommonMessages() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        const CompilerMessages table(
            readLineFile(QStringLiteral(VESK_STAGE_DIR "/compiler_messages.txt")));
        const QString text = table.explanation(code, message);
        QVERIFY2(!text.isEmpty(), qPrintable(code));
        QVERIFY(text.contains(QRegularExpression("[а-яА-Я]")));
    }

    // Guards the checker against the real compiler: the public-class rule uses the file name it
    // is given, errors come with their line and place, and a clean source has no problems.
    void checksWithTheRealCompiler() {
        CompileChecker checker;
        const QByteArray bad = "public class Shablon {\n  public static void main(String[] a) {\n"
                               "    int x = 5;\n    System.out.println(y);\n  }\n}\n";
        const CheckResult result = checkNow(checker, requestFor("Sum.java", bad));
        QCOMPARE(result.status, CheckResult::Errors);
        QStringList codes;
        for (const Problem& p : result.problems)
            codes << p.code + ':' + QString::number(p.line);
        QCOMPARE(codes, (QStringList{"compiler.err.class.public.should.be.in.file:1",
                                     "compiler.err.cant.resolve.location:4"}));
        const Problem& missing = result.problems.at(1);
        QCOMPARE(bad.mid(missing.position, missing.end - missing.position), QByteArray("y"));

        const CheckResult clean =
            checkNow(checker, requestFor("Shablon.java", QByteArray(bad).replace("(y)", "(x)")));
        QCOMPARE(clean.status, CheckResult::Ok);
        QVERIFY(clean.problems.isEmpty());
        QVERIFY(checker.processId() > 0);
    }

    // Guards options the compiler refuses (a pupil's "--help" in the settings): the check runs
    // again without them instead of failing.
    void badOptionsAreLeftOut() {
        CompileChecker checker;
        CheckRequest request = requestFor("A.java", "class A { int x = 1 }\n");
        request.options = {"--no-such-option"};
        const CheckResult result = checkNow(checker, request);
        QCOMPARE(result.status, CheckResult::Errors);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.front().code, QString("compiler.err.expected"));
    }

    // Guards a check overtaken by a newer one: only the newest text is answered, so no stale
    // line is ever marked.
    void overtakenCheckIsDropped() {
        CompileChecker checker;
        QStringList answeredFor;
        for (const QByteArray& text :
             {QByteArray("class A { int a = 1 }\n"), QByteArray("class A { int b = 2 }\n"),
              QByteArray("class A { int c = 3; }\n")})
            checker.check(requestFor("A.java", text), [&answeredFor, text](const CheckResult&) {
                answeredFor << QString::fromUtf8(text);
            });
        QVERIFY(QTest::qWaitFor([&] { return !answeredFor.isEmpty(); }, 60000));
        QTest::qWait(0);
        // The first was already with the checker and is dropped as overtaken, the second never
        // left: only the newest is answered.
        QCOMPARE(answeredFor, QStringList{"class A { int c = 3; }\n"});
    }

    // Guards the reasons the check is off: a java that does not exist, and a JDK without a
    // compiler module are said in Russian, once per JDK.
    void unavailableReasons() {
        CompileChecker checker;
        CheckRequest request = requestFor("A.java", "class A {}\n");
        request.javaProgram = "/no/such/jdk/bin/java";
        CheckResult result = checkNow(checker, request);
        QCOMPARE(result.status, CheckResult::Unavailable);
        QVERIFY(result.reason.contains("не найдена программа java"));

        // A Java runtime without a compiler: the real JDK's java limited to the modules a JRE
        // has (the javax.tools interfaces, but no jdk.compiler behind them).
        QTemporaryDir dir;
        const QString jre = dir.filePath("java");
        writeBytes(jre, "#!/bin/sh\nexec " +
                            QFile::encodeName(QStandardPaths::findExecutable("java")) +
                            " --limit-modules java.base,java.compiler \"$@\"\n");
        QFile::setPermissions(jre, QFile::ReadOwner | QFile::ExeOwner);
        request.javaProgram = jre;
        result = checkNow(checker, request);
        QCOMPARE(result.status, CheckResult::Unavailable);
        QVERIFY2(result.reason.contains("нет компилятора"), qPrintable(result.reason));
    }

    // Guards the pupil's folder holding something that is no regular file under a class's
    // name: a FIFO used to hold the checker for good (no marks for the rest of the session),
    // /dev/zero to fill its memory. Such a file is not there for the check; a regular one is.
    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codes");
        const QStringList notFound{"compiler.err.cant.resolve.location"};
        QTest::newRow("regular Helper.java") << "regular"
                                             << "Helper.java" << QStringList();
        QTest::newRow("FIFO Helper.java") << "fifo"
                                          << "Helper.java" << notFound;
        QTest::newRow("FIFO Helper.class") << "fifo"
                                           << "Helper.class" << notFound;
        QTest::newRow("FIFO module-info.java") << "fifo"
                                               << "module-info.java" << notFound;
        QTest::newRow("link to /dev/zero as Helper.java") << "zero"
                                                          << "Helper.java" << notFound;
    }
    void onlyRegularFilesAreRead() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QStringList, codes);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (kind == "regular")
            writeBytes(path, "class Helper {}\n");
        else if (kind == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
        else
            QVERIFY(QFile::link("/dev/zero", path));
        CompileChecker checker;
        const CheckResult result = checkNow(
            checker, requestFor("Main.java", "public class Main { Helper h; }\n", folder.path()));
        QStringList found;
        for (const Problem& p : result.problems)
            found << p.code;
        QCOMPARE(found, codes);
        QCOMPARE(result.status, codes.isEmpty() ? CheckResult::Ok : CheckResult::Errors);
    }

    // Guards the kept compiler (the checker keeps the JDK's classes between checks): it lists a
    // package once and drops the classes it read from the folder, so a kept one would miss a
    // class that appears, still see one that went, and stop telling another file's error.
    // Each check here must answer as a fresh compiler would, however the folder changed.
    void keptCompilerSeesTheFolderAsItIs_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("before");  // file written before the first check, or empty
        QTest::addColumn<QString>("changed"); // file written (or, with "-" first, removed) then
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("firstCodes");
        QTest::addColumn<QStringList>("laterCodes");
        const QByteArray usesHelper =
            "public class Main { public static void main(String[] a) { Helper.twice(%1); } }\n";
        const QByteArray usesTool = "import util.Tool;\n"
                                    "public class Main { void f() { Tool.go(%1); } }\n";
        const QByteArray helper =
            "public class Helper { static int twice(int x) { return 2 * x; } }\n";
        const QByteArray broken =
            "public class Helper { static int twice(int x) { return 2 * x } }\n";
        const QStringList notFound{"compiler.err.cant.resolve.location"};
        QTest::newRow("a class appears") << usesHelper << ""
                                         << "Helper.java" << helper << notFound << QStringList();
        QTest::newRow("a class goes") << usesHelper << "Helper.java"
                                      << "-Helper.java" << helper << QStringList() << notFound;
        QTest::newRow("another file breaks")
            << usesHelper << "Helper.java"
            << "Helper.java" << broken << QStringList() << QStringList{"compiler.err.expected"};
        QTest::newRow("a class file appears")
            << usesHelper << ""
            << "Helper.class" << QByteArray() << notFound << QStringList();
        QTest::newRow("a package appears")
            << usesTool << ""
            << "util/Tool.java"
            << QByteArray("package util; public class Tool { public static void go(int x) {} }\n")
            << QStringList{"compiler.err.doesnt.exist", "compiler.err.cant.resolve.location"}
            << QStringList();
        QTest::newRow("the pupil's own class file")
            << QByteArray("public class Main { int a = \"%1\"; }\n") << ""
            << "Main.class" << QByteArray() << QStringList{"compiler.err.prob.found.req"}
            << QStringList{"compiler.err.prob.found.req"};
    }
    void keptCompilerSeesTheFolderAsItIs() {
        QFETCH(QByteArray, source);
        QFETCH(QString, before);
        QFETCH(QString, changed);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, firstCodes);
        QFETCH(QStringList, laterCodes);
        QTemporaryDir folder;
        const QByteArray helper =
            "public class Helper { static int twice(int x) { return 2 * x; } }\n";
        if (!before.isEmpty())
            writeBytes(folder.filePath(before), helper);
        CompileChecker checker;
        auto codesOf = [&](int variant) {
            const QByteArray text = QString::fromUtf8(source).arg(variant).toUtf8();
            QStringList codes;
            for (const Problem& p :
                 checkNow(checker, requestFor("Main.java", text, folder.path())).problems)
                codes << p.code;
            return codes;
        };
        // Twice before the change, so that the second check runs on a kept compiler.
        QCOMPARE(codesOf(1), firstCodes);
        QCOMPARE(codesOf(2), firstCodes);
        if (changed.startsWith(u'-')) {
            QVERIFY(QFile::remove(folder.filePath(changed.mid(1))));
        } else if (changed.endsWith(QStringLiteral(".class"))) {
            // A class file as javac makes it: compiled from its source elsewhere.
            QTemporaryDir elsewhere;
            const QString stem = changed.chopped(6);
            writeBytes(elsewhere.filePath(stem + ".java"),
                       stem == "Main" ? QByteArray("public class Main {}\n") : helper);
            QCOMPARE(
                QProcess::execute(QStringLiteral("javac"), {QStringLiteral("-d"), folder.path(),
                                                            elsewhere.filePath(stem + ".java")}),
                0);
        } else {
            QVERIFY(QDir(folder.path()).mkpath(QFileInfo(folder.filePath(changed)).path()));
            writeBytes(folder.filePath(changed), text);
        }
        QCOMPARE(codesOf(3), laterCodes);
        QCOMPARE(codesOf(4), laterCodes);
    }

    // Guards a check that never ends: it is given up after its time, with no verdict (never
    // "no errors"), and the next check runs in a new checker.
    void overrunningCheckIsGivenUp() {
        CompileChecker checker;
        checker.setTimeLimit(3000);
        const CheckResult slow = checkNow(checker, requestFor("Slow.java", slowSource()));
        QCOMPARE(slow.status, CheckResult::NotChecked);
        QCOMPARE(slow.reason,
                 QStringLiteral("Проверка ошибок не удалась: компилятор не ответил за 3 с."));
        QCOMPARE(checker.processId(), 0);

        checker.setTimeLimit(CompileChecker::TimeLimitSeconds * 1000);
        const CheckResult next = checkNow(checker, requestFor("A.java", "class A { int a }\n"));
        QCOMPARE(next.status, CheckResult::Errors);
        QCOMPARE(next.problems.size(), 1);
        QVERIFY(checker.processId() > 0);
    }

    // Guards a compiler that gives up without a word (it runs out of stack on deep nesting):
    // that is said as such, never reported as a source without errors.
    void compilerGivingUpIsNoVerdict_data() {
        QTest::addColumn<QByteArray>("expression");
        QTest::newRow("5,000 nested parentheses")
            << QByteArray(5000, '(') + '1' + QByteArray(5000, ')');
        QByteArray sum = "1";
        for (int i = 0; i < 20000; ++i)
            sum += "+1";
        QTest::newRow("a sum of 20,000 terms") << sum;
    }
    void compilerGivingUpIsNoVerdict() {
        QFETCH(QByteArray, expression);
        CompileChecker checker;
        const CheckResult result =
            checkNow(checker, requestFor("Deep.java",
                                         "public class Deep { int x = " + expression + "; }\n"));
        QCOMPARE(result.status, CheckResult::NotChecked);
        QCOMPARE(result.reason, QStringLiteral("Проверка ошибок не удалась: компилятору не хватило "
                                               "памяти или стека (так бывает, например, при очень "
                                               "глубокой вложенности скобок)."));
        QVERIFY(result.problems.isEmpty());
    }

    // Guards the checker outliving its IDE: after the IDE is killed (kill -9) in the middle of a
    // check the compiler takes minutes over, the checker ends within seconds (it used to check on
    // for minutes, or for good when the check was held by a FIFO).
    void checkerEndsWithItsIde() {
        if (inChildRun()) {
            // The IDE's part: a real checker busy with a long check, until this is killed.
            CompileChecker checker;
            checker.check(requestFor("Slow.java", slowSource()), [](const CheckResult&) {});
            std::printf("checker %lld\n", static_cast<long long>(checker.processId()));
            std::fflush(stdout);
            QTest::qWait(240000);
            return;
        }
        QProcess ide;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VESK_CHILD_RUN"), QStringLiteral("1"));
        ide.setProcessEnvironment(env);
        ide.start(QCoreApplication::applicationFilePath(),
                  {QLatin1String(QTest::currentTestFunction())});
        qint64 checkerPid = 0;
        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += ide.readAllStandardOutput();
                const qsizetype at = said.indexOf("checker ");
                if (at >= 0)
                    checkerPid = said.mid(at + 8).split('\n').front().toLongLong();
                return checkerPid != 0;
            },
            60000));
        QVERIFY(checkerPid > 0);
        // Time for the checker to start and take up the check.
        QTest::qWait(3000);
        QVERIFY(processRuns(checkerPid));
        // Its private folder, the last of its arguments.
        const QStringList arguments = commandLine(checkerPid);
        const QString folder = arguments.isEmpty() ? QString() : arguments.last();
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        ::kill(pid_t(ide.processId()), SIGKILL);
        QVERIFY(ide.waitForFinished(10000));

        const bool ended = QTest::qWaitFor([&] { return !processRuns(checkerPid); }, 10000);
        if (!ended)
            ::kill(pid_t(checkerPid), SIGKILL);
        QVERIFY2(ended, "the checker lives on after its IDE was killed");
        QVERIFY2(!QFileInfo::exists(folder), "the checker left its private folder");
    }

    // Guards the first check after a warm-up: it goes in the warm-up's place when the checker is
    // not ready yet, and is answered about its own text; a second warm-up of a running checker
    // does nothing.
    void warmUpGivesWayToTheFirstCheck() {
        CompileChecker checker;
        checker.warmUp(requestFor(QString(), QByteArray()));
        QVERIFY(checker.isRunning());
        const qint64 pid = checker.processId();
        QVERIFY(pid > 0);
        checker.warmUp(requestFor(QString(), QByteArray()));
        QCOMPARE(checker.processId(), pid);
        const CheckResult result = checkNow(checker, requestFor("A.java", kTypeSlip));
        QCOMPARE(result.status, CheckResult::Errors);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.front().code, QString("compiler.err.prob.found.req"));
        QCOMPARE(checker.processId(), pid);
    }

    // Guards the warm-up's program: it takes the compiler through its full check (a whole class
    // and the slips pupils make), so that what a pupil's check needs is loaded and compiled.
    void warmUpProgramReachesTheFullCheck() {
        const CheckRequest request =
            CompileChecker::warmUpRequest(requestFor("Sum.java", "garbage", "/no/such/folder"));
        QCOMPARE(request.fileName, QString("Warm.java"));
        QCOMPARE(request.folder, QString());
        CompileChecker checker;
        const CheckResult result = checkNow(checker, request);
        QCOMPARE(result.status, CheckResult::Errors);
        QStringList codes;
        const int slipsFrom =
            int(request.source.left(request.source.indexOf("class WarmSlips")).count('\n')) + 1;
        for (const Problem& p : result.problems) {
            QVERIFY2(p.line > slipsFrom, qPrintable(p.code + ':' + QString::number(p.line)));
            if (p.kind == Problem::Error)
                codes << p.code;
        }
        QCOMPARE(codes, (QStringList{"compiler.err.prob.found.req",
                                     "compiler.err.cant.resolve.location.args",
                                     "compiler.err.cant.resolve.location",
                                     "compiler.err.cant.resolve.location"}));
    }

    // Guards the checker's class-data archive: the first checker makes it in the user's cache
    // folder, private to the user (folder 0700, file 0600, no unfinished piece left), and the
    // next checker's JVM maps it without making it again.
    void archiveIsMadePrivateAndReused() {
        if (checker_archive::jdkVersion(QStandardPaths::findExecutable("java")) <
            checker_archive::FirstJdkVersion)
            QSKIP("the JDK on the PATH makes no class-data archives");
        CacheFolder cache;
        CompileChecker first;
        QSignalSpy made(&first.archive(), &CheckerArchive::finished);
        QCOMPARE(checkNow(first, requestFor("A.java", kTypeSlip)).status, CheckResult::Errors);
        QVERIFY(archiveOption(first.processId()).isEmpty());
        QVERIFY(first.archive().isMaking());
        QVERIFY(made.wait(CheckerArchive::MakerLimitSeconds * 1000));
        const QString archive = made.front().front().toString();
        QCOMPARE(archive, archivePath(cache));
        QCOMPARE(mode(cache.archives()), 0700);
        QCOMPARE(mode(archive), 0600);
        QCOMPARE(QDir(cache.archives()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(archive).fileName()});
        const QDateTime written = QFileInfo(archive).lastModified();

        CompileChecker second;
        const CheckResult result = checkNow(second, requestFor("A.java", kTypeSlip));
        QCOMPARE(result.status, CheckResult::Errors);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(archiveOption(second.processId()), "-XX:SharedArchiveFile=" + archive);
        QVERIFY2(mapsFile(second.processId(), archive), "the JVM did not use the archive");
        QVERIFY(!second.archive().isMaking());
        QCOMPARE(QFileInfo(archive).lastModified(), written);
    }

    // Guards a broken or foreign file where the archive belongs: the checker checks all the
    // same. What is no archive of this user's never reaches the JVM; one that only looks like
    // an archive does, and the JVM goes on without it.
    void brokenArchiveNeverStopsTheChecker_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("givenToJvm");
        QTest::newRow("empty file") << "empty" << false;
        QTest::newRow("random bytes") << "random" << false;
        QTest::newRow("an archive's first bytes, then garbage") << "magic" << true;
        QTest::newRow("readable by everyone") << "open" << false;
        QTest::newRow("link to /dev/zero") << "link" << false;
    }
    void brokenArchiveNeverStopsTheChecker() {
        QFETCH(QString, kind);
        QFETCH(bool, givenToJvm);
        if (checker_archive::jdkVersion(QStandardPaths::findExecutable("java")) <
            checker_archive::FirstJdkVersion)
            QSKIP("the JDK on the PATH makes no class-data archives");
        CacheFolder cache;
        QVERIFY(checker_archive::makePrivateFolder(cache.archives()));
        const QString path = archivePath(cache);
        QByteArray garbage(200000, '\0');
        for (qsizetype i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 251);
        if (kind == "link") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else {
            writeBytes(path, kind == "empty"    ? QByteArray()
                             : kind == "random" ? garbage
                                                : QByteArray("\xa8\xab\x0b\xf0", 4) + garbage);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), kind == "open" ? 0644 : 0600) ==
                    0);
        }
        CompileChecker checker;
        const CheckResult result = checkNow(checker, requestFor("A.java", kTypeSlip));
        QCOMPARE(result.status, CheckResult::Errors);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.front().code, QString("compiler.err.prob.found.req"));
        QCOMPARE(archiveOption(checker.processId()).isEmpty(), !givenToJvm);
        QVERIFY(!mapsFile(checker.processId(), path));
    }

    // Guards the folder of the archives: made private, an open one closed, and one that is not
    // the user's own folder refused (a link planted there would have the checker map and the
    // maker write whatever it points at).
    void archiveFolderMustBePrivate_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("taken");
        QTest::newRow("missing") << "missing" << true;
        QTest::newRow("open to everyone") << "open" << true;
        QTest::newRow("link to a folder") << "link" << false;
        QTest::newRow("link to nowhere") << "dangling" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("another user's folder") << "foreign" << false;
    }
    void archiveFolderMustBePrivate() {
        QFETCH(QString, setup);
        QFETCH(bool, taken);
        CacheFolder cache;
        QTemporaryDir elsewhere;
        const QString folder = cache.archives();
        if (setup == "open") {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        } else if (setup == "link") {
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else if (setup == "dangling") {
            QVERIFY(QFile::link(elsewhere.filePath("gone"), folder));
        } else if (setup == "file") {
            writeBytes(folder, "x");
        } else if (setup == "foreign") {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
            QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        }
        const int modeBefore = mode(folder);
        QCOMPARE(checker_archive::makePrivateFolder(folder), taken);
        if (taken)
            QCOMPARE(mode(folder), 0700);
        else
            QCOMPARE(mode(folder), modeBefore);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Guards a link planted as the archive folder: the checker works without an archive, gives
    // its JVM nothing from there and makes no archive there (its temporary folder follows the
    // user's cache folder wherever it leads, as every temporary file of the IDE does).
    void plantedLinkAsArchiveFolderIsRefused() {
        if (checker_archive::jdkVersion(QStandardPaths::findExecutable("java")) <
            checker_archive::FirstJdkVersion)
            QSKIP("the JDK on the PATH makes no class-data archives");
        CacheFolder cache;
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), cache.archives()));
        CompileChecker checker;
        QCOMPARE(checkNow(checker, requestFor("A.java", kTypeSlip)).status, CheckResult::Errors);
        QVERIFY(archiveOption(checker.processId()).isEmpty());
        QVERIFY(!checker.archive().isMaking());
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList());
        QCOMPARE(QFileInfo(cache.archives()).symLinkTarget(), elsewhere.path());
    }

    // Guards the checker's private folder when the checker is killed (out of memory, by the
    // user): the IDE removes it; it used to stay for good.
    void killedCheckerLeavesNoFolder_data() {
        QTest::addColumn<bool>("midCheck");
        QTest::newRow("waiting for a check") << false;
        QTest::newRow("in the middle of a check") << true;
    }
    void killedCheckerLeavesNoFolder() {
        QFETCH(bool, midCheck);
        CacheFolder cache;
        CompileChecker checker;
        bool answered = false;
        if (midCheck) {
            checker.check(requestFor("Slow.java", slowSource()),
                          [&](const CheckResult&) { answered = true; });
            // Time for it to start and take up the check.
            QTest::qWait(3000);
        } else {
            QCOMPARE(checkNow(checker, requestFor("A.java", kTypeSlip)).status,
                     CheckResult::Errors);
        }
        const qint64 pid = checker.processId();
        const QStringList arguments = commandLine(pid);
        const QString folder = arguments.isEmpty() ? QString() : arguments.last();
        QVERIFY2(folder.startsWith(cache.archives() + "/vesk-check") && QFileInfo(folder).isDir(),
                 qPrintable(arguments.join(' ')));
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(checker.processId() == 0 || checker.processId() != pid, 30000);
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        QCOMPARE(answered, midCheck);
    }

    // Guards the offsets the editor marks: characters beyond ASCII take several bytes.
    void utf8Offsets() {
        const QString text = QStringLiteral("// Привет\nint y;");
        QCOMPARE(utf8Offset(text, 0), 0);
        QCOMPARE(utf8Offset(text, 3), 3);
        QCOMPARE(utf8Offset(text, 9), 15);
        QCOMPARE(utf8Offset(text, 1000), text.toUtf8().size());
    }
};

QTEST_MAIN(CompileCheckerTest)
#include "compile_checker_test.moc"

/*
 * Checks the shell scripts the IDE writes for compiling, running and jdeps, all built as lists of
 * lines from a Settings and a SourceContext. Whole scripts are compared byte for byte with golden
 * files, and single lines and line counts are checked row by row. Some scripts and commands are
 * really run under bash or sh with a PATH that holds no JDK, so the tests see what the pupil would
 * see. shellWord and terminalCommandText are checked the same way: the shell reads the quoted text
 * back, and no injected command may leave a file behind. Tests share no state, and each one that
 * touches files makes its own temporary folder.
 */
#include "compile/scripts.h"
#include "core/command_line.h"
#include "core/line_file.h"
#include "core/settings.h"
#include "core/source_naming.h"
#include "support/golden_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Settings as jdk.ini's lines give them, so that a version line reads exactly as a pupil's
// jdk.ini would have it.
Settings settings(const QString& jdk, const QString& javaOptions, const QString& showJdk,
                  const QString& showJava) {
    // The second jdk.ini line stays empty, and the four arguments fill the other positions in
    // order: JDK folder, java options, show-javac-version, show-java-version.
    return settingsFromJdkIni({jdk, QString(), javaOptions, showJdk, showJava});
}

// The source a script is written for: a file of /home/pupil/work with its package.
SourceContext source(const QString& fileName, const QString& packageName) {
    // Fields in order: full path, folder, file name, class name derived from the file name,
    // package. The rows below expect Sum.java to give the class Sum.
    return {QStringLiteral("/home/pupil/work/") + fileName, QStringLiteral("/home/pupil/work"),
            fileName, classNameOf(fileName), packageName};
}

// What bash makes of a word: runs `printf %s WORD` and returns its output.
QString bashReads(const QString& word, const QString& folder) {
    QProcess bash;
    bash.setWorkingDirectory(folder);
    // The word goes into the -c string unquoted, so bash splits and expands it just as it would in
    // a script. printf %s joins several arguments with no blank, so a name that splits shows up
    // changed: My Sum.java read as two words comes back as MySum.java.
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + word});
    // No timeout, so a hung bash blocks the test.
    bash.waitForFinished(-1);
    return QString::fromUtf8(bash.readAllStandardOutput());
}

} // namespace

class ScriptsTest : public QObject {
    Q_OBJECT
private slots:
    void wholeScripts_data();
    void wholeScripts();
    void scriptLines_data();
    void scriptLines();
    void missingToolNamed_data();
    void missingToolNamed();
    void jdepsLine_data();
    void jdepsLine();
    void javacOptions();
    void namesStayOneShellWord_data();
    void namesStayOneShellWord();
    void terminalCommandRunsTheScript_data();
    void terminalCommandRunsTheScript();
};

// Guards the byte-exact layout: blanks at line ends, the empty second line, the LF after each line.
void ScriptsTest::wholeScripts_data() {
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QString>("golden");
    // full sets every jdk.ini value, bare sets no JDK folder and switches both version lines off,
    // and jdeps sets only the JDK folder.
    const Settings full = settings(QStringLiteral("/opt/jdk-21"), QStringLiteral("-Xmx256m -ea"),
                                   QStringLiteral("true"), QStringLiteral("true"));
    const Settings bare = settings({}, {}, QStringLiteral("false"), QStringLiteral("false"));
    const Settings jdeps = settings(QStringLiteral("/opt/jdk-21"), {}, {}, {});
    const SourceContext lessons = source(QStringLiteral("Sum.java"), QStringLiteral("lessons"));
    const SourceContext plain = source(QStringLiteral("Sum.java"), QString());
    QTest::newRow("compile, package, versions")
        << joinLines(compileRunScript(full, lessons)) << "compile/compile_run_full.sh";
    QTest::newRow("compile, bare tools")
        << joinLines(compileRunScript(bare, plain)) << "compile/compile_run_bare.sh";
    QTest::newRow("run, package, versions")
        << joinLines(fileRunScript(full, lessons)) << "compile/file_run_full.sh";
    QTest::newRow("run, bare tools")
        << joinLines(fileRunScript(bare, plain)) << "compile/file_run_bare.sh";
    QTest::newRow("jdeps") << joinLines(jdepsScript(jdeps, source(QStringLiteral("Main.java"),
                                                                  QStringLiteral("school.tasks"))))
                           << "compile/jdeps_package.sh";
}

void ScriptsTest::wholeScripts() {
    QFETCH(QByteArray, actual);
    QFETCH(QString, golden);
    // Compares the joined bytes with the stored golden file named by the row, so any blank or
    // line-end change fails here.
    VESK_COMPARE_GOLDEN(actual, golden);
}

// Guards that the javac options of the settings reach the compile line, as typed, and that
// without them the line stays the plain one.
void ScriptsTest::javacOptions() {
    Settings st = settings({}, {}, QStringLiteral("false"), QStringLiteral("false"));
    // Set after building, because the jdk.ini helper has no position for javac options; they must
    // land right after javac and before -d.
    st.javacOptions = QStringLiteral("-Xlint:all --release 17");
    const SourceContext demo = source(QStringLiteral("Sum.java"), QStringLiteral("demo"));
    QStringList lines = compileRunScript(st, demo);
    QVERIFY(lines.contains(
        QStringLiteral("javac -Xlint:all --release 17 -d ./ -encoding utf8 Sum.java")));
    st.javacOptions.clear();
    lines = compileRunScript(st, demo);
    // With package demo the line has -d ./, so a single blank follows javac. Without a package,
    // scriptLines expects two blanks where -d ./ would stand.
    QVERIFY(lines.contains(QStringLiteral("javac -d ./ -encoding utf8 Sum.java")));
}

// Guards which settings reach which line, that only the exact word "true" shows versions, and
// that a package (and only a package) sends the classes into its folders.
void ScriptsTest::scriptLines_data() {
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("showJdk");
    QTest::addColumn<QString>("showJava");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("sourceFile");
    QTest::addColumn<int>(
        "compileLines"); // with the 7 lines that stop a failed compile and the 7 of a missing tool
    QTest::addColumn<int>("runLines");
    QTest::addColumn<QString>("compileLine");
    QTest::addColumn<QString>("runLine");
    const QString t = QStringLiteral("true"), f = QStringLiteral("false");
    const QString sum = QStringLiteral("Sum.java");
    // A package adds -d ./ and makes the run line use lessons.Sum. Empty java options leave two
    // blanks after java. With both version flags off there are 35 compile lines and 21 run lines.
    QTest::newRow("worked example") << "/opt/jdk-21"
                                    << "" << f << f << "lessons" << sum << 35 << 21
                                    << "/opt/jdk-21/bin/javac -d ./ -encoding utf8 Sum.java"
                                    << "/opt/jdk-21/bin/java  lessons.Sum";
    QTest::newRow("no package") << "/opt/jdk-21"
                                << "" << f << f << "" << sum << 35 << 21
                                << "/opt/jdk-21/bin/javac  -encoding utf8 Sum.java"
                                << "/opt/jdk-21/bin/java  Sum";
    QTest::newRow("options verbatim") << ""
                                      << "-Xmx64m -Dfile.encoding=UTF-8 $OPTS" << f << f << ""
                                      << sum << 35 << 21 << "javac  -encoding utf8 Sum.java"
                                      << "java -Xmx64m -Dfile.encoding=UTF-8 $OPTS Sum";
    // Showing the javac version adds 3 lines to the compile script only: 35 + 3 = 38, and the run
    // script stays at 21.
    QTest::newRow("javac version only")
        << ""
        << "" << t << f << "" << sum << 38 << 21 << "javac  -encoding utf8 Sum.java"
        << "java  Sum";
    // Showing the java version adds 3 lines to each script: 38 compile lines and 21 + 3 = 24 run
    // lines.
    QTest::newRow("java version only")
        << ""
        << "" << f << t << "" << sum << 38 << 24 << "javac  -encoding utf8 Sum.java"
        << "java  Sum";
    // Only the exact word true counts, so these counts match the all-false rows.
    QTest::newRow("True and yes are not true")
        << ""
        << ""
        << "True"
        << "yes"
        << "" << sum << 35 << 21 << "javac  -encoding utf8 Sum.java"
        << "java  Sum";
    // The trailing slash is kept as typed, so the path joins to //bin, which the shell still
    // resolves.
    QTest::newRow("JdkPath ending in slash")
        << "/opt/jdk/"
        << "" << f << f << "" << sum << 35 << 21 << "/opt/jdk//bin/javac  -encoding utf8 Sum.java"
        << "/opt/jdk//bin/java  Sum";
    // The blank forces single quotes around the whole tool path. Both versions shown give 35 + 3 +
    // 3 = 41 compile lines and 21 + 3 = 24 run lines.
    QTest::newRow("JdkPath with a blank") << "/opt/my jdk"
                                          << "" << t << t << "demo" << sum << 41 << 24
                                          << "'/opt/my jdk/bin/javac' -d ./ -encoding utf8 Sum.java"
                                          << "'/opt/my jdk/bin/java'  demo.Sum";
    // A single quote inside a quoted word is written as close-quote, backslash-quote, reopen:
    // 'It'\''s my Sum.java'.
    QTest::newRow("file name with a blank and a quote")
        << ""
        << "" << f << f << ""
        << "It's my Sum.java" << 35 << 21 << "javac  -encoding utf8 'It'\\''s my Sum.java'"
        << "java  'It'\\''s my Sum'";
    // The package appears only in the run line, where it is quoted as one word with the class. The
    // compile line only gets -d ./ from it.
    QTest::newRow("package holding shell code") << ""
                                                << "" << f << f << "$(touchpwned)" << sum << 35
                                                << 21 << "javac -d ./ -encoding utf8 Sum.java"
                                                << "java  '$(touchpwned).Sum'";
    // Cyrillic letters need no quoting and are left bare.
    QTest::newRow("cyrillic names stay bare")
        << ""
        << "" << f << f << ""
        << "Привет.java" << 35 << 21 << "javac  -encoding utf8 Привет.java"
        << "java  Привет";
}

void ScriptsTest::scriptLines() {
    QFETCH(QString, jdk);
    QFETCH(QString, params);
    QFETCH(QString, showJdk);
    QFETCH(QString, showJava);
    QFETCH(QString, package);
    QFETCH(QString, sourceFile);
    QFETCH(int, compileLines);
    QFETCH(int, runLines);
    QFETCH(QString, compileLine);
    QFETCH(QString, runLine);
    const Settings st = settings(jdk, params, showJdk, showJava);
    const SourceContext context = source(sourceFile, package);
    const QStringList compile = compileRunScript(st, context);
    const QStringList run = fileRunScript(st, context);
    QCOMPARE(compile.size(), compileLines);
    QCOMPARE(run.size(), runLines);
    QVERIFY(compile.contains(compileLine));
    // Exactly one line carries the encoding, so the compile line is not repeated.
    QCOMPARE(compile.filter(QStringLiteral("-encoding utf8")).size(), 1);
    // In both scripts the run line sits sixth from the end.
    QCOMPARE(compile.at(compile.size() - 6), runLine);
    QCOMPARE(run.at(run.size() - 6), runLine);
    const bool jdkVersion = showJdk == QStringLiteral("true");
    const bool showsJava = showJava == QStringLiteral("true");
    // The optional quote allows a quoted path such as '/opt/my jdk/bin/javac'. The trailing blank
    // is part of the line. The java pattern cannot match javac -version, because javac has a c
    // where the pattern wants a blank or quote.
    const QRegularExpression javacVersion(QStringLiteral("javac'? -version $"));
    const QRegularExpression javaVersion(QStringLiteral("java'? -version $"));
    QCOMPARE(compile.filter(javacVersion).size(), jdkVersion ? 1 : 0);
    QCOMPARE(compile.filter(javaVersion).size(), showsJava ? 1 : 0);
    QCOMPARE(run.filter(javaVersion).size(), showsJava ? 1 : 0);
}

// Guards a script run with a JDK folder that holds no JDK or with no JDK on the PATH: it names
// the missing compiler (or java) instead of the shell's "no such file" followed by a claim that
// the pupil's program has errors.
void ScriptsTest::missingToolNamed_data() {
    QTest::addColumn<bool>("compile");
    QTest::addColumn<bool>("bare");
    QTest::addColumn<QString>("said"); // %1: the tool as the script names it
    QTest::newRow("compile, folder without a JDK")
        << true << false << QStringLiteral("Не найден компилятор Java: %1");
    QTest::newRow("compile, no javac on the PATH")
        << true << true << QStringLiteral("Не найден компилятор Java: %1");
    QTest::newRow("run, folder without a JDK")
        << false << false << QStringLiteral("Не найдена программа Java: %1");
}

void ScriptsTest::missingToolNamed() {
    QFETCH(bool, compile);
    QFETCH(bool, bare);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // A folder with a blank and an empty bin, so the JDK folder exists but holds neither javac nor
    // java.
    const QString jdk = dir.filePath(QStringLiteral("not a jdk"));
    QVERIFY(QDir().mkpath(jdk + QStringLiteral("/bin")));
    Settings st =
        settings(bare ? QString() : jdk, {}, QStringLiteral("true"), QStringLiteral("true"));
    // bare leaves the JDK folder empty, so the script calls the tool by name, and the PATH set
    // below reaches only the empty bin.
    const SourceContext context = source(QStringLiteral("Sum.java"), QString());
    const QString script = dir.filePath(QStringLiteral("script.sh"));
    writeLineFile(script, compile ? compileRunScript(st, context) : fileRunScript(st, context));
    QProcess bash;
    bash.setWorkingDirectory(dir.path());
    bash.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A PATH that reaches no JDK, as on a computer without one.
    environment.insert(QStringLiteral("PATH"), jdk + QStringLiteral("/bin"));
    // Shell messages come in Russian as well, so both the Russian and the English "no such file"
    // forms are looked for below.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("/bin/bash"), {script});
    // A read from standard input in the script meets end of file instead of blocking until the 20
    // s timeout.
    bash.closeWriteChannel();
    QVERIFY(bash.waitForFinished(20000));
    const QString output = QString::fromUtf8(bash.readAll());
    // The expected name is javac or java by itself when bare, and otherwise the unquoted full
    // path, such as <tmp>/not a jdk/bin/javac.
    const QString tool =
        bare ? (compile ? QStringLiteral("javac") : QStringLiteral("java"))
             : jdk + (compile ? QStringLiteral("/bin/javac") : QStringLiteral("/bin/java"));
    QVERIFY2(output.contains(said.arg(tool)), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Настройка → Параметры")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("при компиляции найдены ошибки")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Нет такого файла")) &&
                 !output.contains(QStringLiteral("No such file")) &&
                 !output.contains(QStringLiteral("not found")),
             qPrintable(output));
    // The script must end with status 1 rather than go on to report compile errors.
    QCOMPARE(bash.exitCode(), 1);
}

// Guards the jdeps line: /bin/jdeps without a JdkPath, and the class file below the package.
void ScriptsTest::jdepsLine_data() {
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("sourceFile");
    QTest::addColumn<QString>("line");
    // An empty JDK folder still joins to /bin/jdeps, and the dots of a.b.c become folders in
    // a/b/c/Main.class.
    QTest::newRow("empty JdkPath") << ""
                                   << "a.b.c"
                                   << "Main.java"
                                   << "/bin/jdeps a/b/c/Main.class";
    // With no file name the class file is just .class.
    QTest::newRow("no class name") << ""
                                   << ""
                                   << ""
                                   << "/bin/jdeps .class";
    QTest::newRow("JdkPath with a blank") << "/opt/my jdk"
                                          << ""
                                          << "Main.java"
                                          << "'/opt/my jdk/bin/jdeps' Main.class";
    // The semicolon forces quotes around the whole class-file path, not only around the package
    // part.
    QTest::newRow("package with a semicolon") << "/opt/jdk"
                                              << "a;b"
                                              << "Main.java"
                                              << "/opt/jdk/bin/jdeps 'a;b/Main.class'";
}

void ScriptsTest::jdepsLine() {
    QFETCH(QString, jdk);
    QFETCH(QString, package);
    QFETCH(QString, sourceFile);
    QFETCH(QString, line);
    const QStringList script = jdepsScript(settings(jdk, {}, {}, {}), source(sourceFile, package));
    // Every jdeps script has 8 lines, and the jdeps command is the fifth, at index 4.
    QCOMPARE(script.size(), 8);
    QCOMPARE(script.at(4), line);
}

// Guards against a file or package name running as shell code or splitting into several words.
void ScriptsTest::namesStayOneShellWord_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bare");
    QTest::newRow("plain") << "Sum.java" << true;
    // Slashes, dots, dashes and + need no quoting, so this path stays bare.
    QTest::newRow("path") << "/opt/jdk-17.0.2+8/bin/java" << true;
    QTest::newRow("cyrillic") << "Задача_1.java" << true;
    QTest::newRow("blank") << "My Sum.java" << false;
    QTest::newRow("single quote") << "it's.java" << false;
    QTest::newRow("double quote") << "a\"b.java" << false;
    QTest::newRow("command substitution") << "$(touch pwned).java" << false;
    QTest::newRow("backquotes") << "`touch pwned`.java" << false;
    QTest::newRow("semicolon") << "a;touch pwned" << false;
    QTest::newRow("glob") << "*" << false;
    QTest::newRow("tab") << "\tdemo.Sum" << false;
    QTest::newRow("newline") << "a\ntouch pwned" << false;
    // The tilde, the assignment and the hash are special only at a word's start, but they are
    // still quoted.
    QTest::newRow("tilde") << "~" << false;
    QTest::newRow("assignment") << "X=1" << false;
    QTest::newRow("comment") << "#x" << false;
    // A name made only of quotes must itself survive quoting.
    QTest::newRow("only quotes") << "''" << false;
}

void ScriptsTest::namesStayOneShellWord() {
    QFETCH(QString, name);
    QFETCH(bool, bare);
    const QString word = shellWord(name);
    // bare says whether shellWord may return the name unchanged; any quoting at all on these rows
    // fails.
    QCOMPARE(word == name, bare);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Bash must read the word back as exactly the name: one word, with nothing expanded.
    QCOMPARE(bashReads(word, dir.path()), name);
    // Any substitution that ran would have created pwned in the working folder.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

// Guards the terminal's command: one word for the runner, and the right script for the shell
// the terminal hands it to, whatever the folder is called.
void ScriptsTest::terminalCommandRunsTheScript_data() {
    QTest::addColumn<QString>("folderName");
    QTest::newRow("plain") << "java";
    QTest::newRow("blanks") << "my java programs";
    QTest::newRow("quotes") << "it's \"mine\"";
    QTest::newRow("shell characters") << "$HOME `touch pwned` $(touch pwned); touch pwned \\ !";
    QTest::newRow("cyrillic") << "Программы";
}

void ScriptsTest::terminalCommandRunsTheScript() {
    QFETCH(QString, folderName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(folderName);
    QVERIFY(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/0_compile_run.sh");
    // "$0.ran" puts the marker next to the script itself, so it is found by the script's path
    // whatever folder the shell starts in.
    writeLineFile(script, {QStringLiteral("#!/bin/bash"), QStringLiteral("echo ran > \"$0.ran\"")});
    // The command runs the script as a program, so it needs the owner's execute bit.
    QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));

    const QString text = terminalCommandText(folder, QStringLiteral("0_compile_run.sh"));
    if (!folderName.contains(u'"') && !folderName.contains(u'$') && !folderName.contains(u'\\'))
        QCOMPARE(text, u'"' + folder + QStringLiteral("\"/0_compile_run.sh"));
    // The runner must take the whole text as one argument.
    QCOMPARE(splitCommandLine(text), QStringList{text});

    // Both shells a terminal may fall back to.
    for (const QString& shell : {QStringLiteral("bash"), QStringLiteral("sh")}) {
        // Removes the marker from the previous shell, so each shell has to write it again.
        QFile::remove(script + QStringLiteral(".ran"));
        QProcess process;
        // The shell starts in the parent folder, so the script is reached only through the path in
        // the text.
        process.setWorkingDirectory(dir.path());
        process.start(shell, {QStringLiteral("-c"), text});
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(readLineFile(script + QStringLiteral(".ran")), QStringList{QStringLiteral("ran")});
    }
    // Neither the parent folder nor the script's folder may hold a file made by an injected
    // command.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/pwned")));
}

// Nothing here shows a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ScriptsTest)
#include "scripts_test.moc"

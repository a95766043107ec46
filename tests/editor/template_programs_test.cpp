/*
 * Writes each template program to a temporary folder as its class's source file, compiles it with
 * javac and, for rows that give an expected output, runs it with java. The program is fed standard
 * input and an input.txt, and its standard output and output.txt are compared byte for byte. The
 * data function supplies one row per template, and run() is the one helper that both steps go
 * through.
 */
#include "editor/snippet_insertion.h"
#include "editor/snippet_texts.h"
#include "support/line_lists.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The complete programs among the templates, compiled and run with the real JDK.
class TemplateProgramsTest : public QObject {
    Q_OBJECT

private slots:
    void program_data();
    void program();
};

namespace {
// Passed to javac for the JavaFX row only, so that row compiles only where the JavaFX modules sit
// in this fixed system folder.
const QStringList kJavaFx = {"--module-path", "/usr/share/openjfx/lib", "--add-modules",
                             "javafx.controls"};

// The exit code of -1 marks a process that never started, crashed or was killed, so such a run
// cannot pass the checks that require an exit code of 0.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Returns the default Result, with empty output, when the program cannot be started.
Result run(const QString& dir, const QString& program, const QStringList& args,
           const QByteArray& input = QByteArray()) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(program, args);
    if (!process.waitForStarted())
        return {};
    // The whole input is written at once and the channel is then closed, so a program reading
    // standard input reaches end of input instead of waiting for more.
    process.write(input);
    process.closeWriteChannel();
    // A program still running after 120000 ms (two minutes) is killed, so the test does not hang.
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
} // namespace

void TemplateProgramsTest::program_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("javacOptions");
    QTest::addColumn<QByteArray>("stdinText");
    QTest::addColumn<QByteArray>("inputTxt");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QByteArray>("expectedOutputTxt");

    // An empty expected output means: compile only (a window or applet needs a desktop).
    QTest::newRow("sum of two integers")
        << snippet(SnippetId::SumProgram).lines << "Sum" << QStringList() << QByteArray("17 25\n")
        << QByteArray() << QByteArray("42\n") << QByteArray();
    QTest::newRow("sum with the console kept open")
        << withKeepConsoleOpen(snippet(SnippetId::SumProgram).lines, 14) << "Sum" << QStringList()
        << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("console") << templateLines(TemplateId::Console) << "Shablon" << QStringList()
                             << QByteArray("q\n") << QByteArray()
                             << QByteArray(
                                    "_________________________________\n\nШаблон программы!\n"
                                    "_________________________________\n\n")
                             << QByteArray();
    // As in the sum row (17 + 25), the expected 42 is the sum of the two numbers, here -8 + 50,
    // read from input.txt rather than from standard input.
    QTest::newRow("input/output") << templateLines(TemplateId::InputOutput) << "Main"
                                  << QStringList() << QByteArray() << QByteArray("-8 50\n")
                                  << QByteArray() << QByteArray("42\n");
    QTest::newRow("window") << templateLines(TemplateId::Window) << "HelloWorldGUI" << QStringList()
                            << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("JavaFX") << templateLines(TemplateId::Fx) << "HelloWorldApplicationFX" << kJavaFx
                            << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    // The applet classes are deprecated for removal: the warnings are expected.
    QTest::newRow("applet") << templateLines(TemplateId::Applet) << "BasicAppletExample"
                            << QStringList() << QByteArray() << QByteArray() << QByteArray()
                            << QByteArray();
}

// Guards against a template that does not compile, or computes the wrong sum.
void TemplateProgramsTest::program() {
    QFETCH(QStringList, lines);
    QFETCH(QString, className);
    QFETCH(QStringList, javacOptions);
    QFETCH(QByteArray, stdinText);
    QFETCH(QByteArray, inputTxt);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QByteArray, expectedOutputTxt);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // javac requires a public class to sit in a file of its own name; the check that
    // className.class exists confirms the row's class name matches.
    QFile source(dir.filePath(className + QStringLiteral(".java")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The text is encoded as UTF-8 to match the "-encoding UTF-8" option given to javac, so
    // non-ASCII literals compile unchanged.
    source.write((lines.join(u'\n') + u'\n').toUtf8());
    source.close();

    const Result compiled =
        run(dir.path(), QStringLiteral("javac"),
            javacOptions + QStringList{"-encoding", "UTF-8", source.fileName()});
    QVERIFY2(compiled.exitCode == 0, compiled.err.constData());
    QVERIFY(QFile::exists(dir.filePath(className + QStringLiteral(".class"))));
    if (expectedOut.isEmpty() && expectedOutputTxt.isEmpty())
        return;

    // The inner block closes input.txt when it ends, before java starts and reads the file from
    // its working directory.
    if (!inputTxt.isEmpty()) {
        QFile input(dir.filePath(QStringLiteral("input.txt")));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write(inputTxt);
    }
    // The UTF-8 properties make java print non-ASCII text as UTF-8, so it compares equal to the
    // UTF-8 bytes of the expected output.
    const Result ran =
        run(dir.path(), QStringLiteral("java"),
            {"-Dfile.encoding=UTF-8", "-Dsun.stdout.encoding=UTF-8", "-cp", dir.path(), className},
            stdinText);
    QVERIFY2(ran.exitCode == 0, ran.err.constData());
    QCOMPARE(ran.out, expectedOut);
    if (!expectedOutputTxt.isEmpty()) {
        QFile output(dir.filePath(QStringLiteral("output.txt")));
        QVERIFY(output.open(QIODevice::ReadOnly));
        QCOMPARE(output.readAll(), expectedOutputTxt);
    }
}

// The test runs without a QApplication, since it uses no widgets.
QTEST_APPLESS_MAIN(TemplateProgramsTest)
#include "template_programs_test.moc"

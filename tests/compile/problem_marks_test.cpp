#include "compile/problem_marks.h"

#include <QTest>

Q_DECLARE_METATYPE(Problem)

namespace {
Problem at(qint64 start, qint64 position, qint64 end, const QString& code = "compiler.err.x",
           const QString& message = "message") {
    Problem p;
    p.start = start;
    p.position = position;
    p.end = end;
    p.line = 1;
    p.code = code;
    p.message = message;
    return p;
}
} // namespace

class ProblemMarksTest : public QObject {
    Q_OBJECT
private slots:
    // Guards what gets underlined: never a whole class, never nothing when there is a place, and
    // byte positions that count Cyrillic as two bytes.
    void spans_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QByteArray>("marked"); // the bytes under the mark
        QTest::addColumn<int>("line");
        const QByteArray missing = "int x = 5\nint y;\n";
        QTest::newRow("missing ; at the line end: the character before")
            << missing << at(9, 9, 9) << QByteArray("5") << 1;
        QTest::newRow("a span on one line")
            << QByteArray("int a = b;\n") << at(8, 8, 9) << QByteArray("b") << 1;
        QTest::newRow("a span over lines: the word at the place")
            << QByteArray("public class Shablon {\n}\n") << at(0, 7, 24) << QByteArray("class")
            << 1;
        QTest::newRow("Cyrillic before the place")
            << QByteArray("// Привет\nint y = z;\n") << at(18, 18, 19) << QByteArray("z") << 2;
        QTest::newRow("a place on a symbol")
            << QByteArray("int a = (5;\n") << at(8, 8, 8) << QByteArray("(") << 1;
        QTest::newRow("no place") << QByteArray("class A {}\n") << at(-1, -1, -1) << QByteArray()
                                  << 1;
    }
    void spans() {
        QFETCH(QByteArray, source);
        QFETCH(Problem, problem);
        QFETCH(QByteArray, marked);
        QFETCH(int, line);
        CheckResult result;
        result.status = CheckResult::Errors;
        result.problems = {problem};
        const QList<ProblemMark> marks = problemMarks(result, source, CompilerMessages());
        QCOMPARE(marks.size(), 1);
        const ProblemMark& mark = marks.front();
        if (marked.isEmpty()) {
            QCOMPARE(mark.from, -1);
        } else {
            QCOMPARE(source.mid(mark.from, mark.to - mark.from), marked);
        }
        QCOMPARE(mark.line, line);
    }

    // Guards the output line's summary: no errors said plainly; errors counted, with the first
    // one's line and Russian text; warnings alone are no errors.
    void summary() {
        ProblemMark error;
        error.line = 3;
        error.text = "Пропущена точка с запятой";
        ProblemMark warning = error;
        warning.error = false;
        QCOMPARE(checkSummary({}), QString("Ошибок компиляции нет."));
        QCOMPARE(checkSummary({warning}), QString("Ошибок компиляции нет."));
        QCOMPARE(checkSummary({warning, error}),
                 QString("Ошибок компиляции: 1. Строка 3: Пропущена точка с запятой"));
        QCOMPARE(checkSummary({error, error}),
                 QString("Ошибок компиляции: 2 (F8 — к следующей). Строка 3: Пропущена точка с "
                         "запятой"));
    }

    // Guards an error in another class of the folder: it marks nothing in this text, says its
    // file and line, and counts as an error (javac failed).
    void problemOfAnotherFile() {
        CheckResult result;
        result.status = CheckResult::Errors;
        Problem problem = at(72, 72, 72, "compiler.err.expected", "';' expected");
        problem.line = 3;
        problem.file = "Helper.java";
        result.problems = {problem};
        const QList<ProblemMark> marks =
            problemMarks(result, "class Main {}\n", CompilerMessages());
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0].from, -1);
        QVERIFY(marks[0].text.startsWith("Ошибка в файле Helper.java, строка 3: "));
        QVERIFY(checkSummary(marks).startsWith("Ошибок компиляции: 1."));
    }

    // Guards which problem offers the rename, and to which names it may rename.
    void renameFix() {
        ProblemMark mark;
        mark.code = "compiler.err.class.public.should.be.in.file";
        mark.message = "class Shablon is public, should be declared in a file named Shablon.java";
        QCOMPARE(misnamedPublicClass(mark), QString("Shablon"));
        mark.code = "compiler.err.expected";
        QCOMPARE(misnamedPublicClass(mark), QString());
        QVERIFY(isJavaIdentifier("Sum"));
        QVERIFY(isJavaIdentifier("Задача1"));
        QVERIFY(!isJavaIdentifier("1Sum"));
        QVERIFY(!isJavaIdentifier("my-prog"));
        QVERIFY(!isJavaIdentifier(""));
    }
};

QTEST_MAIN(ProblemMarksTest)
#include "problem_marks_test.moc"

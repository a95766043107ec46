/*
 * Checks how diagnosticsOf turns one compiler Problem, given in character offsets, into the
 * underlined byte range and the line of a Diagnostic, and how isJavaIdentifier judges candidate
 * class names. Each data row gives a source, a Problem built by at, the bytes expected under the
 * mark and the expected line. spans cuts those bytes out of the source with QByteArray::mid over
 * the range and compares them.
 */
#include "compile/diagnostic.h"
#include "compile/java_tokens.h"

#include <QTest>

// Lets Problem travel through QTest data columns and QFETCH.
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

class DiagnosticSpansTest : public QObject {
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
        // Offset 18 counts characters. The six Cyrillic letters take twelve bytes, so z sits at
        // byte 24, and mid(24, 1) must give z.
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
        // An empty file name and an empty message table are enough here, since only the range and
        // line are compared.
        const QList<Diagnostic> diagnostics =
            diagnosticsOf(result, source, QString(), CompilerMessages());
        QCOMPARE(diagnostics.size(), 1);
        const Diagnostic::Range& range = diagnostics.front().range;
        // A Problem with no place must give from -1; to is then not compared at all.
        if (marked.isEmpty()) {
            QCOMPARE(range.from, -1);
        } else {
            QCOMPARE(source.mid(range.from, range.to - range.from), marked);
        }
        QCOMPARE(range.line, line);
    }

    // Guards the names a class may be renamed to.
    void javaIdentifiers() {
        QVERIFY(isJavaIdentifier("Sum"));
        QVERIFY(isJavaIdentifier("Задача1"));
        QVERIFY(!isJavaIdentifier("1Sum"));
        QVERIFY(!isJavaIdentifier("my-prog"));
        QVERIFY(!isJavaIdentifier(""));
    }
};

QTEST_MAIN(DiagnosticSpansTest)
#include "diagnostic_spans_test.moc"

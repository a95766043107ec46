#include "compile/compile_checker.h"
#include "compile/diagnostic.h"
#include "compile/problem_list.h"
#include "core/line_file.h"
#include "support/staged_checker.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A pupil's program in a class Main, as a few lines of its main method.
QByteArray mainWith(const QByteArray& body) {
    return "public class Main {\n    public static void main(String[] args) {\n" + body +
           "    }\n}\n";
}

const QByteArray kHelperWithoutSemicolon = "class Helper {\n"
                                           "    static int twice(int x) {\n"
                                           "        return 2 * x\n"
                                           "    }\n"
                                           "}\n";

} // namespace

// The problems list the pupil opens: one row per problem of a check, the Russian text first,
// where it is, and javac's own text with simple type names. Checked through the real checker
// JVM of the IDE folder with the JDK on the PATH.
class ProblemListTest : public QObject {
    Q_OBJECT
private:
    CompileChecker m_checker;
    CompilerMessages m_messages;

    QList<Diagnostic> check(const QByteArray& source, const QString& folder) {
        return checkedByStagedChecker(m_checker, m_messages, QStringLiteral("Main.java"), source,
                                      folder);
    }

private slots:
    void initTestCase() {
        m_messages =
            CompilerMessages(readLineFile(QStringLiteral(VESK_STAGE_DIR "/compiler_messages.txt")));
    }

    // Guards the list's rows and the output line's summary for one check: each row's place (the
    // file only when another one), its Russian text before anything else, javac's text with
    // simple type names ("java.util.Scanner" was shown whole), and which mark a row reaches.
    void rowsOfACheck_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("helper"); // Helper.java beside Main.java; empty: none
        // Each row: place, the start of the Russian text, javac's text ("" for the IDE's own).
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("summary"); // its start
        QTest::newRow("no problem")
            << mainWith("        int x = 5;\n") << QByteArray() << QList<QStringList>{}
            << QList<int>{} << QStringLiteral("Ошибок компиляции нет.");
        QTest::newRow("missing semicolon")
            << mainWith("        int x = 5\n") << QByteArray()
            << QList<QStringList>{{"3", "Пропущена точка с запятой", "';' expected"}}
            << QList<int>{0} << QStringLiteral("Ошибок компиляции: 1. Строка 3: Пропущена");
        QTest::newRow("package names left out of javac's text")
            << mainWith("        String s = new java.util.Scanner(System.in);\n") << QByteArray()
            << QList<QStringList>{{"3", "",
                                   "incompatible types: Scanner cannot be converted to "
                                   "String"}}
            << QList<int>{0} << QStringLiteral("Ошибок компиляции: 1. Строка 3: ");
        QTest::newRow("a warning counted beside the error, in the order of the text")
            << mainWith("        int x = 1;\n"
                        "        if (x == 1);\n"
                        "        String t = x;\n")
            << QByteArray()
            << QList<QStringList>{{"4", "", ""},
                                  {"5", "",
                                   "incompatible types: int cannot be converted to String"}}
            << QList<int>{0, 1}
            << QStringLiteral("Ошибок компиляции: 1, предупреждений: 1 (F8 — к следующему). "
                              "Строка 5: ");
        QTest::newRow("another file's error")
            << mainWith("        System.out.println(Helper.twice(2));\n") << kHelperWithoutSemicolon
            << QList<QStringList>{{"Helper.java, 3", "Пропущена точка с запятой", "';' expected"}}
            << QList<int>{-1}
            << QStringLiteral("Ошибок компиляции: 1. Ошибка в файле Helper.java, строка 3: "
                              "Пропущена");
    }
    void rowsOfACheck() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, helper);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<int>, marks);
        QFETCH(QString, summary);
        QTemporaryDir folder;
        writeBytes(folder.filePath("Main.java"), source);
        if (!helper.isEmpty())
            writeBytes(folder.filePath("Helper.java"), helper);
        const QList<Diagnostic> diagnostics = check(source, folder.path());
        ProblemList list;
        list.setDiagnostics(diagnostics);
        QStringList told;
        for (int row = 0; row < list.rowCount(); ++row)
            told << list.index(row, ProblemList::PlaceColumn).data().toString() + u' ' +
                        list.index(row, ProblemList::TextColumn).data().toString();
        QVERIFY2(list.rowCount() == rows.size(), qPrintable(told.join(u'\n')));
        for (int row = 0; row < rows.size(); ++row) {
            const auto cell = [&](int column) { return list.index(row, column).data().toString(); };
            QCOMPARE(cell(ProblemList::PlaceColumn), rows[row][0]);
            const QString text = cell(ProblemList::TextColumn);
            QVERIFY2(text.startsWith(rows[row][1]), qPrintable(text));
            // Russian from its first word: never javac's English in front.
            QVERIFY2(!text.isEmpty() && text.front().script() == QChar::Script_Cyrillic,
                     qPrintable(text));
            QCOMPARE(cell(ProblemList::CompilerTextColumn), rows[row][2]);
            QCOMPARE(list.markIndex(row), marks[row]);
            // The tip holds the whole of both texts, javac's on demand under its own caption.
            const QString tip =
                list.index(row, ProblemList::TextColumn).data(Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains(text.toHtmlEscaped()), qPrintable(tip));
            QCOMPARE(tip.contains(QStringLiteral("Текст компилятора:")), !rows[row][2].isEmpty());
        }
        const QString summed = diagnosticsSummary(diagnostics);
        QVERIFY2(summed.startsWith(summary), qPrintable(summed));
    }

    // Guards the list's captions: Russian, the pupil's text first.
    void captions() {
        ProblemList list;
        QStringList headers;
        for (int column = 0; column < list.columnCount(); ++column)
            headers << list.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Описание", "Строка", "Текст компилятора"}));
    }
};

QTEST_MAIN(ProblemListTest)
#include "problem_list_test.moc"

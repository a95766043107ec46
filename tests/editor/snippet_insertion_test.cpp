#include "editor/snippet_insertion.h"
#include "editor/snippet_texts.h"
#include "support/line_lists.h"

#include <QTest>

Q_DECLARE_METATYPE(SnippetId)

// Where snippets land in the line list, and what else an insertion adds.
class SnippetInsertionTest : public QObject {
    Q_OBJECT

private slots:
    void snippetPlace_data();
    void snippetPlace();
    void repeatedInsertionsEachAddAnEmptyLine();
    void keepConsoleOpen_data();
    void keepConsoleOpen();
};

namespace {
const QStringList kFive = {"L1", "L2", "L3", "L4", "L5"};
// In an expected document, this marker stands for the inserted lines.
const QString kBlock = QStringLiteral("<inserted>");

QStringList expand(const QStringList& pattern, const QStringList& block) {
    QStringList result;
    for (const QString& line : pattern) {
        if (line == kBlock)
            result << block;
        else
            result << line;
    }
    return result;
}
} // namespace

void SnippetInsertionTest::snippetPlace_data() {
    QTest::addColumn<QStringList>("document");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<SnippetId>("id");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty document gets an empty line first")
        << QStringList() << 1 << SnippetId::Main << QStringList{"", kBlock, ""};
    QTest::newRow("one empty line is not empty")
        << QStringList{""} << 1 << SnippetId::Main << QStringList{"", kBlock, ""};
    QTest::newRow("below the caret line")
        << kFive << 3 << SnippetId::For << QStringList{"L1", "L2", "L3", kBlock, "L4", "L5", ""};
    QTest::newRow("below the next line")
        << kFive << 3 << SnippetId::Array << QStringList{"L1", "L2", "L3", "L4", kBlock, "L5", ""};
    QTest::newRow("below the caret on the first line")
        << kFive << 1 << SnippetId::If << QStringList{"L1", kBlock, "L2", "L3", "L4", "L5", ""};
    QTest::newRow("below the caret on the last line")
        << kFive << 5 << SnippetId::While << QStringList{"L1", "L2", "L3", "L4", "L5", kBlock, ""};
    QTest::newRow("below the next line from the last line follows the appended line")
        << kFive << 5 << SnippetId::ArrayList
        << QStringList{"L1", "L2", "L3", "L4", "L5", "", kBlock};
    QTest::newRow("below the next line in an empty document")
        << QStringList() << 1 << SnippetId::MultilineComment << QStringList{"", "", kBlock};
    QTest::newRow("import goes to line 2 whatever the caret")
        << kFive << 4 << SnippetId::ImportScanner
        << QStringList{"L1", kBlock, "L2", "L3", "L4", "L5", ""};
    QTest::newRow("import into a one-line document")
        << QStringList{"class A {}"} << 1 << SnippetId::ImportArrayList
        << QStringList{"class A {}", kBlock, ""};
    QTest::newRow("import into an empty document")
        << QStringList() << 1 << SnippetId::ImportScanner << QStringList{"", kBlock, ""};
    QTest::newRow("sum program below the caret line")
        << kFive << 2 << SnippetId::SumProgram
        << QStringList{"L1", "L2", kBlock, "L3", "L4", "L5", ""};
    // The editor's caret can stand on the empty line after a final line break, one past the
    // list: placed as below an empty last line, with the empty line that separates the rule
    // below the next line from the caret's line.
    QTest::newRow("caret past the last line, below the caret")
        << QStringList{"abc"} << 2 << SnippetId::Class << QStringList{"abc", "", kBlock, ""};
    QTest::newRow("caret past the last line, below the next line")
        << QStringList{"abc"} << 2 << SnippetId::Array << QStringList{"abc", "", "", kBlock};
    QTest::newRow("caret on an empty last line, below the next line")
        << QStringList{"abc", ""} << 2 << SnippetId::Array << QStringList{"abc", "", "", kBlock};
}

// Guards the three placement rules and the empty line every insertion appends.
void SnippetInsertionTest::snippetPlace() {
    QFETCH(QStringList, document);
    QFETCH(int, caretLine);
    QFETCH(SnippetId, id);
    QFETCH(QStringList, expected);
    QCOMPARE(withSnippet(document, caretLine, snippet(id)), expand(expected, snippet(id).lines));
}

// Guards against an insertion that reuses the empty line left by the one before.
void SnippetInsertionTest::repeatedInsertionsEachAddAnEmptyLine() {
    const QStringList once = withSnippet({"L1"}, 1, snippet(SnippetId::Main));
    const QStringList twice = withSnippet(once, 1, snippet(SnippetId::Main));
    const QStringList main = snippet(SnippetId::Main).lines;
    QCOMPARE(twice, (QStringList{"L1"} + main + main + QStringList{"", ""}));
}

void SnippetInsertionTest::keepConsoleOpen_data() {
    QTest::addColumn<QStringList>("document");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QStringList>("expected");

    const QString import = keepConsoleOpenImport();
    QTest::newRow("wait lines under the caret line")
        << kFive << 3 << QStringList{import, "L1", "L2", "L3", kBlock, "L4", "L5", ""};
    QTest::newRow("caret on the first line")
        << kFive << 1 << QStringList{import, "L1", kBlock, "L2", "L3", "L4", "L5", ""};
    QTest::newRow("caret on the last line")
        << kFive << 5 << QStringList{import, "L1", "L2", "L3", "L4", "L5", kBlock, ""};
    // The text ends in an empty line (a final line break) wherever the caret stood.
    QTest::newRow("empty document") << QStringList() << 1 << QStringList{import, "", kBlock, ""};
    QTest::newRow("caret past the last line")
        << QStringList{"abc"} << 2 << QStringList{import, "abc", "", kBlock, ""};
}

// Guards the import at the top and the wait lines right under the line the caret stood on (the
// text itself is pinned by the golden file of snippet_commands_test).
void SnippetInsertionTest::keepConsoleOpen() {
    QFETCH(QStringList, document);
    QFETCH(int, caretLine);
    QFETCH(QStringList, expected);
    QCOMPARE(withKeepConsoleOpen(document, caretLine), expand(expected, keepConsoleOpenLines()));
}

QTEST_APPLESS_MAIN(SnippetInsertionTest)
#include "snippet_insertion_test.moc"

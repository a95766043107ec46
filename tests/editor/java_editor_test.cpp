#include "core/command_error.h"
#include "editor/java_editor.h"
#include "support/editor_document.h"
#include "support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

class JavaEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the change bar's marks: typed lines unsaved, saved ones turn saved, typed again
    // unsaved again; a load starts without any.
    void changeBarMarks() {
        QTemporaryDir dir;
        const QString path = dir.filePath("A.java");
        writeBytes(path, "a\nb\nc\n");
        EditorDocument d;
        JavaEditor& editor = d.editor;
        editor.show();
        d.document.open(path);
        const auto marked = [&editor](int marker) {
            QList<int> lines;
            for (int l = editor.markerFindNext(0, 1 << marker); l >= 0;
                 l = editor.markerFindNext(l + 1, 1 << marker))
                lines << l;
            return lines;
        };
        QCOMPARE(marked(JavaEditor::UnsavedMarker), QList<int>{});
        editor.setCursorPosition(1, 1);
        QTest::keyClicks(&editor, "x");
        QCOMPARE(marked(JavaEditor::UnsavedMarker), QList<int>{1});
        d.document.saveTo(path);
        QCOMPARE(marked(JavaEditor::UnsavedMarker), QList<int>{});
        QCOMPARE(marked(JavaEditor::SavedMarker), QList<int>{1});
        editor.setCursorPosition(2, 0);
        QTest::keyClicks(&editor, "y");
        editor.setCursorPosition(1, 0);
        QTest::keyClicks(&editor, "z");
        QCOMPARE(marked(JavaEditor::UnsavedMarker), (QList<int>{1, 2}));
        QCOMPARE(marked(JavaEditor::SavedMarker), QList<int>{});
        d.document.open(path);
        QCOMPARE(marked(JavaEditor::UnsavedMarker) + marked(JavaEditor::SavedMarker), QList<int>{});
    }

    // Guards the line-list interface against Scintilla's own line numbering.
    void lineList() {
        JavaEditor editor;
        QCOMPARE(editor.lineCount(), 0);
        QCOMPARE(editor.text(), QString());
        QCOMPARE(editor.line(0), QString());
        editor.appendLine("a");
        editor.appendLine("");
        QCOMPARE(editor.lineList(), (QStringList{"a", ""}));
        editor.insertLine(0, "first");
        editor.insertLine(3, "last");
        QCOMPARE(editor.lineList(), (QStringList{"first", "a", "", "last"}));
        QCOMPARE(editor.text(), QString("first\na\n\nlast\n"));
        QVERIFY_THROWS_EXCEPTION(CommandError, editor.insertLine(5, "x"));
        QVERIFY_THROWS_EXCEPTION(CommandError, editor.insertLine(-1, "x"));
        editor.deleteLine(1);
        QCOMPARE(editor.lineList(), (QStringList{"first", "", "last"}));
        QCOMPARE(editor.line(9), QString());
        editor.clearLines();
        QCOMPARE(editor.lineCount(), 0);

        // Typed text without a final break is one line; appending starts a new one.
        editor.setText("typed");
        QCOMPARE(editor.lineCount(), 1);
        editor.appendLine("next");
        QCOMPARE(editor.lineList(), (QStringList{"typed", "next"}));
    }

    // Guards that list edits keep the caret line and never trim inserted trailing blanks.
    void listEditsKeepCaretAndBlanks() {
        JavaEditor editor;
        editor.setLines({"l1", "l2", "l3", "l4", "l5"});
        editor.setCaretLine(3);
        editor.insertLine(0, "import java.util.Scanner; ");
        editor.insertLine(4, "   } ");
        QCOMPARE(editor.caretLine(), 3);
        editor.setCaretLine(5);
        QCOMPARE(editor.line(0), QString("import java.util.Scanner; "));
        QCOMPARE(editor.line(4), QString("   } "));
    }

    // Guards trimming of trailing blanks while typing: only the line typed on, once left.
    void trimWhileTyping() {
        JavaEditor editor;
        editor.setLines({"keep  ", ""});
        editor.show();
        editor.setCursorPosition(1, 0);
        QTest::keyClicks(&editor, "int x;   ");
        QCOMPARE(editor.line(1), QString("int x;   "));
        QTest::keyClick(&editor, Qt::Key_Up);
        QTRY_COMPARE(editor.line(1), QString("int x;"));
        QCOMPARE(editor.line(0), QString("keep  "));

        // A list insertion above the typed line moves it: once the caret leaves it, that line
        // is trimmed where it went, and no other line.
        editor.setCursorPosition(1, 6);
        QTest::keyClicks(&editor, " ");
        editor.insertLine(0, "import java.util.Scanner; ");
        QTest::keyClick(&editor, Qt::Key_Up);
        QTRY_COMPARE(editor.line(2), QString("int x;"));
        QCOMPARE(editor.lineList(),
                 (QStringList{"import java.util.Scanner; ", "keep  ", "int x;"}));
    }

    // Guards against blank lines made by auto-indent keeping their blanks: left behind, or
    // saved with the caret still on one, they are trimmed; the caret keeps its column.
    void autoIndentBlanksTrimmed() {
        QTemporaryDir dir;
        EditorDocument d;
        JavaEditor& editor = d.editor;
        editor.show();
        QTest::keyClicks(&editor, "    int a;");
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "x");
        QTest::keyClick(&editor, Qt::Key_Return);
        QTRY_COMPARE(editor.lineList(), (QStringList{"    int a;", "", "    x", "    "}));
        d.document.saveTo(dir.filePath("A.java"));
        QCOMPARE(readBytes(dir.filePath("A.java")), QByteArray("    int a;\n\n    x\n"));
        QTest::keyClicks(&editor, "y");
        QCOMPARE(editor.lineList(), (QStringList{"    int a;", "", "    x", "    y"}));
    }

    // Guards find, replace and replace all: case, whole word, wrap, both directions, Cyrillic,
    // and replace all as one undoable step.
    void search_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("from");  // caret position (bytes) before the search
        QTest::addColumn<int>("found"); // start of the selected match, -1 none
        // Text: "Sum sum summary\nСумма сумма\n"
        QTest::newRow("ignoring case") << "sum" << false << false << true << true << 0 << 0;
        QTest::newRow("matching case") << "sum" << true << false << true << true << 0 << 4;
        QTest::newRow("whole word skips summary")
            << "sum" << false << true << true << true << 5 << 0;
        QTest::newRow("no wrap at the end") << "sum" << false << true << false << true << 5 << -1;
        QTest::newRow("backwards") << "sum" << false << false << true << false << 8 << 4;
        QTest::newRow("backwards wraps") << "summary" << false << false << true << false << 2 << 8;
        QTest::newRow("cyrillic ignoring case")
            << "сумма" << false << true << true << true << 16 << 16;
        QTest::newRow("cyrillic matching case")
            << "сумма" << true << false << true << true << 16 << 27;
        QTest::newRow("missing") << "java" << false << false << true << true << 0 << -1;
    }
    void search() {
        QFETCH(QString, needle);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, wrap);
        QFETCH(bool, forward);
        QFETCH(int, from);
        QFETCH(int, found);
        JavaEditor editor;
        editor.setLines({"Sum sum summary", "Сумма сумма"});
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, from);
        const JavaEditor::SearchOptions options{matchCase, wholeWord, wrap};
        QCOMPARE(editor.find(needle, options, forward), found >= 0);
        if (found < 0)
            return;
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), found);
        QCOMPARE(editor.selectedText().toLower(), needle.toLower());
    }

    void replace() {
        JavaEditor editor;
        editor.setLines({"int a = a + aa;", "a++;"});
        const JavaEditor::SearchOptions whole{true, true, true};
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
        // Not on a match yet: the first Replace only finds.
        QVERIFY(!editor.replaceSelection("a", "b", whole));
        QCOMPARE(editor.selectedText(), QString("a"));
        QVERIFY(editor.replaceSelection("a", "b", whole));
        QCOMPARE(editor.lineList(), (QStringList{"int b = a + aa;", "a++;"}));
        QCOMPARE(editor.replaceAll("a", "count", whole), 2);
        QCOMPARE(editor.lineList(), (QStringList{"int b = count + aa;", "count++;"}));
        editor.undo();
        QCOMPARE(editor.lineList(), (QStringList{"int b = a + aa;", "a++;"}));
        // A replacement that holds the text itself ends.
        QCOMPARE(editor.replaceAll("a", "aa", {true, false, true}), 4);
        QCOMPARE(editor.lineList(), (QStringList{"int b = aa + aaaa;", "aa++;"}));
    }

    // Guards grouped undo/redo and the clipboard operations.
    void undoAndClipboard() {
        JavaEditor editor;
        editor.show();
        QTest::keyClicks(&editor, "hello");
        editor.undo();
        QCOMPARE(editor.lineCount(), 0);
        editor.redo();
        QCOMPARE(editor.lineList(), QStringList{"hello"});

        QApplication::clipboard()->setText("clip");
        editor.copySelection(); // nothing selected: clipboard unchanged
        QCOMPARE(QApplication::clipboard()->text(), QString("clip"));
        editor.cutSelection();
        QCOMPARE(editor.lineList(), QStringList{"hello"});
        editor.setSelection(0, 0, 0, 4);
        editor.cutSelection();
        QCOMPARE(QApplication::clipboard()->text(), QString("hell"));
        QCOMPARE(editor.lineList(), QStringList{"o"});
        editor.selectAll();
        editor.pasteClipboard();
        QCOMPARE(editor.lineList(), QStringList{"hell"});
        editor.selectAll();
        editor.deleteSelection();
        QCOMPARE(editor.lineCount(), 0);
    }

    // Guards the font-size steps: one point each way, no limits.
    void fontSize() {
        JavaEditor editor;
        const int start = editor.fontSize();
        QVERIFY(start > 0);
        editor.setFontSize(start + 1);
        QCOMPARE(editor.fontSize(), start + 1);
        for (int i = 0; i < start + 5; ++i)
            editor.setFontSize(editor.fontSize() - 1);
        QCOMPARE(editor.fontSize(), -4);
    }

    // Guards completion: case-sensitive prefix, single match at once, typing narrows the list.
    void completion() {
        JavaEditor editor;
        editor.show();
        editor.setCompletionWords({"charAt(", "chars()", "Character", "compareTo("});
        QTest::keyClicks(&editor, "s.charA");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor.lineList(), QStringList{"s.charAt("});
        editor.clearLines();
        QTest::keyClicks(&editor, "x.Char");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor.lineList(), QStringList{"x.Character"});
        editor.clearLines();
        QTest::keyClicks(&editor, "x.CHAR");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor.lineList(), QStringList{"x.CHAR"});
        QVERIFY(!editor.isListActive());
        QTest::keyClicks(&editor, "(c");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor.isListActive());
        // Typing narrows the list; nothing is inserted twice.
        QTest::keyClicks(&editor, "om");
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editor.lineList(), QStringList{"x.CHAR(compareTo("});
    }

    // Guards the word completed: back to the last blank, bracket or mark no entry holds, so
    // dotted entries complete whole and are not inserted after their own start.
    void completionWord_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("chooseFirst"); // Down and Return in the popup
        QTest::addColumn<QString>("expected");
        const QStringList javaWords = {"Integer",   "Integer.parseInt(",
                                       "int",       "Math.abs(",
                                       "Math.max(", "public static void main(String[] args)"};
        QTest::newRow("dotted entry inserted at once")
            << javaWords << "x = Integer.p" << false << "x = Integer.parseInt(";
        QTest::newRow("chosen entry replaces the dotted word")
            << javaWords << "y = Math." << true << "y = Math.abs(";
        QTest::newRow("mark no entry holds ends the word")
            << javaWords << "y=Math.m" << false << "y=Math.max(";
        QTest::newRow("bracket ends the word") << javaWords << "f(Math.a" << false << "f(Math.abs(";
        QTest::newRow("blank ends the word although an entry holds blanks")
            << javaWords << "static pu" << false << "static public static void main(String[] args)";
        QTest::newRow("dot ends the word when no entry holds one")
            << QStringList{"parseInt(", "parseUnsignedInt(", "MAX_VALUE"} << "Integer.parseI"
            << false << "Integer.parseInt(";
        QTest::newRow("letters no entry holds stay in the word")
            << QStringList{"Math.abs(", "Math.max("} << "Mz" << false << "Mz";
        QTest::newRow("Cyrillic entry")
            << QStringList{"Привет.мир", "Пока"} << "s = Привет.м" << false << "s = Привет.мир";
    }

    void completionWord() {
        QFETCH(QStringList, words);
        QFETCH(QString, typed);
        QFETCH(bool, chooseFirst);
        QFETCH(QString, expected);
        JavaEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setCompletionWords(words);
        // Key by key, as typed; keyClicks takes Latin-1 only.
        for (const QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QCOMPARE(editor.lineList(), QStringList{typed});
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor.isListActive(), chooseFirst);
        if (chooseFirst) {
            QTest::keyClick(&editor, Qt::Key_Down);
            QTest::keyClick(&editor, Qt::Key_Return);
        }
        QCOMPARE(editor.lineList(), QStringList{expected});
        QVERIFY(!editor.isListActive());
    }

    // Guards the popup's shape: 262 pixels wide, 20 rows high, nothing chosen when it opens (so
    // Return alone only closes it), and a grip that resizes it.
    void completionPopup() {
        JavaEditor editor;
        editor.resize(700, 500);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QStringList words;
        for (int i = 0; i < 30; ++i)
            words << QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0'));
        editor.setCompletionWords(words);
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QListWidget* list = editor.completionList();
        QVERIFY(list);
        QCOMPARE(list->count(), 30);
        QCOMPARE(list->width(), JavaEditor::CompletionWidth);
        QCOMPARE(list->viewport()->height(), JavaEditor::CompletionRows * list->sizeHintForRow(0));
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(list->selectedItems().isEmpty());

        auto* grip = list->findChild<QWidget*>(QStringLiteral("completionGrip"));
        QVERIFY(grip);
        QTRY_VERIFY(grip->isVisible());
        const QSize before = list->size();
        const QPoint corner = grip->rect().center();
        QTest::mousePress(grip, Qt::LeftButton, {}, corner);
        QTest::mouseMove(grip, corner + QPoint(60, 40));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, corner + QPoint(60, 40));
        QTRY_COMPARE(list->size(), before + QSize(60, 40));

        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(!editor.isListActive());
        QCOMPARE(editor.lineList(), QStringList{});
        // The next opening is 262 pixels wide again.
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor.completionList());
        QCOMPARE(editor.completionList()->width(), JavaEditor::CompletionWidth);
    }
};

QTEST_MAIN(JavaEditorTest)
#include "java_editor_test.moc"

#include "core/command_error.h"
#include "editor/bookmarks.h"
#include "editor/change_bar.h"
#include "editor/completion_popup.h"
#include "editor/edit_commands.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/find_replace.h"
#include "editor/java_editor.h"
#include "editor/markers.h"
#include "editor/problem_marks_view.h"
#include "support/editor_document.h"
#include "support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <sys/stat.h>

namespace {
// The contrast of two colours by the relative luminance of WCAG 2: 1 (none) to 21 (black on
// white).
double contrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
               0.0722 * channel(qBlue(rgb));
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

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
        QCOMPARE(marked(markers::Unsaved), QList<int>{});
        editor.setCursorPosition(1, 1);
        QTest::keyClicks(&editor, "x");
        QCOMPARE(marked(markers::Unsaved), QList<int>{1});
        d.document.saveTo(path);
        QCOMPARE(marked(markers::Unsaved), QList<int>{});
        QCOMPARE(marked(markers::Saved), QList<int>{1});
        editor.setCursorPosition(2, 0);
        QTest::keyClicks(&editor, "y");
        editor.setCursorPosition(1, 0);
        QTest::keyClicks(&editor, "z");
        QCOMPARE(marked(markers::Unsaved), (QList<int>{1, 2}));
        QCOMPARE(marked(markers::Saved), QList<int>{});
        d.document.open(path);
        QCOMPARE(marked(markers::Unsaved) + marked(markers::Saved), QList<int>{});
    }

    // Guards the change bar against undo and save: undoing back to the saved text shows what
    // the bar showed at that save, and a save that changed nothing turns nothing green. Steps:
    // "L:text" types at the start of line L (0-based), "L:Return" breaks it there, "undo" and
    // "redo" press Ctrl+Z and Ctrl+Y ("undo to unmodified" until the text is the file's), "save"
    // saves, "replace" replaces the whole text as a restored copy does.
    void changeBarFollowsUndo_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("unsaved");
        QTest::addColumn<QList<int>>("saved");
        using L = QList<int>;
        QTest::newRow("undo to the opened text") << QStringList{"1:x", "undo"} << L{} << L{};
        QTest::newRow("undo of two edits")
            << QStringList{"1:x", "3:y", "undo", "undo"} << L{} << L{};
        QTest::newRow("save after undo marks nothing")
            << QStringList{"1:x", "undo", "save"} << L{} << L{};
        QTest::newRow("save twice") << QStringList{"1:x", "save", "save"} << L{} << L{1};
        QTest::newRow("undo back to a save")
            << QStringList{"1:x", "save", "3:y", "undo"} << L{} << L{1};
        QTest::newRow("undo past a save") << QStringList{"1:x", "save", "undo"} << L{1} << L{};
        QTest::newRow("redo back to a save")
            << QStringList{"1:x", "save", "undo", "redo"} << L{} << L{1};
        QTest::newRow("typed again after a save")
            << QStringList{"1:x", "save", "1:z"} << L{1} << L{};
        QTest::newRow("save right after an undo short of the save point")
            << QStringList{"1:x", "3:y", "undo", "save"} << L{} << L{1, 3};
        QTest::newRow("typed after undoing past a save")
            << QStringList{"1:x", "save", "undo", "2:q", "save"} << L{} << L{1, 2};
        QTest::newRow("undo over a whole replaced text")
            << QStringList{"1:x", "save", "replace", "undo to unmodified"} << L{} << L{1};
        QTest::newRow("a new line above undone")
            << QStringList{"2:x", "save", "0:Return", "undo"} << L{} << L{2};
    }
    void changeBarFollowsUndo() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, unsaved);
        QFETCH(QList<int>, saved);
        QTemporaryDir dir;
        const QString path = dir.filePath("A.java");
        writeBytes(path, "a\nb\nc\nd\n");
        EditorDocument d;
        JavaEditor& editor = d.editor;
        editor.show();
        d.document.open(path);
        for (const QString& step : steps) {
            if (step == "undo") {
                QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
            } else if (step == "undo to unmodified") {
                for (int i = 0; i < 5 && editor.isModified(); ++i)
                    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
            } else if (step == "redo") {
                QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
            } else if (step == "save") {
                d.document.saveTo(path);
            } else if (step == "replace") {
                d.document.replaceText("other\n");
            } else {
                const QString text = step.section(u':', 1);
                editor.setCursorPosition(step.section(u':', 0, 0).toInt(), 0);
                if (text == "Return")
                    QTest::keyClick(&editor, Qt::Key_Return);
                else
                    QTest::keyClicks(&editor, text);
            }
        }
        QCOMPARE(editor.changeBar().unsavedLines(), unsaved);
        QCOMPARE(editor.changeBar().savedLines(), saved);
        // The bar's yellow and the caption's "*" tell the same.
        QCOMPARE(editor.isModified(), !unsaved.isEmpty());
    }

    // Guards the line-list view against Scintilla's own line numbering; a place outside the
    // text changes nothing.
    void lineList() {
        JavaEditor editor;
        EditorLines lines(editor);
        QCOMPARE(lines.count(), 0);
        QCOMPARE(textBytes(editor), QByteArray());
        QCOMPARE(lines.at(0), QString());
        lines.append("a");
        lines.append("");
        QCOMPARE(lines.list(), (QStringList{"a", ""}));
        QVERIFY(lines.insert(0, "first"));
        QVERIFY(lines.insert(3, "last"));
        QCOMPARE(lines.list(), (QStringList{"first", "a", "", "last"}));
        QCOMPARE(textBytes(editor), QByteArray("first\na\n\nlast\n"));
        QVERIFY(!lines.insert(5, "x"));
        QVERIFY(!lines.insert(-1, "x"));
        QVERIFY(!lines.remove(4));
        QVERIFY(!lines.remove(-1));
        QCOMPARE(lines.list(), (QStringList{"first", "a", "", "last"}));
        QVERIFY(lines.remove(1));
        QCOMPARE(lines.list(), (QStringList{"first", "", "last"}));
        QCOMPARE(lines.at(9), QString());
        lines.clear();
        QCOMPARE(lines.count(), 0);

        // Typed text without a final break is one line; appending starts a new one.
        editor.setText("typed");
        QCOMPARE(lines.count(), 1);
        lines.append("next");
        QCOMPARE(lines.list(), (QStringList{"typed", "next"}));
        // The editor's own text is Scintilla's, not hidden by the line view.
        QCOMPARE(editor.text(), QString("typed\nnext\n"));
    }

    // Guards that list edits keep the caret line and never trim inserted trailing blanks.
    void listEditsKeepCaretAndBlanks() {
        JavaEditor editor;
        EditorLines(editor).set({"l1", "l2", "l3", "l4", "l5"});
        EditorLines(editor).setCaretLine(3);
        EditorLines(editor).insert(0, "import java.util.Scanner; ");
        EditorLines(editor).insert(4, "   } ");
        QCOMPARE(EditorLines(editor).caretLine(), 3);
        EditorLines(editor).setCaretLine(5);
        QCOMPARE(EditorLines(editor).at(0), QString("import java.util.Scanner; "));
        QCOMPARE(EditorLines(editor).at(4), QString("   } "));
    }

    // Guards trimming of trailing blanks while typing: only the line typed on, once left.
    void trimWhileTyping() {
        JavaEditor editor;
        EditorLines(editor).set({"keep  ", ""});
        editor.show();
        editor.setCursorPosition(1, 0);
        QTest::keyClicks(&editor, "int x;   ");
        QCOMPARE(EditorLines(editor).at(1), QString("int x;   "));
        QTest::keyClick(&editor, Qt::Key_Up);
        QTRY_COMPARE(EditorLines(editor).at(1), QString("int x;"));
        QCOMPARE(EditorLines(editor).at(0), QString("keep  "));

        // A list insertion above the typed line moves it: once the caret leaves it, that line
        // is trimmed where it went, and no other line.
        editor.setCursorPosition(1, 6);
        QTest::keyClicks(&editor, " ");
        EditorLines(editor).insert(0, "import java.util.Scanner; ");
        QTest::keyClick(&editor, Qt::Key_Up);
        QTRY_COMPARE(EditorLines(editor).at(2), QString("int x;"));
        QCOMPARE(EditorLines(editor).list(),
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
        QTRY_COMPARE(EditorLines(editor).list(), (QStringList{"    int a;", "", "    x", "    "}));
        d.document.saveTo(dir.filePath("A.java"));
        QCOMPARE(readBytes(dir.filePath("A.java")), QByteArray("    int a;\n\n    x\n"));
        QTest::keyClicks(&editor, "y");
        QCOMPARE(EditorLines(editor).list(), (QStringList{"    int a;", "", "    x", "    y"}));
    }

    // Guards smart tabs: Tab goes to the start of the next word of the nearest non-empty line
    // above, and is a plain tab where that line has no word further on.
    void smartTab_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected"); // the caret's line afterwards
        QTest::newRow("to the next word above")
            << QStringList{"int x = 5;", ""} << 1 << 0 << "    ";
        QTest::newRow("from one word start to the next")
            << QStringList{"int x = 5;", "    "} << 1 << 4 << "      ";
        QTest::newRow("over an empty line")
            << QStringList{"int x = 5;", "", ""} << 2 << 0 << "    ";
        QTest::newRow("no word further on: a plain tab")
            << QStringList{"ab", ""} << 1 << 0 << "        ";
    }
    void smartTab() {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, expected);
        JavaEditor editor;
        editor.show();
        EditorLines(editor).set(lines);
        editor.setCursorPosition(line, column);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QCOMPARE(EditorLines(editor).at(line), expected);
        int caretLine = -1, caretColumn = -1;
        editor.getCursorPosition(&caretLine, &caretColumn);
        QCOMPARE(caretColumn, int(expected.size()));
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
        EditorLines(editor).set({"Sum sum summary", "Сумма сумма"});
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, from);
        const SearchOptions options{matchCase, wholeWord, wrap};
        QCOMPARE(editor.findReplace().find(needle, options, forward), found >= 0);
        if (found < 0)
            return;
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)), found);
        QCOMPARE(editor.selectedText().toLower(), needle.toLower());
    }

    void replace() {
        JavaEditor editor;
        EditorLines(editor).set({"int a = a + aa;", "a++;"});
        const SearchOptions whole{true, true, true};
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
        // Not on a match yet: the first Replace only finds.
        QVERIFY(!editor.findReplace().replaceSelection("a", "b", whole));
        QCOMPARE(editor.selectedText(), QString("a"));
        QVERIFY(editor.findReplace().replaceSelection("a", "b", whole));
        QCOMPARE(EditorLines(editor).list(), (QStringList{"int b = a + aa;", "a++;"}));
        QCOMPARE(editor.findReplace().replaceAll("a", "count", whole), 2);
        QCOMPARE(EditorLines(editor).list(), (QStringList{"int b = count + aa;", "count++;"}));
        editor.undo();
        QCOMPARE(EditorLines(editor).list(), (QStringList{"int b = a + aa;", "a++;"}));
        // A replacement that holds the text itself ends.
        QCOMPARE(editor.findReplace().replaceAll("a", "aa", {true, false, true}), 4);
        QCOMPARE(EditorLines(editor).list(), (QStringList{"int b = aa + aaaa;", "aa++;"}));
    }

    // Guards Replace all: every match replaced in one undo step (redone as one), the caret moved
    // as by a replacement of each match alone, and a bookmark kept on its own line.
    void replaceAll_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("caret"); // bytes, before
        QTest::addColumn<QStringList>("replaced");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("caretAfter");
        const QStringList three{"x = a;", "// none here", "a = x;"};
        QTest::newRow("matches at the very start and end")
            << QStringList{"ab", "", "ab"} << "ab"
            << "xyz" << true << false << 0 << QStringList{"xyz", "", "xyz"} << 2 << 0;
        QTest::newRow("overlapping pattern counts from the left")
            << QStringList{"aaa", "aaaa"} << "aa"
            << "b" << true << false << 8 << QStringList{"ba", "bb"} << 3 << 3;
        QTest::newRow("replacement holding the pattern")
            << three << "a"
            << "aa" << true << false << 19 << QStringList{"x = aa;", "// none here", "aa = x;"} << 2
            << 20;
        QTest::newRow("caret inside a match goes to its start")
            << three << "x"
            << "yyy" << true << true << 25 << QStringList{"yyy = a;", "// none here", "a = yyy;"}
            << 2 << 26;
        QTest::newRow("caret after the last match shifts")
            << three << "x"
            << "" << true << true << 26 << QStringList{" = a;", "// none here", "a = ;"} << 2 << 24;
        QTest::newRow("cyrillic ignoring case")
            << QStringList{"Сумма сумма", "СУММА"} << "сумма"
            << "итог" << false << false << 0 << QStringList{"итог итог", "итог"} << 3 << 0;
        QTest::newRow("cyrillic matching case")
            << QStringList{"Сумма сумма", "СУММА"} << "сумма"
            << "итог" << true << false << 0 << QStringList{"Сумма итог", "СУММА"} << 1 << 0;
        QTest::newRow("whole words only")
            << QStringList{"int a = aa + a_1 + a;"} << "a"
            << "b" << true << true << 0 << QStringList{"int b = aa + a_1 + b;"} << 2 << 0;
        QTest::newRow("nothing to replace") << three << "java"
                                            << "x" << false << false << 3 << three << 0 << 3;
    }
    void replaceAll() {
        QFETCH(QStringList, lines);
        QFETCH(QString, needle);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, caret);
        QFETCH(QStringList, replaced);
        QFETCH(int, count);
        QFETCH(int, caretAfter);
        JavaEditor editor;
        EditorLines(editor).set(lines);
        editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        const int lastLine = int(lines.size()) - 1;
        editor.bookmarks().toggle(1, 3);
        editor.bookmarks().toggle(lastLine, 4);
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, caret);
        const auto bookmarkLine = [&editor](int number) {
            return int(editor.SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, 0,
                                            long(markers::mask(markers::FirstBookmark + number))));
        };

        QCOMPARE(editor.findReplace().replaceAll(needle, replacement, {matchCase, wholeWord, true}),
                 count);
        QCOMPARE(EditorLines(editor).list(), replaced);
        QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)), caretAfter);
        QCOMPARE(bookmarkLine(3), 1);
        QCOMPARE(bookmarkLine(4), lastLine);
        if (count == 0)
            return;
        editor.undo();
        QCOMPARE(EditorLines(editor).list(), lines);
        QCOMPARE(bookmarkLine(3), 1);
        QCOMPARE(bookmarkLine(4), lastLine);
        QVERIFY(!editor.isUndoAvailable());
        editor.redo();
        QCOMPARE(EditorLines(editor).list(), replaced);
        QCOMPARE(bookmarkLine(3), 1);
        QCOMPARE(bookmarkLine(4), lastLine);
    }

    // Guards grouped undo/redo and the clipboard operations.
    void undoAndClipboard() {
        JavaEditor editor;
        editor.show();
        QTest::keyClicks(&editor, "hello");
        editor.undo();
        QCOMPARE(EditorLines(editor).count(), 0);
        editor.redo();
        QCOMPARE(EditorLines(editor).list(), QStringList{"hello"});

        QApplication::clipboard()->setText("clip");
        copySelection(editor); // nothing selected: clipboard unchanged
        QCOMPARE(QApplication::clipboard()->text(), QString("clip"));
        cutSelection(editor);
        QCOMPARE(EditorLines(editor).list(), QStringList{"hello"});
        editor.setSelection(0, 0, 0, 4);
        cutSelection(editor);
        QCOMPARE(QApplication::clipboard()->text(), QString("hell"));
        QCOMPARE(EditorLines(editor).list(), QStringList{"o"});
        editor.selectAll();
        pasteClipboard(editor);
        QCOMPARE(EditorLines(editor).list(), QStringList{"hell"});
        editor.selectAll();
        deleteSelection(editor);
        QCOMPARE(EditorLines(editor).count(), 0);
    }

    // Guards the tip over a marked problem against faint text: its text and its paper, as
    // drawn, differ by at least 4.5:1 (QsciScintilla's own grey on white was 3.9:1).
    void problemTipContrast() {
        JavaEditor editor;
        editor.resize(600, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        EditorLines(editor).set({"int x = ;"});
        editor.problemMarks().setProblems({{true, 8, 9, "Ожидалось выражение", -1}});
        // The mouse rests on the mark.
        emit editor.SCN_DWELLSTART(8, 0, 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        QVERIFY(tip);
        QVERIFY(QTest::qWaitForWindowExposed(tip));
        // Inside the tip's frame. The paper is the commonest colour; the text's own colour is
        // the one farthest from it (the edges of the letters are blends of the two).
        const QImage image = tip->grab().toImage().copy(tip->rect().adjusted(2, 2, -2, -2));
        QHash<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y) & 0xFFFFFF];
        QRgb paper = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(paper))
                paper = it.key();
        double highest = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            highest = qMax(highest, contrast(it.key(), paper));
        QVERIFY2(counts.size() > 2, "the tip shows no text");
        QVERIFY2(highest >= 4.5, qPrintable(QString::number(highest)));
    }

    // Guards the tip over a long explanation: it showed as one line across the screen; now it
    // breaks into lines no wider than about 80 characters, the whole text kept.
    void longProblemTipWraps() {
        JavaEditor editor;
        editor.resize(600, 300);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        EditorLines(editor).set({"int x = ;"});
        const QString text = QStringLiteral("После знака «=» компилятор ждал выражение: число, "
                                            "имя переменной или вызов метода. Допишите, что "
                                            "должно получиться, например int x = 5;");
        editor.problemMarks().setProblems({{true, 8, 9, text, -1}});
        emit editor.SCN_DWELLSTART(8, 0, 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(text.toHtmlEscaped()), qPrintable(QToolTip::text()));
        const QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        QVERIFY(tip);
        const QFontMetrics metrics(tip->font());
        const int x = metrics.horizontalAdvance(u'x');
        QVERIFY(metrics.horizontalAdvance(text) > 100 * x); // longer than one readable line
        QVERIFY2(tip->width() <= 90 * x, qPrintable(QString::number(tip->width())));
        QVERIFY2(tip->height() >= 2 * metrics.lineSpacing(),
                 qPrintable(QString::number(tip->height())));
        emit editor.SCN_DWELLEND(8, 0, 0);
        QTRY_VERIFY(!QToolTip::isVisible());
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
        editor.completion().setWords({"charAt(", "chars()", "Character", "compareTo("});
        QTest::keyClicks(&editor, "s.charA");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(EditorLines(editor).list(), QStringList{"s.charAt("});
        EditorLines(editor).clear();
        QTest::keyClicks(&editor, "x.Char");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(EditorLines(editor).list(), QStringList{"x.Character"});
        EditorLines(editor).clear();
        QTest::keyClicks(&editor, "x.CHAR");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(EditorLines(editor).list(), QStringList{"x.CHAR"});
        QVERIFY(!editor.isListActive());
        QTest::keyClicks(&editor, "(c");
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor.isListActive());
        // Typing narrows the list; nothing is inserted twice.
        QTest::keyClicks(&editor, "om");
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(EditorLines(editor).list(), QStringList{"x.CHAR(compareTo("});
    }

    // Guards the word completed: back to the last blank, bracket or mark no entry holds, so
    // dotted entries complete whole and are not inserted after their own start; when no entry
    // starts with that word, the part after a dot in it ("s.nextL" completes "nextLine()").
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
        const QStringList startWords = {
            "Integer.parseInt(", "Math.abs(", "equals(",   "length",
            "length()",          "next()",    "nextInt()", "nextLine()"};
        QTest::newRow("member after a variable's dot")
            << startWords << "String t = s.nextL" << false << "String t = s.nextLine()";
        QTest::newRow("single member after a dot") << startWords << "s.equ" << false << "s.equals(";
        QTest::newRow("members after a dot in a popup")
            << startWords << "in.next" << true << "in.next()";
        QTest::newRow("length after a dot") << startWords << "args.len" << true << "args.length";
        QTest::newRow("dotted entry beside members")
            << startWords << "x = Integer.p" << false << "x = Integer.parseInt(";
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
        editor.completion().setWords(words);
        // Key by key, as typed; keyClicks takes Latin-1 only.
        for (const QChar ch : typed)
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QCOMPARE(EditorLines(editor).list(), QStringList{typed});
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor.isListActive(), chooseFirst);
        if (chooseFirst) {
            QTest::keyClick(&editor, Qt::Key_Down);
            QTest::keyClick(&editor, Qt::Key_Return);
        }
        QCOMPARE(EditorLines(editor).list(), QStringList{expected});
        QVERIFY(!editor.isListActive());
    }

    // Guards the popup's shape: 262 pixels wide, 20 whole rows high with no horizontal scroll
    // bar over the last one even for an entry wider than the popup, nothing chosen when it
    // opens (so Return alone only closes it), and a grip in its corner that resizes it.
    void completionPopup() {
        JavaEditor editor;
        editor.resize(700, 500);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QStringList words;
        for (int i = 0; i < 30; ++i)
            words << QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0'));
        words << "public static void main(String[] args)";
        editor.completion().setWords(words);
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QListWidget* list = editor.completion().list();
        QVERIFY(list);
        QCOMPARE(list->count(), 31);
        QCOMPARE(list->width(), CompletionPopup::Width);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->viewport()->height(), CompletionPopup::Rows * list->sizeHintForRow(0));
        QVERIFY(list->viewport()->rect().contains(
            list->visualItemRect(list->item(CompletionPopup::Rows - 1))));
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(list->selectedItems().isEmpty());

        auto* grip = list->findChild<QWidget*>(QStringLiteral("completionGrip"));
        QVERIFY(grip);
        QTRY_VERIFY(grip->isVisible());
        const int frame = list->frameWidth();
        QCOMPARE(grip->mapTo(list, grip->rect().bottomRight()),
                 list->rect().bottomRight() - QPoint(frame, frame));
        const QSize before = list->size();
        const QPoint corner = grip->rect().center();
        QTest::mousePress(grip, Qt::LeftButton, {}, corner);
        QTest::mouseMove(grip, corner + QPoint(60, 40));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, corner + QPoint(60, 40));
        QTRY_COMPARE(list->size(), before + QSize(60, 40));

        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(!editor.isListActive());
        QCOMPARE(EditorLines(editor).list(), QStringList{});
        // The next opening is 262 pixels wide again.
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(editor.completion().list());
        QCOMPARE(editor.completion().list()->width(), CompletionPopup::Width);
    }
};

QTEST_MAIN(JavaEditorTest)
#include "java_editor_test.moc"

#include "editor/completion_popup.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/x11_windows.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

// Completion in the IDE, typed as a pupil types, under a real X server: the pointer finds the
// widgets where they are laid out, so a changed toolbar cannot make the clicks miss.
class CompletionX11Test : public QObject {
    Q_OBJECT
    std::unique_ptr<IdeSession> m_session;

    // One IDE on the default list for the tests that only type, its editor focused and emptied
    // by keys: a click on the spot the pointer rests on would wait for a move that never comes.
    JavaEditor& emptiedEditor() {
        if (!m_session) {
            m_session = std::make_unique<IdeSession>(QStringLiteral(VESK_STAGE_DIR));
            MainWindow& window = m_session->window();
            window.resize(1000, 700);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                qFatal("the IDE's window was never shown");
            clickWidget(&m_session->editor());
        }
        pressKeys({"ctrl+a", "Delete"});
        return m_session->editor();
    }

private slots:
    void cleanupTestCase() { m_session.reset(); }
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    }

    // Guards the class box switching the list and Ctrl+Space inserting a single match at once.
    void stringListCompletesCharAt() {
        // The staged folder holds the word lists the class box switches to.
        IdeSession s(QStringLiteral(VESK_STAGE_DIR));
        MainWindow& window = s.window();
        auto* classBox = childNamed<QComboBox>(&window, "classBox");
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        clickWidget(classBox);
        xdotool({"key", "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--delay", "30", "String"});
        xdotool({"key", "Return"});
        QTRY_COMPARE(classBox->currentText(), QString("String"));

        clickWidget(&s.editor());
        xdotool({"type", "--delay", "30", "s.char"});
        xdotool({"key", "--clearmodifiers", "ctrl+space"});
        QTRY_COMPARE(EditorLines(s.editor()).list(), QStringList{"s.charAt("});
        QCOMPARE(s.dialogs().messages, QStringList{});
    }

    // Guards the default list's dotted entries as typed: "Integer.p" completes at once, and
    // "y = Math." opens the 262-pixel popup with nothing chosen, whose grip the pointer drags
    // wider, and whose first entry gives "y = Math.abs(" (not "y = Math.Math.abs(").
    void dottedWordsOnTheDefaultList() {
        IdeSession s(QStringLiteral(VESK_STAGE_DIR));
        MainWindow& window = s.window();
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        JavaEditor& editor = s.editor();
        clickWidget(&editor);
        xdotool({"type", "--delay", "30", "x = Integer.p"});
        xdotool({"key", "--clearmodifiers", "ctrl+space"});
        QTRY_COMPARE(EditorLines(editor).list(), QStringList{"x = Integer.parseInt("});

        xdotool({"key", "Return"});
        xdotool({"type", "--delay", "30", "y = Math."});
        xdotool({"key", "--clearmodifiers", "ctrl+space"});
        QTRY_VERIFY(editor.completion().list() && editor.completion().list()->isVisible());
        QListWidget* list = editor.completion().list();
        QCOMPARE(list->width(), CompletionPopup::Width);
        QCOMPARE(list->currentRow(), -1);
        auto* grip = list->findChild<QWidget*>(QStringLiteral("completionGrip"));
        QVERIFY(grip);
        QTRY_VERIFY(grip->isVisible());
        const QSize before = list->size();
        const QPoint from = grip->mapToGlobal(grip->rect().center());
        xdotool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
        xdotool({"mousedown", "1"});
        xdotool({"mousemove", "--sync", QString::number(from.x() + 60),
                 QString::number(from.y() + 40)});
        xdotool({"mouseup", "1"});
        QTRY_COMPARE(list->size(), before + QSize(60, 40));

        xdotool({"key", "Down", "Return"});
        QTRY_COMPARE(EditorLines(editor).list(),
                     (QStringList{"x = Integer.parseInt(", "y = Math.abs("}));
        QCOMPARE(s.dialogs().messages, QStringList{});
    }

    // Guards completion after a variable's dot on the default list, which also holds dotted
    // entries: "s.nextL" once did nothing because the dot counted as part of the word.
    void membersAfterADot_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keysInPopup"); // none: a single match goes in at once
        QTest::addColumn<QString>("expected");
        QTest::newRow("s.nextL") << "s.nextL" << QStringList{} << "s.nextLine()";
        QTest::newRow("s.equ") << "s.equ" << QStringList{} << "s.equals(";
        QTest::newRow("in.next") << "in.next" << QStringList{"Down", "Down", "Return"}
                                 << "in.nextDouble()";
        QTest::newRow("args.len") << "args.len" << QStringList{"Down", "Return"} << "args.length";
        QTest::newRow("Integer.p") << "x = Integer.p" << QStringList{} << "x = Integer.parseInt(";
    }
    void membersAfterADot() {
        QFETCH(QString, typed);
        QFETCH(QStringList, keysInPopup);
        QFETCH(QString, expected);
        JavaEditor& editor = emptiedEditor();
        typeText(typed);
        QTRY_COMPARE(EditorLines(editor).list(), QStringList{typed});
        pressKeys({"ctrl+space"});
        if (!keysInPopup.isEmpty()) {
            QTRY_VERIFY(editor.completion().list());
            pressKeys(keysInPopup);
        }
        QTRY_COMPARE(EditorLines(editor).list(), QStringList{expected});
        QVERIFY(!editor.isListActive());
        QCOMPARE(m_session->dialogs().messages, QStringList{});
    }

    // Guards the popup over the whole default list, whose longest entries are wider than the
    // popup: 20 whole rows, no horizontal scroll bar hiding the last, the grip in the corner.
    void wholeDefaultListShowsTwentyRows() {
        JavaEditor& editor = emptiedEditor();
        QTRY_COMPARE(EditorLines(editor).count(), 0);
        pressKeys({"ctrl+space"});
        QTRY_VERIFY(editor.completion().list() && editor.completion().list()->isVisible());
        QListWidget* list = editor.completion().list();
        QVERIFY(list->count() > CompletionPopup::Rows);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->viewport()->height(), CompletionPopup::Rows * list->sizeHintForRow(0));
        QVERIFY(list->viewport()->rect().contains(
            list->visualItemRect(list->item(CompletionPopup::Rows - 1))));
        auto* grip = list->findChild<QWidget*>(QStringLiteral("completionGrip"));
        QVERIFY(grip);
        QTRY_VERIFY(grip->isVisible());
        const int frame = list->frameWidth();
        QCOMPARE(grip->mapTo(list, grip->rect().bottomRight()),
                 list->rect().bottomRight() - QPoint(frame, frame));
        pressKeys({"Escape"});
        QTRY_VERIFY(!editor.isListActive());
        QCOMPARE(m_session->dialogs().messages, QStringList{});
    }
};

QTEST_MAIN(CompletionX11Test)
#include "completion_x11_test.moc"

#include "editor/completion_popup.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/x11_windows.h"

#include <QComboBox>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>

// Completion in the IDE, typed as a pupil types, under a real X server: the pointer finds the
// widgets where they are laid out, so a changed toolbar cannot make the clicks miss.
class CompletionX11Test : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(CompletionX11Test)
#include "completion_x11_test.moc"

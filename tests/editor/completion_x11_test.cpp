#include "support/ide_session.h"
#include "support/x11_windows.h"

#include <QComboBox>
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
        QTRY_COMPARE(s.editor().lineList(), QStringList{"s.charAt("});
        QCOMPARE(s.dialogs().messages, QStringList{});
    }
};

QTEST_MAIN(CompletionX11Test)
#include "completion_x11_test.moc"

// The editor as a pupil uses it under a real X server: folding, the keys everybody knows and the
// change bar as it is drawn on the screen.
#include "editor/bookmarks.h"
#include "editor/change_bar.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kSum = "public class Sum {\n"
                        "    public static void main(String[] args) {\n"
                        "        int a = 1;\n"
                        "    }\n"
                        "}\n";

long sci(JavaEditor& editor, unsigned int message, unsigned long w = 0, long l = 0) {
    return editor.SendScintilla(message, w, l);
}

// Where a margin of the editor starts, in the editor's own pixels.
int marginStart(JavaEditor& editor, int margin) {
    int x = 0;
    for (int i = 0; i < margin; ++i)
        x += int(sci(editor, QsciScintillaBase::SCI_GETMARGINWIDTHN, i));
    return x;
}

// The middle of a line's row in the editor's viewport.
int lineMiddle(JavaEditor& editor, int line) {
    const long pos = sci(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    return int(sci(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos) +
               sci(editor, QsciScintillaBase::SCI_TEXTHEIGHT, line) / 2);
}

// A row of pixels of the real screen, as a screenshot shows it, across the editor's gutter.
QImage screenRow(JavaEditor& editor, int y) {
    QWidget* view = editor.viewport();
    const QPoint origin = view->mapToGlobal(QPoint(0, y));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), marginStart(editor, 5), 1)
        .toImage();
}

// The change bar's colours: unsaved, saved.
const QColor kYellow(252, 233, 0);
const QColor kGreen(0x00, 0xA0, 0x00);

// The 4 columns of the change bar in a screen row.
QList<int> changeBarColumns(JavaEditor& editor) {
    const int start = marginStart(editor, 2);
    return {start, start + 1, start + 2, start + 3};
}

// The columns of a screen row that show exactly this colour.
QList<int> columnsOf(const QImage& row, QColor colour) {
    QList<int> columns;
    for (int x = 0; x < row.width(); ++x)
        if (QColor(row.pixel(x, 0)) == colour)
            columns << x;
    return columns;
}

} // namespace

class EditorKeysX11Test : public QObject {
    Q_OBJECT
    QTemporaryDir m_ide;
    QTemporaryDir m_work;
    std::unique_ptr<IdeSession> m_session;
    QString m_file;

    JavaEditor& editor() { return m_session->editor(); }

    // The IDE with Sum.java open, shown, the editor focused by a click.
    void start() {
        m_file = m_work.filePath("Sum.java");
        writeBytes(m_file, kSum);
        m_session = std::make_unique<IdeSession>(m_ide.path(), QStringList{m_file});
        MainWindow& window = m_session->window();
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickWidget(editor().viewport());
        QTRY_VERIFY(editor().hasFocus());
        pressKeys({"ctrl+Home"});
        QTRY_COMPARE(EditorLines(editor()).caretLine(), 1);
    }

    // Types a marker at the caret and waits until the editor has it: every key sent before has
    // been handled by then.
    void settleWith(const QString& marker) {
        typeText(marker);
        QTRY_VERIFY(QString::fromUtf8(textBytes(editor())).contains(marker));
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    }
    void cleanup() { m_session.reset(); }

    // Guards against the abort in Scintilla's margin drawing after clearing a folded class
    // block: the hidden lines stayed hidden, the caret went where nobody sees it.
    void foldedBlockSurvivesClearing() {
        start();
        JavaEditor& e = editor();
        const int foldX =
            marginStart(e, 4) + int(sci(e, QsciScintillaBase::SCI_GETMARGINWIDTHN, 4)) / 2;
        clickWidgetAt(e.viewport(), QPoint(foldX, lineMiddle(e, 0)));
        QTRY_VERIFY(!sci(e, QsciScintillaBase::SCI_GETLINEVISIBLE, 1));

        pressKeys({"ctrl+a", "Delete"});
        typeText("x");
        pressKeys({"Return", "Up", "Down"});
        QTRY_COMPARE(documentBytes(e), QByteArray("x\n"));
        // Draws the margin now, where the abort happened.
        e.viewport()->repaint();
        QCOMPARE(EditorLines(e).caretLine(), 2);
        for (int line = 0; line < e.lines(); ++line)
            QVERIFY(sci(e, QsciScintillaBase::SCI_GETLINEVISIBLE, line));

        // The caret goes where the keys send it: past the end of the line, not to its start.
        pressKeys({"ctrl+a", "Delete"});
        typeText("ab");
        pressKeys({"End", "Right", "Right", "Right"});
        typeText("X");
        QTRY_COMPARE(EditorLines(e).list(), QStringList{"ab   X"});
        e.viewport()->repaint();
    }

    // Guards against Ctrl and Alt keys typing their character: Ctrl+Shift+digit sets a
    // bookmark, Ctrl+= and Ctrl++ enlarge the font; none of them may change the text.
    void keysWithCtrlOrAltTypeNothing() {
        start();
        JavaEditor& e = editor();
        pressKeys({"ctrl+Home", "Down"});
        const int size = e.fontSize();
        for (int digit = 0; digit <= 9; ++digit)
            pressKeys({QStringLiteral("ctrl+shift+%1").arg(digit)});
        pressKeys({"ctrl+equal", "ctrl+plus", "alt+x", "alt+1", "ctrl+shift+semicolon"});
        settleWith("Z");
        QCOMPARE(textBytes(e), QByteArray(kSum).insert(kSum.indexOf('\n') + 1, "Z"));
        // Every bookmark sits on the caret's line; Ctrl+digit jumps there.
        for (int digit = 1; digit <= 9; ++digit)
            QCOMPARE(e.markerFindNext(0, 1 << digit), 1);
        QCOMPARE(e.markerFindNext(0, 1), 1);
        QCOMPARE(e.fontSize(), size + 2);
        pressKeys({"ctrl+End", "ctrl+3"});
        QTRY_COMPARE(EditorLines(e).caretLine(), 2);
    }

    // Guards Ctrl+0 against the font-size entry taking it: like Ctrl+1 to Ctrl+9 it jumps to its
    // bookmark, which a click in the gutter sets first, and the font keeps its size.
    void bookmarkZero_data() {
        QTest::addColumn<QString>("setBy");
        QTest::newRow("click in the gutter") << "click";
        QTest::newRow("ctrl+shift+0") << "ctrl+shift+0";
    }
    void bookmarkZero() {
        QFETCH(QString, setBy);
        start();
        JavaEditor& e = editor();
        const int size = e.fontSize();
        if (setBy == "click") {
            clickWidgetAt(e.viewport(), QPoint(marginStart(e, 0) + 12, lineMiddle(e, 2)));
        } else {
            pressKeys({"Down", "Down"});
            pressKeys({setBy});
        }
        QTRY_COMPARE(e.bookmarks().lineOf(0), 2);
        pressKeys({"ctrl+End", "ctrl+0"});
        settleWith("Z");
        QCOMPARE(EditorLines(e).caretLine(), 3);
        QCOMPARE(e.fontSize(), size);
        QVERIFY(e.hasFirstFontSize());
        QCOMPARE(EditorLines(e).at(2), QString("Z        int a = 1;"));
    }

    // Guards the zoom keys: the main keyboard's = / + enlarge, - shrinks; the keypad keeps the
    // menu's own pair (minus enlarges, plus shrinks) and its "/" resets, also in the editor.
    void zoomKeys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("change");
        QTest::newRow("ctrl+equal") << QStringList{"ctrl+equal"} << 1;
        QTest::newRow("ctrl+plus") << QStringList{"ctrl+plus"} << 1;
        QTest::newRow("ctrl+minus") << QStringList{"ctrl+minus"} << -1;
        QTest::newRow("ctrl+keypad minus") << QStringList{"ctrl+KP_Subtract"} << 1;
        QTest::newRow("ctrl+keypad plus") << QStringList{"ctrl+KP_Add"} << -1;
        QTest::newRow("reset after two steps")
            << QStringList{"ctrl+equal", "ctrl+equal", "ctrl+KP_Divide"} << 0;
    }
    void zoomKeys() {
        QFETCH(QStringList, keys);
        QFETCH(int, change);
        start();
        const int size = editor().fontSize();
        pressKeys(keys);
        settleWith("Z");
        QCOMPARE(editor().fontSize(), size + change);
        QVERIFY(editor().hasFirstFontSize() == (change == 0));
        QCOMPARE(QString::fromUtf8(textBytes(editor())).remove("Z").toUtf8(), kSum);
    }

    // Guards the change bar as drawn: 4 pixels of RGB(252, 233, 0) between the line numbers and
    // the separator on a line typed on, green once saved; untouched lines show neither.
    void changeBarPixels() {
        start();
        JavaEditor& e = editor();
        const QList<int> bar = changeBarColumns(e);
        pressKeys({"ctrl+Home"});
        settleWith("int q; ");
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), bar);
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kYellow), QList<int>{});

        pressKeys({"ctrl+s"});
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kGreen), bar);
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), QList<int>{});
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kGreen), QList<int>{});
        QCOMPARE(readBytes(m_file), "int q; " + kSum);

        // A saved line typed on again turns yellow again.
        settleWith("w");
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), bar);
    }

    // Guards the change bar against Ctrl+Z: undoing back to the saved text takes the yellow
    // away with the caption's "*", a Ctrl+S that changed nothing turns nothing green, and
    // undoing back to a save shows that save's green again.
    void changeBarFollowsUndo() {
        start();
        JavaEditor& e = editor();
        const QList<int> bar = changeBarColumns(e);
        const auto modifiedInCaption = [this] {
            return m_session->window().windowTitle().endsWith(QStringLiteral(" *"));
        };
        settleWith("q");
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), bar);
        QVERIFY(modifiedInCaption());

        pressKeys({"ctrl+z"});
        QTRY_COMPARE(documentBytes(e), kSum);
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), QList<int>{});
        QCOMPARE(e.changeBar().unsavedLines(), QList<int>{});
        QVERIFY(!modifiedInCaption());

        // Ctrl+S on the file's own text; the keys after it show it has been handled.
        pressKeys({"ctrl+s", "Down", "Down"});
        settleWith("v");
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kYellow), bar);
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kGreen), QList<int>{});
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kYellow), QList<int>{});
        pressKeys({"ctrl+z"});
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kYellow), QList<int>{});
        QCOMPARE(e.changeBar().savedLines(), QList<int>{});
        QVERIFY(!modifiedInCaption());

        pressKeys({"ctrl+Home"});
        settleWith("w");
        pressKeys({"ctrl+s"});
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kGreen), bar);
        pressKeys({"Down", "Down"});
        settleWith("v");
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kYellow), bar);
        pressKeys({"ctrl+z"});
        QTRY_COMPARE(columnsOf(screenRow(e, lineMiddle(e, 2)), kYellow), QList<int>{});
        QCOMPARE(columnsOf(screenRow(e, lineMiddle(e, 0)), kGreen), bar);
        QCOMPARE(e.changeBar().unsavedLines(), QList<int>{});
        QVERIFY(!modifiedInCaption());
        QCOMPARE(readBytes(m_file), "w" + kSum);
    }
};

QTEST_MAIN(EditorKeysX11Test)
#include "editor_keys_x11_test.moc"

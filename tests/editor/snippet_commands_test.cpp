#include "core/line_file.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/snippet_texts.h"
#include "support/golden_files.h"
#include "support/ide_session.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The texts the snippet and template commands put into the editor, byte for byte, as a pupil
// gets them through the menu. The expected documents are golden files under
// tests/data/editor/, one per command, named after the command's action; each holds the editor's
// whole text after the command ran on the lines "first" and "second".

Q_DECLARE_METATYPE(Command)

namespace {
QString goldenOf(Command command) {
    return QStringLiteral("editor/") + QLatin1String(commandEntry(command).name) +
           QStringLiteral(".txt");
}
} // namespace

class SnippetCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandText_data();
    void commandText();
    void templateReplacesAModifiedDocument();
    void inputOutputTemplateShowsThePanel();
    void keepConsoleOpenKeepsTheCaret();
    void insertionLeavesTheCaret();
    void arrayBelowTheEmptyLineAfterTheLastBreak();

private:
    JavaEditor& editor() { return m_session->editor(); }

    QTemporaryDir m_ideDir;
    std::unique_ptr<IdeSession> m_session;
};

void SnippetCommandsTest::init() {
    QVERIFY(m_ideDir.isValid());
    m_session = std::make_unique<IdeSession>(m_ideDir.path());
    m_session->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_session->window()));
}

void SnippetCommandsTest::cleanup() {
    m_session.reset();
}

void SnippetCommandsTest::commandText_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("caretLine");

    // The caret stands on "first", so that each placement rule gives another document. The
    // imports go after the first line wherever the caret is: they are tried with the caret on
    // "second", where a rule that looked at the caret would put them elsewhere.
    const struct {
        const char* name;
        Command command;
        int caretLine;
    } rows[] = {
        {"comment", Command::InsertMultilineComment, 1},
        {"import Scanner", Command::InsertImportScanner, 2},
        {"import ArrayList", Command::InsertImportArrayList, 2},
        {"class", Command::InsertClass, 1},
        {"main", Command::InsertMain, 1},
        {"Scanner", Command::InsertScanner, 1},
        {"println", Command::InsertPrintln, 1},
        {"if", Command::InsertIf, 1},
        {"if/else", Command::InsertIfElse, 1},
        {"if/elseif", Command::InsertIfElseIf, 1},
        {"switch", Command::InsertSwitch, 1},
        {"for", Command::InsertFor, 1},
        {"while", Command::InsertWhile, 1},
        {"do...while", Command::InsertDoWhile, 1},
        {"array", Command::InsertArray, 1},
        {"array with values", Command::InsertArrayWithValues, 1},
        {"three-dimensional array", Command::InsertArray3d, 1},
        {"ArrayList", Command::InsertArrayList, 1},
        {"StringBuffer", Command::InsertStringBuffer, 1},
        {"sum program", Command::InsertSumProgram, 1},
        {"console template", Command::NewConsoleProgram, 1},
        {"window template", Command::NewWindowProgram, 1},
        {"FX template", Command::NewFxProgram, 1},
        {"input/output template", Command::NewInputOutputProgram, 1},
        {"applet template", Command::NewAppletProgram, 1},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.command << row.caretLine;
}

// Guards every command's text (blanks, tabs, trailing blanks) and its place, through the menu
// action and the editor.
void SnippetCommandsTest::commandText() {
    QFETCH(Command, command);
    QFETCH(int, caretLine);

    EditorLines(editor()).set({"first", "second"});
    // As saved: a template then replaces it without a question.
    editor().setModified(false);
    EditorLines(editor()).setCaretLine(caretLine);
    m_session->trigger(command);

    VESK_COMPARE_GOLDEN(textBytes(editor()), goldenOf(command));
    QCOMPARE(m_session->dialogs().messages, QStringList());
}

// Guards a template over unsaved work: asked first, "Не сохранять" replaces the text without
// appending or writing it, and the new program belongs to no file (the caption says so).
void SnippetCommandsTest::templateReplacesAModifiedDocument() {
    const QString pupilFile = m_ideDir.filePath(QStringLiteral("Pupil.java"));
    m_session->ide.document().setFilePath(pupilFile);
    EditorLines(editor()).set({"class Pupil {", "  // unsaved work", "}"});
    editor().setModified(true);
    m_session->dialogs().askAnswers = {1};
    m_session->trigger(Command::NewConsoleProgram);
    QCOMPARE(m_session->dialogs().questions.size(), 1);
    VESK_COMPARE_GOLDEN(textBytes(editor()), goldenOf(Command::NewConsoleProgram));
    QCOMPARE(m_session->ide.document().filePath(), QString());
    QCOMPARE(m_session->window().windowTitle(), QStringLiteral("Vesk-mini *"));
    QVERIFY(!QFile::exists(pupilFile));
    QVERIFY(m_session->dialogs().messages.isEmpty());
    QVERIFY(m_session->dialogs().shownDialogs.isEmpty());
}

// Guards that the input/output template shows its panel and check mark, also when already so.
void SnippetCommandsTest::inputOutputTemplateShowsThePanel() {
    MainWindow& window = m_session->window();
    QWidget* panel = childNamed<QWidget>(&window, "ioPanel");
    QAction* viewEntry = window.action(Command::ShowIoPanel);
    auto* input = childNamed<QPlainTextEdit>(&window, "inputText");
    QVERIFY(!panel->isVisible());
    QVERIFY(!viewEntry->isChecked());
    input->setPlainText(QStringLiteral("unsaved input"));
    m_session->trigger(Command::NewInputOutputProgram);
    QVERIFY(panel->isVisible());
    QVERIFY(viewEntry->isChecked());
    // Shown without reloading the texts.
    QCOMPARE(input->toPlainText(), QStringLiteral("unsaved input"));
    m_session->trigger(Command::NewInputOutputProgram);
    QVERIFY(panel->isVisible());
    QVERIFY(viewEntry->isChecked());
}

// Guards the wait lines landing under the caret's line, and the caret staying where it was.
void SnippetCommandsTest::keepConsoleOpenKeepsTheCaret() {
    EditorLines(editor()).set({"L1", "L2", "L3", "L4", "L5"});
    EditorLines(editor()).setCaretLine(3);
    m_session->trigger(Command::KeepConsoleOpen);
    VESK_COMPARE_GOLDEN(textBytes(editor()), goldenOf(Command::KeepConsoleOpen));
    QCOMPARE(EditorLines(editor()).caretLine(), 3);
}

// Guards that a snippet neither moves the caret nor selects text.
void SnippetCommandsTest::insertionLeavesTheCaret() {
    EditorLines(editor()).set({"L1", "L2", "L3"});
    editor().setCursorPosition(1, 1);
    m_session->trigger(Command::InsertImportScanner);
    m_session->trigger(Command::InsertFor);
    int line = -1, index = -1;
    editor().getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    QCOMPARE(index, 1);
    QVERIFY(!editor().hasSelectedText());
    // Both went in (each insertion also appends an empty line), so the caret had cause to move.
    QCOMPARE(EditorLines(editor()).count(), int(3 + snippet(SnippetId::ImportScanner).lines.size() +
                                                snippet(SnippetId::For).lines.size() + 2));
}

// Guards the caret on the empty line the editor shows after a final line break: the array
// snippet keeps one empty line between that line and itself, as below an empty last line.
void SnippetCommandsTest::arrayBelowTheEmptyLineAfterTheLastBreak() {
    setTextBytes(editor(), "first\nsecond\n");
    editor().setCursorPosition(2, 0);
    QCOMPARE(EditorLines(editor()).caretLine(), 3);
    m_session->trigger(Command::InsertArray);
    QCOMPARE(textBytes(editor()),
             "first\nsecond\n\n\n" + joinLines(snippet(SnippetId::Array).lines));
    QCOMPARE(EditorLines(editor()).caretLine(), 3);
}

QTEST_MAIN(SnippetCommandsTest)
#include "snippet_commands_test.moc"

#include "editor/editor_lines.h"
#include "editor/markers.h"
#include "support/ide_session.h"
#include "templates/example_texts.h"
#include "templates/templates_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList shownTitles(const QListWidget* list) {
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

// The templates window's controls, found by their names.
struct Shown {
    explicit Shown(QDialog* w)
        : window(static_cast<TemplatesWindow*>(w)),
          filterField(childNamed<QLineEdit>(w, "filterField")),
          useButton(childNamed<QPushButton>(w, "useButton")),
          copyButton(childNamed<QPushButton>(w, "copyButton")),
          exampleList(childNamed<QListWidget>(w, "exampleList")),
          preview(childNamed<JavaEditor>(w, "preview")) {}
    TemplatesWindow* window;
    QLineEdit* filterField;
    QPushButton* useButton;
    QPushButton* copyButton;
    QListWidget* exampleList;
    JavaEditor* preview;
};

// The lines the preview shows, one per line number; Scintilla's own text, so that a line more
// or less than the example shows here.
QStringList previewLines(JavaEditor* preview) {
    QStringList lines;
    for (int line = 0; line < preview->lines(); ++line)
        lines << preview->text(line).remove(u'\n');
    return lines;
}

// Clicks the entry with this title the way the mouse does.
void clickTitle(const Shown& shown, const QString& title) {
    const QList<QListWidgetItem*> found = shown.exampleList->findItems(title, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(title));
    const QPoint at = shown.exampleList->visualItemRect(found.front()).center();
    QTest::mouseClick(shown.exampleList->viewport(), Qt::LeftButton, {}, at);
}

// Replaces the filter text as typed: select all, then the new text (or a deletion).
void typeFilter(const Shown& shown, const QString& text) {
    QTest::keyClick(shown.filterField, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(shown.filterField, Qt::Key_Backspace);
    else
        QTest::keyClicks(shown.filterField, text);
}

} // namespace

class TemplatesWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_ideDir;
    std::unique_ptr<IdeSession> m_session;

    Shown window() { return Shown(&m_session->ide.templatesWindow()); }
    JavaEditor* mainEditor() { return &m_session->editor(); }

    // Opens the window from the main window's command and runs `act` while it is open.
    void openAnd(const std::function<void(const Shown&)>& act) {
        ScriptedDialogs& dialogs = m_session->dialogs();
        const qsizetype before = dialogs.shownWindows.size();
        dialogs.whileModal = [act](QDialog* shown) { act(Shown(shown)); };
        m_session->trigger(Command::ShowTemplates);
        dialogs.whileModal = nullptr;
        QCOMPARE(dialogs.shownWindows.size(), before + 1);
        QCOMPARE(dialogs.shownWindows.back(),
                 static_cast<QDialog*>(&m_session->ide.templatesWindow()));
    }

private slots:
    void init() { m_session = std::make_unique<IdeSession>(m_ideDir.path()); }
    void cleanup() { m_session.reset(); }

    // Guards the window's start state and "Использовать" before any choice: the designed
    // preview's single empty line is what gets appended.
    void freshWindowAppendsOneEmptyLine() {
        const Shown fresh = window();
        QCOMPARE(fresh.window->windowTitle(), QString("Шаблоны проектов"));
        QCOMPARE(shownTitles(fresh.exampleList), exampleTitles());
        QVERIFY(fresh.preview->isReadOnly());
        QCOMPARE(previewLines(fresh.preview), QStringList{QString()});
        // The preview's text is drawn in a fixed-pitch font of 16 pixels.
        JavaEditor* preview = fresh.preview;
        const auto width = [preview](const char* text) {
            return preview->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0UL, text);
        };
        QCOMPARE(width("iiii"), width("WWWW"));
        const long points = preview->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL);
        QCOMPARE(qRound(points * preview->logicalDpiY() / 72.0), 16);
        EditorLines(*mainEditor()).set({"class A {", "}"});
        // As saved: "Использовать" asks nothing then.
        mainEditor()->setModified(false);
        openAnd([](const Shown& shown) {
            QCOMPARE(shown.useButton->text(), QString("Использовать"));
            QTest::mouseClick(shown.useButton, Qt::LeftButton);
            QVERIFY(!shown.window->isVisible());
        });
        QCOMPARE(EditorLines(*mainEditor()).list(), (QStringList{"class A {", "}", ""}));
    }

    // Guards filtering through the field: case counts, no selection after a change, the
    // preview kept, an empty filter showing all, a click with no selection clearing the
    // preview, and everything kept between openings.
    void filterAndPreview() {
        const QStringList titles = exampleTitles();
        openAnd([&](const Shown& shown) {
            clickTitle(shown, titles.at(2));
            QCOMPARE(previewLines(shown.preview), exampleTexts().at(2).lines);
            // The preview is read-only: typing leaves it as it is.
            QTest::keyClicks(shown.preview, "xy");
            QTest::keyClick(shown.preview, Qt::Key_Return);
            QCOMPARE(previewLines(shown.preview), exampleTexts().at(2).lines);

            typeFilter(shown, "Swing");
            QCOMPARE(shownTitles(shown.exampleList),
                     (QStringList{titles[0], titles[1], titles[4]}));
            typeFilter(shown, "swing");
            QCOMPARE(shownTitles(shown.exampleList), QStringList{titles[4]});
            QVERIFY(shown.exampleList->selectedItems().isEmpty());
            QCOMPARE(previewLines(shown.preview), exampleTexts().at(2).lines);
            shown.window->close();
        });
        openAnd([&](const Shown& shown) {
            QCOMPARE(shown.filterField->text(), QString("swing"));
            QCOMPARE(shownTitles(shown.exampleList), QStringList{titles[4]});
            QCOMPARE(previewLines(shown.preview), exampleTexts().at(2).lines);

            // A click beside the only entry selects nothing and leaves the preview empty.
            const QPoint below(5, shown.exampleList->viewport()->height() - 5);
            QTest::mouseClick(shown.exampleList->viewport(), Qt::LeftButton, {}, below);
            QVERIFY(shown.exampleList->selectedItems().isEmpty());
            QCOMPARE(previewLines(shown.preview), QStringList{QString()});

            typeFilter(shown, "Kotlin");
            QCOMPARE(shown.exampleList->count(), 0);
            typeFilter(shown, "");
            QCOMPARE(shownTitles(shown.exampleList), titles);

            clickTitle(shown, titles.at(3));
            QCOMPARE(previewLines(shown.preview), exampleTexts().at(3).lines);
        });
    }

    // Guards "Использовать": the example follows the main editor's text, once per use, and
    // neither the caret, the current file nor the caption changes.
    void useAppendsAfterTheMainText() {
        const QStringList before{"// мой код", "class A {", "}"};
        EditorLines(*mainEditor()).set(before);
        // As saved: the first use asks nothing; the second, over the unsaved example, goes on
        // without saving.
        mainEditor()->setModified(false);
        m_session->dialogs().askAnswers = {1};
        EditorLines(*mainEditor()).setCaretLine(2);
        m_session->ide.setCurrentFile(m_ideDir.filePath("A.java"));
        m_session->ide.setCaption(m_ideDir.filePath("A.java"));
        const QStringList benchmark = exampleTexts().at(2).lines;
        openAnd([&](const Shown& shown) {
            clickTitle(shown, exampleTitles().at(2));
            QTest::mouseClick(shown.useButton, Qt::LeftButton);
            QVERIFY(!shown.window->isVisible());
        });
        QCOMPARE(EditorLines(*mainEditor()).list(), before + benchmark);
        openAnd([](const Shown& shown) { QTest::mouseClick(shown.useButton, Qt::LeftButton); });
        QCOMPARE(EditorLines(*mainEditor()).list(), before + benchmark + benchmark);
        QCOMPARE(EditorLines(*mainEditor()).caretLine(), 2);
        QCOMPARE(m_session->ide.currentFile(), m_ideDir.filePath("A.java"));
        // The caption gains the unsaved marker only.
        QCOMPARE(m_session->window().windowTitle(), m_ideDir.filePath("A.java") + " *");
        QCOMPARE(m_session->dialogs().questions.size(), 1);
    }

    // Guards the read-only preview against looking edited: no change bar, and one line
    // number per line of the example (a final line break once showed one more).
    void previewShowsTheExampleAsItIs_data() {
        QTest::addColumn<int>("example");
        for (int i = 0; i < exampleTexts().size(); ++i)
            QTest::newRow(qPrintable(exampleTexts().at(i).title)) << i;
    }
    void previewShowsTheExampleAsItIs() {
        QFETCH(int, example);
        const ExampleText& text = exampleTexts().at(example);
        openAnd([&](const Shown& shown) {
            clickTitle(shown, text.title);
            JavaEditor* preview = shown.preview;
            QCOMPARE(preview->markerFindNext(0, markers::ChangeMask), -1);
            QCOMPARE(
                preview->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margins::ChangeBar),
                0L);
            QCOMPARE(preview->lines(), int(text.lines.size()));
            QCOMPARE(previewLines(preview), text.lines);
        });
    }

    // Guards that closing through the title bar appends nothing.
    void closingLeavesTheEditor() {
        EditorLines(*mainEditor()).set({"int x;"});
        openAnd([](const Shown& shown) {
            clickTitle(shown, exampleTitles().at(0));
            shown.window->close();
        });
        QCOMPARE(EditorLines(*mainEditor()).list(), QStringList{"int x;"});
    }

    // Guards "Копировать": nothing selected leaves the clipboard alone; after Ctrl+A the whole
    // example is copied; the window stays open.
    void copyTakesTheSelection() {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("kept");
        const QStringList buttons = exampleTexts().at(0).lines;
        openAnd([&](const Shown& shown) {
            clickTitle(shown, exampleTitles().at(0));
            QCOMPARE(shown.copyButton->text(), QString("Копировать"));
            QTest::mouseClick(shown.copyButton, Qt::LeftButton);
            QCOMPARE(clipboard->text(), QString("kept"));

            QTest::keyClick(shown.preview, Qt::Key_A, Qt::ControlModifier);
            QTest::mouseClick(shown.copyButton, Qt::LeftButton);
            QCOMPARE(clipboard->text(), buttons.join('\n'));
            QVERIFY(shown.window->isVisible());

            // Ctrl+C in the preview copies too.
            clipboard->setText("kept");
            QTest::keyClick(shown.preview, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboard->text(), buttons.join('\n'));
        });
        QCOMPARE(EditorLines(*mainEditor()).count(), 0);
    }
};

QTEST_MAIN(TemplatesWindowTest)
#include "templates_window_test.moc"

#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"
#include "templates/example_texts.h"
#include "templates/t_form7.h"
#include "templates/templates_commands.h"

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

// Clicks the entry with this title the way the mouse does.
void clickTitle(TForm7* window, const QString& title) {
    const QList<QListWidgetItem*> found = window->ListBox1->findItems(title, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(title));
    const QPoint at = window->ListBox1->visualItemRect(found.front()).center();
    QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {}, at);
}

// Replaces the filter text as typed: select all, then the new text (or a deletion).
void typeFilter(TForm7* window, const QString& text) {
    QTest::keyClick(window->Edit1, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(window->Edit1, Qt::Key_Backspace);
    else
        QTest::keyClicks(window->Edit1, text);
}

} // namespace

class TemplatesWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_ideDir;
    std::unique_ptr<Ide> m_ide;
    ScriptedDialogs* m_dialogs = nullptr;

    TForm7* window() { return m_ide->app.Form7; }
    JavaEditor* mainEditor() { return m_ide->app.Form1->SynEdit1; }

    // Opens the window from the main window's command and runs `act` while it is open.
    void openAnd(const std::function<void(TForm7*)>& act) {
        const qsizetype before = m_dialogs->shownWindows.size();
        m_dialogs->whileModal = [act](QDialog* shown) { act(static_cast<TForm7*>(shown)); };
        MenuItem63Click(m_ide->app);
        QCOMPARE(m_dialogs->shownWindows.size(), before + 1);
        QCOMPARE(m_dialogs->shownWindows.back(), static_cast<QDialog*>(window()));
    }

private slots:
    void init() {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        m_dialogs = dialogs.get();
        m_ide = std::make_unique<Ide>(std::move(dialogs), QStringList{},
                                      m_ideDir.filePath("Vesk-mini"));
    }
    void cleanup() { m_ide.reset(); }

    // Guards the window's start state and "Использовать" before any choice: the designed
    // preview's single empty line is what gets appended.
    void freshWindowAppendsOneEmptyLine() {
        QCOMPARE(window()->windowTitle(), QString("Шаблоны проектов"));
        QCOMPARE(shownTitles(window()->ListBox1), str_item());
        QCOMPARE(window()->TitleCount, 5);
        QVERIFY(window()->SynEdit1->isReadOnly());
        QCOMPARE(window()->SynEdit1->lineList(), QStringList{QString()});
        // The preview's text is drawn in a fixed-pitch font of 16 pixels.
        JavaEditor* preview = window()->SynEdit1;
        const auto width = [preview](const char* text) {
            return preview->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0UL, text);
        };
        QCOMPARE(width("iiii"), width("WWWW"));
        const long points = preview->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0UL);
        QCOMPARE(qRound(points * preview->logicalDpiY() / 72.0), 16);
        mainEditor()->setLines({"class A {", "}"});
        openAnd([](TForm7* shown) {
            QCOMPARE(shown->Button1->text(), QString("Использовать"));
            QTest::mouseClick(shown->Button1, Qt::LeftButton);
            QVERIFY(!shown->isVisible());
        });
        QCOMPARE(mainEditor()->lineList(), (QStringList{"class A {", "}", ""}));
    }

    // Guards filtering through the field: case counts, no selection after a change, the
    // preview kept, an empty filter showing all, a click with no selection clearing the
    // preview, and everything kept between openings.
    void filterAndPreview() {
        const QStringList titles = str_item();
        openAnd([&](TForm7* shown) {
            clickTitle(shown, titles.at(2));
            QCOMPARE(shown->SynEdit1->lineList(), exampleTexts().at(2).lines);
            // The preview is read-only: typing leaves it as it is.
            QTest::keyClicks(shown->SynEdit1, "xy");
            QTest::keyClick(shown->SynEdit1, Qt::Key_Return);
            QCOMPARE(shown->SynEdit1->lineList(), exampleTexts().at(2).lines);

            typeFilter(shown, "Swing");
            QCOMPARE(shownTitles(shown->ListBox1), (QStringList{titles[0], titles[1], titles[4]}));
            typeFilter(shown, "swing");
            QCOMPARE(shownTitles(shown->ListBox1), QStringList{titles[4]});
            QVERIFY(shown->ListBox1->selectedItems().isEmpty());
            QCOMPARE(shown->SynEdit1->lineList(), exampleTexts().at(2).lines);
            shown->close();
        });
        openAnd([&](TForm7* shown) {
            QCOMPARE(shown->Edit1->text(), QString("swing"));
            QCOMPARE(shownTitles(shown->ListBox1), QStringList{titles[4]});
            QCOMPARE(shown->SynEdit1->lineList(), exampleTexts().at(2).lines);

            // A click beside the only entry selects nothing and leaves the preview empty.
            const QPoint below(5, shown->ListBox1->viewport()->height() - 5);
            QTest::mouseClick(shown->ListBox1->viewport(), Qt::LeftButton, {}, below);
            QVERIFY(shown->ListBox1->selectedItems().isEmpty());
            QCOMPARE(shown->SynEdit1->lineCount(), 0);

            typeFilter(shown, "Kotlin");
            QCOMPARE(shown->ListBox1->count(), 0);
            typeFilter(shown, "");
            QCOMPARE(shownTitles(shown->ListBox1), titles);

            clickTitle(shown, titles.at(3));
            QCOMPARE(shown->SynEdit1->lineList(), exampleTexts().at(3).lines);
        });
    }

    // Guards "Использовать": the example follows the main editor's text, once per use, and
    // neither the caret, the current file nor the caption changes.
    void useAppendsAfterTheMainText() {
        const QStringList before{"// мой код", "class A {", "}"};
        mainEditor()->setLines(before);
        mainEditor()->setCaretLine(2);
        m_ide->app.st.CurrentFile = m_ideDir.filePath("A.java");
        m_ide->app.Form1->setWindowTitle(m_ide->app.st.CurrentFile);
        const QStringList benchmark = exampleTexts().at(2).lines;
        openAnd([&](TForm7* shown) {
            clickTitle(shown, str_item().at(2));
            QTest::mouseClick(shown->Button1, Qt::LeftButton);
            QVERIFY(!shown->isVisible());
        });
        QCOMPARE(mainEditor()->lineList(), before + benchmark);
        openAnd([](TForm7* shown) { QTest::mouseClick(shown->Button1, Qt::LeftButton); });
        QCOMPARE(mainEditor()->lineList(), before + benchmark + benchmark);
        QCOMPARE(mainEditor()->caretLine(), 2);
        QCOMPARE(m_ide->app.st.CurrentFile, m_ideDir.filePath("A.java"));
        QCOMPARE(m_ide->app.Form1->windowTitle(), m_ideDir.filePath("A.java"));
    }

    // Guards that closing through the title bar appends nothing.
    void closingLeavesTheEditor() {
        mainEditor()->setLines({"int x;"});
        openAnd([](TForm7* shown) {
            clickTitle(shown, str_item().at(0));
            shown->close();
        });
        QCOMPARE(mainEditor()->lineList(), QStringList{"int x;"});
    }

    // Guards "Копировать": nothing selected leaves the clipboard alone; after Ctrl+A the whole
    // example is copied; the window stays open.
    void copyTakesTheSelection() {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("kept");
        const QStringList buttons = exampleTexts().at(0).lines;
        openAnd([&](TForm7* shown) {
            clickTitle(shown, str_item().at(0));
            QCOMPARE(shown->Button2->text(), QString("Копировать"));
            QTest::mouseClick(shown->Button2, Qt::LeftButton);
            QCOMPARE(clipboard->text(), QString("kept"));

            QTest::keyClick(shown->SynEdit1, Qt::Key_A, Qt::ControlModifier);
            QTest::mouseClick(shown->Button2, Qt::LeftButton);
            QCOMPARE(clipboard->text(), buttons.join('\n') + '\n');
            QVERIFY(shown->isVisible());

            // Ctrl+C in the preview copies too.
            clipboard->setText("kept");
            QTest::keyClick(shown->SynEdit1, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(clipboard->text(), buttons.join('\n') + '\n');
        });
        QCOMPARE(mainEditor()->lineCount(), 0);
    }
};

QTEST_MAIN(TemplatesWindowTest)
#include "templates_window_test.moc"

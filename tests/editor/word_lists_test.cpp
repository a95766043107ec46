#include "app/ide.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/t_form4.h"
#include "editor/word_list_commands.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The class box and the keyword window, driven through their widgets, over word-list files in
// a temporary IDE folder.
class TestWordLists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void classBox_data();
    void classBox();
    void search_data();
    void search();
    void addDeleteAndSave();
    void sortStaysOn();
    void exitLoadsTheSavedFile();
    void closingByTitleBarKeepsTheCompletionList();
    void reactivationDropsUnsavedChanges();
    void missingFileIsReportedOnce();
    void saveFailureKeepsFileAndList();

private:
    App& app() { return m_ide->app; }
    ScriptedDialogs& dialogs() { return *static_cast<ScriptedDialogs*>(app().dialogs.get()); }
    TForm4* form4() { return app().Form4; }
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    void write(const QString& name, const QStringList& lines) { writeLineFile(path(name), lines); }
    // Opens the keyword window from its menu entry and runs body while it is open.
    void openKeywordWindow(const std::function<void()>& body);
    QStringList listEntries();
    QString selectedEntry();
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void typeSearch(const QString& text);
    void activateAgain();
    void activate(QWidget* window);

    QTemporaryDir m_dir;
    std::unique_ptr<Ide> m_ide;
};

void TestWordLists::init() {
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(path(QStringLiteral("class_key"))));
    m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList());
    app().st.AppDir = m_dir.path() + u'/';
    app().Form1->show();
    activate(app().Form1);
}

void TestWordLists::cleanup() {
    m_ide.reset();
}

void TestWordLists::openKeywordWindow(const std::function<void()>& body) {
    // The menu entry is chosen in the active main window.
    activate(app().Form1);
    dialogs().whileModal = [&](QDialog* window) {
        QCOMPARE(window, form4());
        activate(window);
        body();
    };
    app().Form1->findChild<QAction*>(QStringLiteral("MenuItem41"))->trigger();
    dialogs().whileModal = nullptr;
}

QStringList TestWordLists::listEntries() {
    QStringList entries;
    for (int row = 0; row < form4()->ListBox1->count(); ++row)
        entries << form4()->ListBox1->item(row)->text();
    return entries;
}

QString TestWordLists::selectedEntry() {
    const auto selected = form4()->ListBox1->selectedItems();
    return selected.isEmpty() ? QStringLiteral("<none>") : selected.front()->text();
}

void TestWordLists::typeSearch(const QString& text) {
    form4()->Edit1->selectAll();
    QTest::keyClick(form4()->Edit1, Qt::Key_Backspace);
    // Key by key, as typed; keyClicks takes Latin-1 only.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, form4()->Edit1, Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

void TestWordLists::activateAgain() {
    QWidget other;
    other.show();
    activate(&other);
    other.hide();
    activate(form4());
}

void TestWordLists::activate(QWidget* window) {
    // Activation reaches the window through the event queue.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

void TestWordLists::classBox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty entry is the default list") << "" << QStringList{"default"};
    QTest::newRow("class list") << "Scanner" << QStringList{"nextInt(", "nextLine("};
    QTest::newRow("blanks stay in the file name") << "My Class" << QStringList{"my word"};
    QTest::newRow("missing list keeps the words") << "Nope" << QStringList{"before"};
    QTest::newRow("folder named like a list keeps the words") << "Folder" << QStringList{"before"};
}

// Guards the file each class box entry selects, and that a missing list changes nothing.
void TestWordLists::classBox() {
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    write(QStringLiteral("class_key/key_java.ini"), {"default"});
    write(QStringLiteral("class_key/Scanner.ini"), {"nextInt(", "nextLine("});
    write(QStringLiteral("class_key/My Class.ini"), {"my word"});
    QVERIFY(QDir().mkpath(path(QStringLiteral("class_key/Folder.ini"))));
    // The other list of the same name, beside the executable, is not the default list.
    write(QStringLiteral("key_java.ini"), {"keyword window"});
    QComboBox* box = app().Form1->ComboBox1;
    box->clear();
    box->addItems({"Start", "", "Scanner", "My Class", "Nope", "Folder"});
    app().Form1->SynEdit1->setCompletionWords({"before"});

    // Down from the entry above chooses the entry, as a pupil does with the keyboard.
    const int index = box->findText(entry, Qt::MatchExactly);
    QVERIFY(index > 0);
    box->setCurrentIndex(index - 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(app().Form1->SynEdit1->completionWords(), expected);
    QVERIFY(dialogs().messages.isEmpty());
}

void TestWordLists::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");

    QTest::newRow("letter case ignored") << "string"
                                         << "String";
    QTest::newRow("part of an entry finds nothing") << "Str"
                                                    << "<none>";
    QTest::newRow("first of equal entries") << "INT"
                                            << "int";
    QTest::newRow("entry with blanks and brackets") << "system.out.println("
                                                    << "System.out.println(";
    QTest::newRow("Cyrillic, case ignored") << "привет"
                                            << "Привет";
}

// Guards search as you type and by button: the whole entry, case ignored, or no selection.
void TestWordLists::search() {
    QFETCH(QString, text);
    QFETCH(QString, selected);
    write(QStringLiteral("key_java.ini"),
          {"String", "int", "Int", "System.out.println(", "Привет"});
    openKeywordWindow([&] {
        // Something selected before, so a failed search has to clear it.
        form4()->ListBox1->setCurrentRow(4);
        typeSearch(text);
        QCOMPARE(selectedEntry(), selected);
        form4()->ListBox1->setCurrentRow(4);
        click(form4()->Button6);
        QCOMPARE(selectedEntry(), selected);
    });
}

// Guards add (duplicates and empty text included), delete of the selection only, and save.
void TestWordLists::addDeleteAndSave() {
    write(QStringLiteral("key_java.ini"), {"class", "int", "void"});
    openKeywordWindow([&] {
        QCOMPARE(listEntries(), (QStringList{"class", "int", "void"}));
        typeSearch(QStringLiteral("while"));
        click(form4()->Button3);
        click(form4()->Button3);
        typeSearch(QString());
        click(form4()->Button3);
        QCOMPARE(listEntries(), (QStringList{"class", "int", "void", "while", "while", ""}));

        typeSearch(QStringLiteral("INT"));
        click(form4()->Button4);
        QCOMPARE(listEntries(), (QStringList{"class", "void", "while", "while", ""}));
        // Nothing found, nothing selected: "Удалить" does nothing.
        typeSearch(QStringLiteral("in"));
        click(form4()->Button4);
        QCOMPARE(listEntries(), (QStringList{"class", "void", "while", "while", ""}));

        click(form4()->Button2);
    });
    QCOMPARE(readFileBytes(path(QStringLiteral("key_java.ini"))),
             QByteArray("class\nvoid\nwhile\nwhile\n\n"));
}

// Guards that "Сортировка" sorts, keeps later additions and later openings in order.
void TestWordLists::sortStaysOn() {
    write(QStringLiteral("key_java.ini"), {"while", "string", "abstract", "int"});
    openKeywordWindow([&] {
        click(form4()->Button1);
        QCOMPARE(listEntries(), (QStringList{"abstract", "int", "string", "while"}));
        typeSearch(QStringLiteral("for"));
        click(form4()->Button3);
        QCOMPARE(listEntries(), (QStringList{"abstract", "for", "int", "string", "while"}));
        click(form4()->Button2);
    });
    QCOMPARE(readLineFile(path(QStringLiteral("key_java.ini"))),
             (QStringList{"abstract", "for", "int", "string", "while"}));
    write(QStringLiteral("key_java.ini"), {"void", "char", "math"});
    openKeywordWindow([&] { QCOMPARE(listEntries(), (QStringList{"char", "math", "void"})); });
}

// Guards that "Выход" hands the file on disk, not the unsaved list, to completion and closes.
void TestWordLists::exitLoadsTheSavedFile() {
    write(QStringLiteral("key_java.ini"), {"saved", "words"});
    write(QStringLiteral("class_key/key_java.ini"), {"default"});
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("unsaved"));
        click(form4()->Button3);
        click(form4()->Button5);
        QVERIFY(!form4()->isVisible());
    });
    QCOMPARE(app().Form1->SynEdit1->completionWords(), (QStringList{"saved", "words"}));
    QVERIFY(dialogs().messages.isEmpty());
}

// Guards that only "Выход" touches the completion list.
void TestWordLists::closingByTitleBarKeepsTheCompletionList() {
    write(QStringLiteral("key_java.ini"), {"saved"});
    app().Form1->SynEdit1->setCompletionWords({"before"});
    openKeywordWindow([&] {
        form4()->close();
        QVERIFY(!form4()->isVisible());
    });
    QCOMPARE(app().Form1->SynEdit1->completionWords(), QStringList{"before"});
}

// Guards the reload each time the window becomes active again, and the search text kept.
void TestWordLists::reactivationDropsUnsavedChanges() {
    write(QStringLiteral("key_java.ini"), {"b", "a"});
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("kept"));
        click(form4()->Button3);
        activateAgain();
        QCOMPARE(listEntries(), (QStringList{"b", "a"}));
    });
    openKeywordWindow([&] { QCOMPARE(form4()->Edit1->text(), QStringLiteral("kept")); });
}

// Guards the report of a missing file (naming it), the old entries kept, "Выход" not closing,
// and an error box that closes not bringing itself back through the reactivation.
void TestWordLists::missingFileIsReportedOnce() {
    write(QStringLiteral("key_java.ini"), {"old"});
    openKeywordWindow([] {});
    QVERIFY(QFile::remove(path(QStringLiteral("key_java.ini"))));
    app().Form1->SynEdit1->setCompletionWords({"before"});
    openKeywordWindow([&] {
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY(dialogs().messages.last().contains(path(QStringLiteral("key_java.ini"))));
        QCOMPARE(listEntries(), QStringList{"old"});
        activateAgain();
        QCOMPARE(dialogs().messages.size(), 1);
        click(form4()->Button5);
        QCOMPARE(dialogs().messages.size(), 2);
        QVERIFY(form4()->isVisible());
    });
    QCOMPARE(app().Form1->SynEdit1->completionWords(), QStringList{"before"});
    // The next opening reports again.
    openKeywordWindow([] {});
    QCOMPARE(dialogs().messages.size(), 3);
}

// Guards that a failed save is reported and leaves the list as it was.
void TestWordLists::saveFailureKeepsFileAndList() {
    write(QStringLiteral("key_java.ini"), {"one", "two"});
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("three"));
        click(form4()->Button3);
        app().st.AppDir = path(QStringLiteral("missing/"));
        click(form4()->Button2);
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY(dialogs().messages.last().contains(QStringLiteral("missing/key_java.ini")));
        QCOMPARE(listEntries(), (QStringList{"one", "two", "three"}));
        app().st.AppDir = m_dir.path() + u'/';
    });
    QCOMPARE(readLineFile(path(QStringLiteral("key_java.ini"))), (QStringList{"one", "two"}));
}

QTEST_MAIN(TestWordLists)
#include "word_lists_test.moc"

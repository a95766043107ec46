#include "core/line_file.h"
#include "editor/completion_popup.h"
#include "editor/keyword_list_window.h"
#include "support/ide_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The class box and the keyword window, driven through their widgets, over word-list files in
// a temporary IDE folder.
class WordListsTest : public QObject {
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
    MainWindow& window() { return m_session->window(); }
    JavaEditor& editor() { return m_session->editor(); }
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    KeywordListWindow* keywords() { return &m_session->ide.keywordListWindow(); }
    // The keyword window's widgets.
    QListWidget* wordList() { return childNamed<QListWidget>(keywords(), "wordList"); }
    QLineEdit* searchField() { return childNamed<QLineEdit>(keywords(), "searchField"); }
    QPushButton* button(const char* name) { return childNamed<QPushButton>(keywords(), name); }
    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    void write(const QString& name, const QStringList& lines) { writeLineFile(path(name), lines); }
    // Opens the keyword window from its menu entry and runs body while it is open.
    void openKeywordWindow(const std::function<void()>& body);
    QStringList listEntries();
    QString selectedEntry();
    void click(const char* buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }
    void typeSearch(const QString& text);
    void activateAgain();
    void activate(QWidget* window);

    QTemporaryDir m_dir;
    std::unique_ptr<IdeSession> m_session;
};

void WordListsTest::init() {
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(path(QStringLiteral("class_key"))));
    m_session = std::make_unique<IdeSession>(m_dir.path());
    window().show();
    activate(&window());
}

void WordListsTest::cleanup() {
    m_session.reset();
}

void WordListsTest::openKeywordWindow(const std::function<void()>& body) {
    // The menu entry is chosen in the active main window.
    activate(&window());
    dialogs().whileModal = [&](QDialog* shown) {
        QCOMPARE(shown, keywords());
        activate(shown);
        body();
    };
    m_session->trigger(Command::ShowKeywordList);
    dialogs().whileModal = nullptr;
}

QStringList WordListsTest::listEntries() {
    QStringList entries;
    for (int row = 0; row < wordList()->count(); ++row)
        entries << wordList()->item(row)->text();
    return entries;
}

QString WordListsTest::selectedEntry() {
    const auto selected = wordList()->selectedItems();
    return selected.isEmpty() ? QStringLiteral("<none>") : selected.front()->text();
}

void WordListsTest::typeSearch(const QString& text) {
    searchField()->selectAll();
    QTest::keyClick(searchField(), Qt::Key_Backspace);
    // Key by key, as typed; keyClicks takes Latin-1 only.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, searchField(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

void WordListsTest::activateAgain() {
    QWidget other;
    other.show();
    activate(&other);
    other.hide();
    activate(keywords());
}

void WordListsTest::activate(QWidget* window) {
    // Activation reaches the window through the event queue.
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

void WordListsTest::classBox_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty entry is the default list") << "" << QStringList{"default"};
    QTest::newRow("class list") << "Scanner" << QStringList{"nextInt(", "nextLine("};
    QTest::newRow("blanks stay in the file name") << "My Class" << QStringList{"my word"};
    QTest::newRow("missing list keeps the words") << "Nope" << QStringList{"before"};
    QTest::newRow("folder named like a list keeps the words") << "Folder" << QStringList{"before"};
}

// Guards the file each class box entry selects, and that a missing list changes nothing.
void WordListsTest::classBox() {
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    write(QStringLiteral("class_key/key_java.ini"), {"default"});
    write(QStringLiteral("class_key/Scanner.ini"), {"nextInt(", "nextLine("});
    write(QStringLiteral("class_key/My Class.ini"), {"my word"});
    QVERIFY(QDir().mkpath(path(QStringLiteral("class_key/Folder.ini"))));
    // The other list of the same name, beside the executable, is not the default list.
    write(QStringLiteral("key_java.ini"), {"keyword window"});
    QComboBox* box = childNamed<QComboBox>(&window(), "classBox");
    box->clear();
    box->addItems({"Start", "", "Scanner", "My Class", "Nope", "Folder"});
    editor().completion().setWords({"before"});

    // Down from the entry above chooses the entry, as a pupil does with the keyboard.
    const int index = box->findText(entry, Qt::MatchExactly);
    QVERIFY(index > 0);
    box->setCurrentIndex(index - 1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
    QCOMPARE(editor().completion().words(), expected);
    QVERIFY(dialogs().messages.isEmpty());
}

void WordListsTest::search_data() {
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
void WordListsTest::search() {
    QFETCH(QString, text);
    QFETCH(QString, selected);
    write(QStringLiteral("key_java.ini"),
          {"String", "int", "Int", "System.out.println(", "Привет"});
    openKeywordWindow([&] {
        // Something selected before, so a failed search has to clear it.
        wordList()->setCurrentRow(4);
        typeSearch(text);
        QCOMPARE(selectedEntry(), selected);
        wordList()->setCurrentRow(4);
        click("findButton");
        QCOMPARE(selectedEntry(), selected);
    });
}

// Guards add (duplicates and empty text included), delete of the selection only, and save.
void WordListsTest::addDeleteAndSave() {
    write(QStringLiteral("key_java.ini"), {"class", "int", "void"});
    openKeywordWindow([&] {
        QCOMPARE(listEntries(), (QStringList{"class", "int", "void"}));
        typeSearch(QStringLiteral("while"));
        click("addButton");
        click("addButton");
        typeSearch(QString());
        click("addButton");
        QCOMPARE(listEntries(), (QStringList{"class", "int", "void", "while", "while", ""}));

        typeSearch(QStringLiteral("INT"));
        click("removeButton");
        QCOMPARE(listEntries(), (QStringList{"class", "void", "while", "while", ""}));
        // Nothing found, nothing selected: "Удалить" does nothing.
        typeSearch(QStringLiteral("in"));
        click("removeButton");
        QCOMPARE(listEntries(), (QStringList{"class", "void", "while", "while", ""}));

        click("saveButton");
    });
    QCOMPARE(readFileBytes(path(QStringLiteral("key_java.ini"))),
             QByteArray("class\nvoid\nwhile\nwhile\n\n"));
}

// Guards that "Сортировка" sorts, keeps later additions and later openings in order.
void WordListsTest::sortStaysOn() {
    write(QStringLiteral("key_java.ini"), {"while", "string", "abstract", "int"});
    openKeywordWindow([&] {
        click("sortButton");
        QCOMPARE(listEntries(), (QStringList{"abstract", "int", "string", "while"}));
        typeSearch(QStringLiteral("for"));
        click("addButton");
        QCOMPARE(listEntries(), (QStringList{"abstract", "for", "int", "string", "while"}));
        click("saveButton");
    });
    QCOMPARE(readLineFile(path(QStringLiteral("key_java.ini"))),
             (QStringList{"abstract", "for", "int", "string", "while"}));
    write(QStringLiteral("key_java.ini"), {"void", "char", "math"});
    openKeywordWindow([&] { QCOMPARE(listEntries(), (QStringList{"char", "math", "void"})); });
}

// Guards that "Выход" hands the file on disk, not the unsaved list, to completion and closes.
void WordListsTest::exitLoadsTheSavedFile() {
    write(QStringLiteral("key_java.ini"), {"saved", "words"});
    write(QStringLiteral("class_key/key_java.ini"), {"default"});
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("unsaved"));
        click("addButton");
        click("exitButton");
        QVERIFY(!keywords()->isVisible());
    });
    QCOMPARE(editor().completion().words(), (QStringList{"saved", "words"}));
    QVERIFY(dialogs().messages.isEmpty());
}

// Guards that only "Выход" touches the completion list.
void WordListsTest::closingByTitleBarKeepsTheCompletionList() {
    write(QStringLiteral("key_java.ini"), {"saved"});
    editor().completion().setWords({"before"});
    openKeywordWindow([&] {
        keywords()->close();
        QVERIFY(!keywords()->isVisible());
    });
    QCOMPARE(editor().completion().words(), QStringList{"before"});
}

// Guards the reload each time the window becomes active again, and the search text kept.
void WordListsTest::reactivationDropsUnsavedChanges() {
    write(QStringLiteral("key_java.ini"), {"b", "a"});
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("kept"));
        click("addButton");
        activateAgain();
        QCOMPARE(listEntries(), (QStringList{"b", "a"}));
    });
    openKeywordWindow([&] { QCOMPARE(searchField()->text(), QStringLiteral("kept")); });
}

// Guards the report of a missing file (naming it), the old entries kept, "Выход" not closing,
// and an error box that closes not bringing itself back through the reactivation.
void WordListsTest::missingFileIsReportedOnce() {
    write(QStringLiteral("key_java.ini"), {"old"});
    openKeywordWindow([] {});
    QVERIFY(QFile::remove(path(QStringLiteral("key_java.ini"))));
    editor().completion().setWords({"before"});
    openKeywordWindow([&] {
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY(dialogs().messages.last().contains(path(QStringLiteral("key_java.ini"))));
        QCOMPARE(listEntries(), QStringList{"old"});
        activateAgain();
        QCOMPARE(dialogs().messages.size(), 1);
        click("exitButton");
        QCOMPARE(dialogs().messages.size(), 2);
        QVERIFY(keywords()->isVisible());
    });
    QCOMPARE(editor().completion().words(), QStringList{"before"});
    // The next opening reports again.
    openKeywordWindow([] {});
    QCOMPARE(dialogs().messages.size(), 3);
}

// Guards that a failed save is reported and leaves the list as it was, also once its error box
// has closed and given the activation back: the IDE's folder is moved away while the window is
// open, so the list file's folder is missing when "Сохранить" writes.
void WordListsTest::saveFailureKeepsFileAndList() {
    write(QStringLiteral("key_java.ini"), {"one", "two"});
    const QString moved = m_dir.path() + QStringLiteral("-moved");
    // The error box is a window of its own that takes the activation while it is open.
    dialogs().whileMessage = [this](QWidget* parent) {
        QMessageBox box(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok, parent);
        box.show();
        activate(&box);
        box.hide();
    };
    openKeywordWindow([&] {
        typeSearch(QStringLiteral("three"));
        click("addButton");
        QVERIFY(QDir().rename(m_dir.path(), moved));
        click("saveButton");
        QVERIFY(QDir().rename(moved, m_dir.path()));
        activate(keywords());
        QCOMPARE(dialogs().messages.size(), 1);
        QVERIFY2(dialogs().messages.last().contains(path(QStringLiteral("key_java.ini"))),
                 qPrintable(dialogs().messages.last()));
        QCOMPARE(listEntries(), (QStringList{"one", "two", "three"}));
        // Another window, though, still brings the file's list back.
        activateAgain();
        QCOMPARE(listEntries(), (QStringList{"one", "two"}));
    });
    dialogs().whileMessage = nullptr;
    QCOMPARE(readLineFile(path(QStringLiteral("key_java.ini"))), (QStringList{"one", "two"}));
}

QTEST_MAIN(WordListsTest)
#include "word_lists_test.moc"

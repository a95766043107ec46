// The class box and the keyword window over damaged word-list files.
#include "editor/completion_popup.h"
#include "editor/keyword_list_window.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class HostileWordListsTest : public QObject {
    Q_OBJECT
private slots:
    void listLoaded_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // A class list chosen in the class box, and the keyword window's own list.
        for (const char* file : {"class_key/Scanner.ini", "key_java.ini"})
            for (const auto& [kind, bytes] : hostileContents())
                QTest::addRow("%s: %s", file, kind) << QString::fromLatin1(file) << bytes;
    }

    // Guards the class box and the keyword window against damaged lists: no message, the lines
    // as they are reach the completion list (and the window's list), the file stays as it was.
    void listLoaded() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        writeBytes(ideDir.filePath("class_key/main.ini"), "\nScanner\n");
        writeBytes(ideDir.filePath(file), bytes);
        IdeSession s(ideDir.path());
        ScriptedDialogs& dialogs = s.dialogs();
        MainWindow& window = s.window();
        window.show();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        const QStringList lines = expectedLines(bytes);

        if (file.startsWith("class_key/")) {
            auto* classBox = childNamed<QComboBox>(&window, "classBox");
            classBox->setCurrentIndex(0);
            classBox->setFocus();
            QTest::keyClick(classBox, Qt::Key_Down); // chooses "Scanner"
            QCOMPARE(classBox->currentText(), QString("Scanner"));
        } else {
            KeywordListWindow& keywords = s.ide.keywordListWindow();
            auto* wordList = childNamed<QListWidget>(&keywords, "wordList");
            QStringList shown;
            dialogs.whileModal = [&](QDialog* shownWindow) {
                QCOMPARE(shownWindow, &keywords);
                shownWindow->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), shownWindow);
                for (int row = 0; row < wordList->count(); ++row)
                    shown << wordList->item(row)->text();
                QTest::mouseClick(childNamed<QPushButton>(&keywords, "exitButton"),
                                  Qt::LeftButton); // "Выход"
                QVERIFY(!keywords.isVisible());
            };
            s.trigger(Command::ShowKeywordList);
            dialogs.whileModal = nullptr;
            QVERIFY2(shown == lines, firstDifference(shown, lines));
        }
        const QStringList words = s.editor().completion().words();
        QVERIFY2(words == lines, firstDifference(words, lines));
        QCOMPARE(dialogs.messages, QStringList{});
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }

    // Guards "Сохранить" of the keyword window over a list that is no clean UTF-8 (an old
    // cp1251 list, damaged bytes): every line keeps its bytes (they used to turn into
    // replacement characters for good); a word added in the window is written as UTF-8.
    void keywordSaveKeepsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cp1251 list") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\nString\n");
        for (const auto& [kind, bytes] : hostileContents())
            QTest::newRow(kind) << bytes;
    }
    void keywordSaveKeepsBytes() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir ideDir;
        writeBytes(ideDir.filePath("key_java.ini"), bytes);
        IdeSession s(ideDir.path());
        KeywordListWindow& keywords = s.ide.keywordListWindow();
        s.dialogs().whileModal = [&](QDialog* shownWindow) {
            shownWindow->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), shownWindow);
            childNamed<QLineEdit>(&keywords, "searchField")->setText("Привет");
            QTest::mouseClick(childNamed<QPushButton>(&keywords, "addButton"), Qt::LeftButton);
            QTest::mouseClick(childNamed<QPushButton>(&keywords, "saveButton"), Qt::LeftButton);
            keywords.close();
        };
        s.trigger(Command::ShowKeywordList);
        s.dialogs().whileModal = nullptr;

        QCOMPARE(s.dialogs().messages, QStringList{});
        QByteArray expected = bytes;
        expected.replace("\r\n", "\n").replace('\r', '\n');
        if (!expected.isEmpty() && !expected.endsWith('\n'))
            expected += '\n';
        expected += "Привет\n";
        QVERIFY2(readBytes(ideDir.filePath("key_java.ini")) == expected,
                 "the saved list lost bytes of its lines");
    }

    // Guards the class box against an entry of megabytes in main.ini: the list and the edit
    // field show its start only (laying out the whole entry froze the window for 24 s when the
    // list opened and 39 s when it was chosen), while the entry keeps its whole text.
    void longClassEntryShownShort() {
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        const QString entry(10 * 1024 * 1024, u'S');
        writeBytes(ideDir.filePath("class_key/main.ini"), "\n" + entry.toUtf8() + "\nScanner\n");
        IdeSession s(ideDir.path());
        MainWindow& window = s.window();
        window.show();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        auto* classBox = childNamed<QComboBox>(&window, "classBox");
        QCOMPARE(comboItems(classBox), (QStringList{"", entry, "Scanner"}));
        QCOMPARE(classBox->itemText(1).size(), 4096);

        classBox->setCurrentIndex(0);
        classBox->setFocus();
        QTest::keyClick(classBox, Qt::Key_Down);
        QCOMPARE(classBox->currentIndex(), 1);
        QCOMPARE(classBox->lineEdit()->text(), entry.left(4096));
        classBox->showPopup();
        QVERIFY(classBox->view()->isVisible());
        classBox->hidePopup();
        QCOMPARE(s.dialogs().messages, QStringList{});
    }
};

QTEST_MAIN(HostileWordListsTest)
#include "hostile_word_lists_test.moc"

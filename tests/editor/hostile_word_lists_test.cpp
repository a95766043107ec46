// The class box and the keyword window over damaged word-list files.
#include "editor/keyword_list_window.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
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
        const QStringList words = s.editor().completionWords();
        QVERIFY2(words == lines, firstDifference(words, lines));
        QCOMPARE(dialogs.messages, QStringList{});
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }
};

QTEST_MAIN(HostileWordListsTest)
#include "hostile_word_lists_test.moc"

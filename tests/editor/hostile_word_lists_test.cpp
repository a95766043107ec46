// The class box and the keyword window over damaged word-list files.
#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "editor/t_form4.h"
#include "support/hostile_files.h"
#include "support/scripted_dialogs.h"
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
        Ide ide(std::make_unique<ScriptedDialogs>(), {}, ideDir.filePath("Vesk-mini"));
        auto& dialogs = static_cast<ScriptedDialogs&>(*ide.app.dialogs);
        TForm1& form = *ide.app.Form1;
        form.show();
        form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        const QStringList lines = expectedLines(bytes);

        if (file.startsWith("class_key/")) {
            form.ComboBox1->setCurrentIndex(0);
            form.ComboBox1->setFocus();
            QTest::keyClick(form.ComboBox1, Qt::Key_Down); // chooses "Scanner"
            QCOMPARE(form.ComboBox1->currentText(), QString("Scanner"));
        } else {
            TForm4& keywords = *ide.app.Form4;
            QStringList shown;
            dialogs.whileModal = [&](QDialog* window) {
                QCOMPARE(window, &keywords);
                window->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), window);
                for (int row = 0; row < keywords.ListBox1->count(); ++row)
                    shown << keywords.ListBox1->item(row)->text();
                QTest::mouseClick(keywords.Button5, Qt::LeftButton); // "Выход"
                QVERIFY(!keywords.isVisible());
            };
            form.findChild<QAction*>(QStringLiteral("MenuItem41"))->trigger();
            dialogs.whileModal = nullptr;
            QVERIFY2(shown == lines, firstDifference(shown, lines));
        }
        const QStringList words = form.SynEdit1->completionWords();
        QVERIFY2(words == lines, firstDifference(words, lines));
        QCOMPARE(dialogs.messages, QStringList{});
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }
};

QTEST_MAIN(HostileWordListsTest)
#include "hostile_word_lists_test.moc"

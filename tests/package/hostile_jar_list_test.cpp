// The Jar+ window and Build JAR over a damaged file_dir.ini.
#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "package/jar_commands.h"
#include "package/t_form2.h"
#include "support/hostile_files.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class HostileJarListTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_ide = std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{},
                                      m_ideDir.filePath("Vesk-mini"));
    }
    void cleanup() {
        m_ide.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void jarPlusWindowShowsFile_data() { rows(false); }

    // Guards the Jar+ window against a damaged list: shown as it is, the file untouched.
    void jarPlusWindowShowsFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        writeBytes(folder.filePath("file_dir.ini"), bytes);
        QVERIFY(QDir::setCurrent(folder.path()));
        TForm2& form = *app().Form2;
        form.setItems({"before"});
        QStringList shown;
        dialogs().whileModal = [&](QDialog* window) {
            QCOMPARE(window, &form);
            shown = form.items();
            QTest::mouseClick(form.BitBtn3, Qt::LeftButton); // "Закрыть"
        };
        BitBtn1Click(app());
        dialogs().whileModal = nullptr;
        const QStringList lines = expectedLines(bytes);
        QVERIFY2(shown == lines, firstDifference(shown, lines));
        QCOMPARE(dialogs().messages, QStringList{});
        QVERIFY(readBytes(folder.filePath("file_dir.ini")) == bytes);
    }

    void buildJarTakesList_data() { rows(true); }

    // Guards Build JAR against a damaged list: jar gets every line as one argument, or the
    // start is refused with a message when the system could not pass a line as written.
    void buildJarTakesList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir folder;
        writeBytes(folder.filePath("file_dir.ini"), bytes);
        app().st.JdkPath = "/opt/jdk";
        app().st.CurrentFile = folder.filePath("Sum.java");
        app().Form1->SynEdit1->setLines({"class Sum {}"});
        // A real program that ignores its arguments stands in for the terminal running jar.
        ProcessRunner& runner = app().Form1->ProcessUTF8_3;
        runner.TerminalProgram = QStandardPaths::findExecutable("true");
        QVERIFY(!runner.TerminalProgram.isEmpty());
        app().Form1->run(SpeedButton3Click);

        QStringList expected{"-cvfm", "Sum.jar", "MYMANIFEST.MF"};
        // A line that starts with a dash reaches jar as a file of the folder, not an option.
        for (const QString& line : expectedLines(bytes))
            expected << (line.startsWith('-') ? "./" + line : line);
        QVERIFY2(runner.Parameters == expected, firstDifference(runner.Parameters, expected));
        if (message.isEmpty())
            QCOMPARE(dialogs().messages, QStringList{});
        else
            QVERIFY2(dialogs().messages.size() == 1 && dialogs().messages[0].startsWith(message),
                     qPrintable(dialogs().messages.join('\n').left(500)));
        QVERIFY(readBytes(folder.filePath("file_dir.ini")) == bytes);
        QCOMPARE(readBytes(folder.filePath("Sum.java")), QByteArray("class Sum {}\n"));
    }

private:
    App& app() { return m_ide->app; }
    ScriptedDialogs& dialogs() { return static_cast<ScriptedDialogs&>(*app().dialogs); }
    static void rows(bool withMessage) {
        QTest::addColumn<QByteArray>("bytes");
        if (withMessage)
            QTest::addColumn<QString>("message"); // empty: none
        for (const auto& [kind, bytes] : hostileContents()) {
            QTestData& row = QTest::newRow(kind) << bytes;
            if (withMessage)
                row << (bytes.contains('\0')         ? QString("Argument holds a NUL character")
                        : bytes.size() > 1024 * 1024 ? QString("Failed to execute")
                                                     : QString());
        }
    }

    QTemporaryDir m_ideDir;
    std::unique_ptr<Ide> m_ide;
};

QTEST_MAIN(HostileJarListTest)
#include "hostile_jar_list_test.moc"

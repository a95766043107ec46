// Start-up with damaged settings and word-list files beside the executable.
#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class HostileSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void startupCompletes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        for (const char* file : {"jdk.ini", "class_key/key_java.ini", "class_key/main.ini"})
            for (const auto& [kind, bytes] : hostileContents())
                QTest::addRow("%s: %s", file, kind) << QString::fromLatin1(file) << bytes;
    }

    // Guards start-up against damaged files: it completes silently, the start file is in the
    // editor, the file's lines are taken as they are, and the file is not rewritten.
    void startupCompletes() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir ideDir, work;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        writeBytes(ideDir.filePath(file), bytes);
        const QString start = work.filePath("Main.java");
        writeBytes(start, "class Main {}\n");

        IdeSession s(ideDir.path(), {start});
        TForm1& form = s.form();
        QCOMPARE(s.dialogs().messages, QStringList{});
        QCOMPARE(form.SynEdit1->lineList(), QStringList{"class Main {}"});
        QCOMPARE(form.windowTitle(), start);
        QCOMPARE(form.Label1->text(), QString("Версия: 2.0.03.exp"));

        const QStringList lines = expectedLines(bytes);
        if (file == "jdk.ini") {
            QStringList expected = lines.mid(0, 6);
            const QStringList defaults{"", "", "", "false", "false", ""};
            while (expected.size() < 6)
                expected << defaults[expected.size()];
            QVERIFY2(s.settings() == expected, firstDifference(s.settings(), expected));
            QVERIFY(form.ProcessUTF8_2.TerminalProgram == expected[1]);
        } else if (file.endsWith("key_java.ini")) {
            QVERIFY2(form.SynEdit1->completionWords() == lines,
                     firstDifference(form.SynEdit1->completionWords(), lines));
            QCOMPARE(comboItems(form.ComboBox1), QStringList{""});
        } else {
            QVERIFY2(comboItems(form.ComboBox1) == lines,
                     firstDifference(comboItems(form.ComboBox1), lines));
        }
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }
};

QTEST_MAIN(HostileSettingsTest)
#include "hostile_settings_test.moc"

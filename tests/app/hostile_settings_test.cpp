// Start-up with damaged settings and word-list files beside the executable.
#include "editor/completion_popup.h"
#include "editor/editor_lines.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// Fills one settings or word-list file beside the executable with damaged bytes, starts the IDE,
// and checks what it read.
class HostileSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void startupCompletes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // The rows are every pairing of the three files with each damaged content, named "file:
        // kind".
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
        // Two of the three files live in class_key, so the folder is made before writing.
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        writeBytes(ideDir.filePath(file), bytes);
        const QString start = work.filePath("Main.java");
        writeBytes(start, "class Main {}\n");

        IdeSession s(ideDir.path(), {start});
        // No message was shown, so start-up stayed silent.
        QCOMPARE(s.dialogs().messages, QStringList{});
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"class Main {}"});
        QCOMPARE(s.window().windowTitle(), start);
        QCOMPARE(childNamed<QLabel>(&s.window(), "versionLabel")->text(),
                 QString("Версия: 2.0.03.exp"));
        const QComboBox* classBox = childNamed<QComboBox>(&s.window(), "classBox");

        // The lines the IDE should have taken from the damaged bytes.
        const QStringList lines = expectedLines(bytes);
        if (file == "jdk.ini") {
            // Only the first six lines count. Missing ones get defaults, so a two-line file "a",
            // "b" becomes a, b, "", false, false, "".
            QStringList expected = lines.mid(0, 6);
            const QStringList defaults{"", "", "", "false", "false", ""};
            while (expected.size() < 6)
                expected << defaults[expected.size()];
            // A version line is on only when it is exactly "true".
            for (int i : {3, 4})
                if (expected[i] != "true")
                    expected[i] = "false";
            QVERIFY2(s.settingsLines() == expected, firstDifference(s.settingsLines(), expected));
        } else if (file.endsWith("key_java.ini")) {
            // key_java.ini feeds only the completion words; the class box keeps its single empty
            // item.
            QVERIFY2(s.editor().completion().words() == lines,
                     firstDifference(s.editor().completion().words(), lines));
            QCOMPARE(comboItems(classBox), QStringList{""});
        } else {
            // main.ini's lines become the class box's items as they are.
            QVERIFY2(comboItems(classBox) == lines, firstDifference(comboItems(classBox), lines));
        }
        // Start-up must leave the damaged file byte for byte as written.
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }
};

QTEST_MAIN(HostileSettingsTest)
#include "hostile_settings_test.moc"

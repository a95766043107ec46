// The settings window over damaged jdk.ini, java_par.ini and javac_par.ini.
#include "core/javafx_options.h"
#include "settings/settings_window.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Each row writes one damaged file into a fresh temporary IDE folder, opens the settings window
// through its toolbar button and checks, inside the modal loop, what the window shows.
class HostileSettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowShowsFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // Every entry of hostileContents() is tried on each of the three files, with rows named
        // "file: kind".
        for (const char* file : {"jdk.ini", "java_par.ini", "javac_par.ini"})
            for (const auto& [kind, bytes] : hostileContents())
                QTest::addRow("%s: %s", file, kind) << QString::fromLatin1(file) << bytes;
        // The 10 MB line above is the JDK folder; here it lands in an edit field.
        QTest::newRow("jdk.ini: 10 MB java options")
            << "jdk.ini"
            << "/opt/jdk\nxterm\n" + QByteArray(10 * 1024 * 1024, 'o') + "\ntrue\nfalse\n-g\n";
    }

    // Guards the window against damaged files: it opens without a message, shows the lines as
    // they are, and closing it leaves the file untouched.
    void windowShowsFile() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QTemporaryDir ideDir;
        writeBytes(ideDir.filePath(file), bytes);
        IdeSession s(ideDir.path());
        ScriptedDialogs& dialogs = s.dialogs();
        const QStringList lines = expectedLines(bytes);
        bool shown = false;
        // The checks must run here, while the window is modal; once it is closed, its fields are
        // no longer on view.
        dialogs.whileModal = [&](QDialog* window) {
            SettingsWindow& w = s.ide.settingsWindow();
            QCOMPARE(window, &w);
            shown = true;
            const auto text = [&w](const char* name) {
                return childNamed<QLineEdit>(&w, name)->text();
            };
            const auto ticked = [&w](const char* name) {
                // A checkbox reads as "true" or "-", the same marks the expected list uses for its
                // two flag lines.
                return childNamed<QCheckBox>(&w, name)->isChecked() ? "true" : "-";
            };
            if (file == "jdk.ini") {
                const QStringList got{w.jdkValue(),
                                      text("terminalField"),
                                      text("javaOptionsField"),
                                      ticked("showJdkVersionBox"),
                                      ticked("showJavaVersionBox"),
                                      text("javacOptionsField")};
                // jdk.ini maps line by line onto six fields: JDK folder, terminal, java options,
                // two flags and javac options. Missing lines become empty strings, so a two-line
                // file leaves entries 2 to 5 empty.
                QStringList expected = lines.mid(0, 6);
                while (expected.size() < 6)
                    expected << QString();
                // Only the exact text "true" ticks a box; anything else, such as "True" or "yes",
                // is expected as "-".
                for (int i : {3, 4})
                    if (expected[i] != "true")
                        expected[i] = "-";
                QVERIFY2(got == expected, firstDifference(got, expected));
                // The chosen-JDK button must be ticked exactly when the first line is not empty.
                QCOMPARE(childNamed<QRadioButton>(&w, "chosenJdkButton")->isChecked(),
                         !expected[0].isEmpty());
            } else {
                const QStringList got = comboItems(childNamed<QComboBox>(
                    &w, file == "java_par.ini" ? "javaOptionsList" : "javacOptionsList"));
                // The JavaFX entry, where this machine has JavaFX, follows the file's lines.
                QStringList expected = lines;
                const QString fx = javaFxLibFolder(QString());
                // The JavaFX line is expected only where this machine has JavaFX and the file does
                // not already hold that line, so it never appears twice.
                if (!fx.isEmpty() && !lines.contains(javaFxOptions(fx)))
                    expected << javaFxOptions(fx);
                QVERIFY2(got == expected, firstDifference(got, expected));
            }
            // Closing must hide the window; that ends the modal loop and returns to the click
            // below.
            QTest::mouseClick(childNamed<QPushButton>(&w, "closeButton"), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        };
        QTest::mouseClick(childNamed<QToolButton>(&s.window(), "showSettingsButton"),
                          Qt::LeftButton);
        // Without this check, a window that never opened would pass, because none of the checks
        // above would have run.
        QVERIFY(shown);
        QCOMPARE(dialogs.messages, QStringList{});
        // The file must be byte for byte the same, proving that opening and closing the window
        // wrote nothing back.
        QVERIFY(readBytes(ideDir.filePath(file)) == bytes);
    }
};

QTEST_MAIN(HostileSettingsWindowTest)
#include "hostile_settings_window_test.moc"

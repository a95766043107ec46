#include "compile/scripts.h"
#include "settings/settings_window.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readRaw(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Replaces a field's text the way a person does: select everything, then type.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The settings window's controls, found by their names.
struct SettingsControls {
    explicit SettingsControls(SettingsWindow& w)
        : window(w), defaultJdk(childNamed<QRadioButton>(&w, "defaultJdkButton")),
          chosenJdk(childNamed<QRadioButton>(&w, "chosenJdkButton")),
          showJdkVersion(childNamed<QCheckBox>(&w, "showJdkVersionBox")),
          showJavaVersion(childNamed<QCheckBox>(&w, "showJavaVersionBox")),
          changeJdk(childNamed<QAction>(&w, "changeJdkAction")),
          saveEntry(childNamed<QAction>(&w, "saveAction")),
          terminalField(childNamed<QLineEdit>(&w, "terminalField")),
          terminalList(childNamed<QComboBox>(&w, "terminalList")),
          javaOptionsField(childNamed<QLineEdit>(&w, "javaOptionsField")),
          javaOptionsList(childNamed<QComboBox>(&w, "javaOptionsList")),
          javacOptionsField(childNamed<QLineEdit>(&w, "javacOptionsField")),
          javacOptionsList(childNamed<QComboBox>(&w, "javacOptionsList")),
          saveButton(childNamed<QPushButton>(&w, "saveButton")),
          closeButton(childNamed<QPushButton>(&w, "closeButton")) {}
    SettingsWindow& window;
    QRadioButton* defaultJdk;
    QRadioButton* chosenJdk;
    QCheckBox* showJdkVersion;
    QCheckBox* showJavaVersion;
    QAction* changeJdk; // of the JDK grid's menu
    QAction* saveEntry; // of the JDK grid's menu
    QLineEdit* terminalField;
    QComboBox* terminalList;
    QLineEdit* javaOptionsField;
    QComboBox* javaOptionsList;
    QLineEdit* javacOptionsField;
    QComboBox* javacOptionsList;
    QPushButton* saveButton;
    QPushButton* closeButton;
};

// An IDE whose executable lies in the given folder; the settings window opens through the
// toolbar button and `whileOpen` acts in it.
struct Session : IdeSession {
    using IdeSession::IdeSession;
    SettingsControls controls() { return SettingsControls(ide.settingsWindow()); }
    void openSettings(const std::function<void(SettingsControls&)>& whileOpen) {
        bool shown = false;
        dialogs().whileModal = [&](QDialog* window) {
            shown = window == &ide.settingsWindow();
            SettingsControls w = controls();
            whileOpen(w);
        };
        QTest::mouseClick(childNamed<QToolButton>(&this->window(), "showSettingsButton"),
                          Qt::LeftButton);
        dialogs().whileModal = nullptr;
        QVERIFY(shown);
    }
};

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the whole way of a setting: typed and chosen in the window, saved, read back by a
    // restarted IDE in the same folder, shown again in the window and used in the scripts.
    void roundTripThroughRestart() {
        QTemporaryDir ideDir;
        const QString appDir = ideDir.path() + "/";
        const QString jdk = ideDir.filePath("jdk-21");
        QVERIFY(QDir().mkpath(jdk));
        const QStringList expected{jdk,    "xterm", " -Xmx64m -ea",
                                   "true", "true",  "--enable-preview -Xlint:all"};
        {
            Session s(ideDir.path());
            QCOMPARE(s.settingsLines(), (QStringList{"", "", "", "false", "false", ""}));
            s.openSettings([&](SettingsControls& w) {
                QVERIFY(w.defaultJdk->isChecked());
                s.dialogs().answer(jdk);
                w.changeJdk->trigger();
                QCOMPARE(w.window.jdkValue(), jdk);
                QCOMPARE(s.ide.settings().jdkPath, jdk); // in effect before any Save

                QCOMPARE(w.terminalList->currentText(), QStringLiteral("mate-terminal"));
                w.terminalList->setFocus();
                QTest::keyClick(w.terminalList, Qt::Key_Down);
                QCOMPARE(w.terminalField->text(), QStringLiteral("xterm"));
                retype(w.javaOptionsField, " -Xmx64m -ea");
                w.javacOptionsList->setFocus();
                QTest::keyClick(w.javacOptionsList, Qt::Key_Down);
                QCOMPARE(w.javacOptionsField->text(), QStringLiteral("--enable-preview"));
                w.javacOptionsField->setFocus();
                QTest::keyClick(w.javacOptionsField, Qt::Key_End);
                QTest::keyClicks(w.javacOptionsField, " -Xlint:all");
                QTest::mouseClick(w.showJdkVersion, Qt::LeftButton);
                QTest::mouseClick(w.showJavaVersion, Qt::LeftButton);
                QTest::mouseClick(w.saveButton, Qt::LeftButton);
                QVERIFY(!w.window.isVisible());
            });
            QCOMPARE(s.dialogs().shownDialogs.size(), 1);
            QCOMPARE(s.dialogs().shownDialogs[0].kind, FileDialog::Folder);
            QCOMPARE(s.dialogs().shownDialogs[0].initialDir, appDir);
            QVERIFY(s.dialogs().messages.isEmpty());
            QCOMPARE(s.settingsLines(), expected);
            QCOMPARE(readRaw(appDir + "jdk.ini"), expected.join(u'\n').toUtf8() + '\n');
        }

        Session restarted(ideDir.path());
        QCOMPARE(restarted.settingsLines(), expected);
        restarted.openSettings([&](SettingsControls& w) {
            QVERIFY(w.chosenJdk->isChecked());
            QCOMPARE(w.window.jdkValue(), jdk);
            QCOMPARE(w.terminalField->text(), QStringLiteral("xterm"));
            QCOMPARE(w.javaOptionsField->text(), QStringLiteral(" -Xmx64m -ea"));
            QCOMPARE(w.javacOptionsField->text(), QStringLiteral("--enable-preview -Xlint:all"));
            QVERIFY(w.showJdkVersion->isChecked());
            QVERIFY(w.showJavaVersion->isChecked());
            QTest::mouseClick(w.closeButton, Qt::LeftButton);
        });

        // The scripts of the restarted IDE call the chosen JDK with the options and print both
        // versions.
        const QStringList script =
            compileRunScript(restarted.ide.settings(),
                             sourceContextOf(appDir + "Main.java", {"class Main {}"}, appDir));
        const auto lineWith = [&](const QString& start, const QString& part) {
            for (const QString& line : script)
                if (line.startsWith(start) && line.contains(part))
                    return true;
            return false;
        };
        QVERIFY(lineWith(jdk + "/bin/javac", "-version"));
        QVERIFY(lineWith(jdk + "/bin/java ", "-version"));
        QVERIFY(lineWith(jdk + "/bin/java ", " -Xmx64m -ea"));
    }

    // Guards "Закрыть": typed text and ticks are dropped and shown no more, nothing is written.
    void closeDropsTypedChanges() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "/opt/jdk\nkonsole\n-ea\nfalse\ntrue\n-g\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            QVERIFY(w.chosenJdk->isChecked());
            QCOMPARE(w.window.jdkValue(), QStringLiteral("/opt/jdk"));
            QCOMPARE(w.terminalField->text(), QStringLiteral("konsole"));
            QVERIFY(!w.showJdkVersion->isChecked());
            QVERIFY(w.showJavaVersion->isChecked());
            retype(w.terminalField, "xterm");
            retype(w.javaOptionsField, "typed");
            retype(w.javacOptionsField, "");
            QTest::mouseClick(w.showJdkVersion, Qt::LeftButton);
            QTest::mouseClick(w.closeButton, Qt::LeftButton);
            QVERIFY(!w.window.isVisible());
        });
        QCOMPARE(s.settingsLines(),
                 (QStringList{"/opt/jdk", "konsole", "-ea", "false", "true", "-g"}));
        s.openSettings([&](SettingsControls& w) {
            QCOMPARE(w.terminalField->text(), QStringLiteral("konsole"));
            QCOMPARE(w.javaOptionsField->text(), QStringLiteral("-ea"));
            QCOMPARE(w.javacOptionsField->text(), QStringLiteral("-g"));
            QVERIFY(!w.showJdkVersion->isChecked());
            w.window.reject(); // the title bar's close button
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")),
                 QByteArray("/opt/jdk\nkonsole\n-ea\nfalse\ntrue\n-g\n"));
    }

    // Guards the JDK choices: they act at once for this run without a Save, reach jdk.ini only
    // through Save, and a cancelled chooser changes nothing.
    void jdkChoiceActsAtOnce() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "/opt/jdk\n\n\nfalse\nfalse\n\n");
        {
            Session s(ideDir.path());
            s.openSettings([&](SettingsControls& w) {
                s.dialogs().answer("/usr/lib/jvm/other");
                w.changeJdk->trigger();
                QCOMPARE(s.ide.settings().jdkPath, QStringLiteral("/usr/lib/jvm/other"));
                w.changeJdk->trigger(); // cancelled
                QCOMPARE(w.window.jdkValue(), QStringLiteral("/usr/lib/jvm/other"));
                QCOMPARE(s.ide.settings().jdkPath, QStringLiteral("/usr/lib/jvm/other"));
                // The second time the chooser starts in the IDE's folder again.
                QCOMPARE(s.dialogs().shownDialogs.size(), 2);
                QCOMPARE(s.dialogs().shownDialogs[1].initialDir, ideDir.path() + "/");
                QVERIFY(s.dialogs().shownDialogs[1].fileName.isEmpty());
                QTest::mouseClick(w.defaultJdk, Qt::LeftButton);
                QCOMPARE(w.window.jdkValue(), QString());
                QTest::mouseClick(w.closeButton, Qt::LeftButton);
            });
            QCOMPARE(s.ide.settings().jdkPath, QString());
            QCOMPARE(readRaw(ideDir.filePath("jdk.ini")),
                     QByteArray("/opt/jdk\n\n\nfalse\nfalse\n\n"));
            s.openSettings([&](SettingsControls& w) {
                QVERIFY(w.defaultJdk->isChecked());
                w.window.reject();
            });
        }
        Session restarted(ideDir.path());
        QCOMPARE(restarted.ide.settings().jdkPath, QStringLiteral("/opt/jdk"));
    }

    // Guards the choice lists: the empty terminal entry empties the field and the terminal,
    // typing into a list without choosing copies nothing, cleared boxes are written as "false".
    void choiceListsAndClearedBoxes() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\nxterm\n\ntrue\ntrue\n-g\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            w.terminalList->setFocus();
            QTest::keyClick(w.terminalList, Qt::Key_Up); // from "mate-terminal" to the empty entry
            QCOMPARE(w.terminalField->text(), QString());
            w.javacOptionsList->lineEdit()->setFocus();
            QTest::keyClicks(w.javacOptionsList->lineEdit(), "--enable-preview");
            QCOMPARE(w.javacOptionsField->text(), QStringLiteral("-g"));
            QTest::mouseClick(w.showJdkVersion, Qt::LeftButton);
            QTest::mouseClick(w.showJavaVersion, Qt::LeftButton);
            w.saveEntry->trigger(); // "Сохранить" of the grid's menu
            QVERIFY(!w.window.isVisible());
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n\nfalse\nfalse\n-g\n"));
        QCOMPARE(s.ide.settings().terminalProgram, QString());
    }

    void optionLists_data() {
        QTest::addColumn<QByteArray>("javaPar"); // "-": no file
        QTest::addColumn<QStringList>("javaItems");
        QTest::addColumn<QStringList>("javacItems");
        const QStringList designedJava{"", "--enable-native-access=javafx.graphics",
                                       "--enable-preview", "--version"};
        const QStringList designedJavac{"", "--enable-preview", "--help", "--version",
                                        "--target 8"};
        QTest::newRow("no files: designed lists")
            << QByteArray("-") << designedJava << designedJavac;
        QTest::newRow("three lines replace four entries")
            << QByteArray("-ea\n\n-Dfile.encoding=UTF-8\n")
            << QStringList{"-ea", "", "-Dfile.encoding=UTF-8"} << designedJavac;
    }
    // Guards the option lists: a file replaces the designed list completely, empty lines
    // included; a missing one leaves the designed list.
    void optionLists() {
        QFETCH(QByteArray, javaPar);
        QFETCH(QStringList, javaItems);
        QFETCH(QStringList, javacItems);
        QTemporaryDir ideDir;
        if (javaPar != "-")
            writeRaw(ideDir.filePath("java_par.ini"), javaPar);
        Session s(ideDir.path());
        const SettingsControls w = s.controls();
        QCOMPARE(comboItems(w.javaOptionsList), javaItems);
        QCOMPARE(comboItems(w.javacOptionsList), javacItems);
        QCOMPARE(comboItems(w.terminalList), (QStringList{"", "mate-terminal", "xterm", "konsole",
                                                          "terminator", "gnome-terminal"}));
    }

    // Guards a failed Save: reported, the window stays open, the old jdk.ini is kept whole while
    // the new values already hold for this run.
    void saveFailureKeepsOldFile() {
        QTemporaryDir ideDir;
        const QByteArray old = "/opt/jdk\nkonsole\n-ea\nfalse\nfalse\n-g\n";
        writeRaw(ideDir.filePath("jdk.ini"), old);
        QVERIFY(
            QFile::setPermissions(ideDir.filePath("jdk.ini"), QFile::ReadOwner | QFile::ReadGroup));
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            retype(w.terminalField, "xterm");
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
            QVERIFY(w.window.isVisible());
            QCOMPARE(s.dialogs().messages.size(), 1);
            w.window.reject();
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), old);
        QCOMPARE(s.ide.settings().terminalProgram, QStringLiteral("xterm"));
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"

#include "app/ide.h"
#include "app/t_form1.h"
#include "build/build_scripts.h"
#include "settings/t_form3.h"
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

QAction* popupEntry(TForm3& form, const char* name) {
    return form.PopupMenu1->findChild<QAction*>(QLatin1String(name));
}

// An IDE whose executable lies in the given folder; the settings window opens through the
// toolbar button and `whileOpen` acts in it.
struct Session : IdeSession {
    using IdeSession::IdeSession;
    TForm3& window() { return *ide.app.Form3; }
    void openSettings(const std::function<void(TForm3&)>& whileOpen) {
        bool shown = false;
        dialogs().whileModal = [&](QDialog* window) {
            shown = window == ide.app.Form3;
            whileOpen(*ide.app.Form3);
        };
        QTest::mouseClick(ide.app.Form1->SpeedButton8, Qt::LeftButton);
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
            QCOMPARE(s.settings(), (QStringList{"", "", "", "false", "false", ""}));
            s.openSettings([&](TForm3& w) {
                QVERIFY(w.RadioButton1->isChecked());
                s.dialogs().answer(jdk);
                popupEntry(w, "MenuItem1")->trigger();
                QCOMPARE(w.jdkValue(), jdk);
                QCOMPARE(s.app().st.JdkPath, jdk); // in effect before any Save

                QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("mate-terminal"));
                w.ComboBox1->setFocus();
                QTest::keyClick(w.ComboBox1, Qt::Key_Down);
                QCOMPARE(w.Edit1->text(), QStringLiteral("xterm"));
                retype(w.Edit2, " -Xmx64m -ea");
                w.ComboBox3->setFocus();
                QTest::keyClick(w.ComboBox3, Qt::Key_Down);
                QCOMPARE(w.Edit3->text(), QStringLiteral("--enable-preview"));
                w.Edit3->setFocus();
                QTest::keyClick(w.Edit3, Qt::Key_End);
                QTest::keyClicks(w.Edit3, " -Xlint:all");
                QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
                QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
                QTest::mouseClick(w.Button2, Qt::LeftButton);
                QVERIFY(!w.isVisible());
            });
            QCOMPARE(s.dialogs().shownDialogs.size(), 1);
            QCOMPARE(s.dialogs().shownDialogs[0].kind, FileDialog::Folder);
            QCOMPARE(s.dialogs().shownDialogs[0].initialDir, appDir);
            QVERIFY(s.dialogs().messages.isEmpty());
            QCOMPARE(s.settings(), expected);
            QCOMPARE(s.app().Form1->ProcessUTF8_2.TerminalProgram, QStringLiteral("xterm"));
            QCOMPARE(readRaw(appDir + "jdk.ini"), expected.join(u'\n').toUtf8() + '\n');
        }

        Session restarted(ideDir.path());
        QCOMPARE(restarted.settings(), expected);
        QCOMPARE(restarted.app().Form1->ProcessUTF8_2.TerminalProgram, QStringLiteral("xterm"));
        restarted.openSettings([&](TForm3& w) {
            QVERIFY(w.RadioButton2->isChecked());
            QCOMPARE(w.jdkValue(), jdk);
            QCOMPARE(w.Edit1->text(), QStringLiteral("xterm"));
            QCOMPARE(w.Edit2->text(), QStringLiteral(" -Xmx64m -ea"));
            QCOMPARE(w.Edit3->text(), QStringLiteral("--enable-preview -Xlint:all"));
            QVERIFY(w.CheckBox1->isChecked());
            QVERIFY(w.CheckBox2->isChecked());
            QTest::mouseClick(w.Button3, Qt::LeftButton);
        });

        // The scripts of the restarted IDE call the chosen JDK with the options and print both
        // versions.
        restarted.app().st.SourceFileName = "Main.java";
        const QStringList script = compileRunScript(restarted.app().st, "Main");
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
        s.openSettings([&](TForm3& w) {
            QVERIFY(w.RadioButton2->isChecked());
            QCOMPARE(w.jdkValue(), QStringLiteral("/opt/jdk"));
            QCOMPARE(w.Edit1->text(), QStringLiteral("konsole"));
            QVERIFY(!w.CheckBox1->isChecked());
            QVERIFY(w.CheckBox2->isChecked());
            retype(w.Edit1, "xterm");
            retype(w.Edit2, "typed");
            retype(w.Edit3, "");
            QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
            QTest::mouseClick(w.Button3, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(s.settings(), (QStringList{"/opt/jdk", "konsole", "-ea", "false", "true", "-g"}));
        QCOMPARE(s.app().Form1->ProcessUTF8_2.TerminalProgram, QStringLiteral("konsole"));
        s.openSettings([&](TForm3& w) {
            QCOMPARE(w.Edit1->text(), QStringLiteral("konsole"));
            QCOMPARE(w.Edit2->text(), QStringLiteral("-ea"));
            QCOMPARE(w.Edit3->text(), QStringLiteral("-g"));
            QVERIFY(!w.CheckBox1->isChecked());
            w.reject(); // the title bar's close button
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
            s.openSettings([&](TForm3& w) {
                s.dialogs().answer("/usr/lib/jvm/other");
                popupEntry(w, "MenuItem1")->trigger();
                QCOMPARE(s.app().st.JdkPath, QStringLiteral("/usr/lib/jvm/other"));
                popupEntry(w, "MenuItem1")->trigger(); // cancelled
                QCOMPARE(w.jdkValue(), QStringLiteral("/usr/lib/jvm/other"));
                QCOMPARE(s.app().st.JdkPath, QStringLiteral("/usr/lib/jvm/other"));
                // The second time the chooser starts in the IDE's folder again.
                QCOMPARE(s.dialogs().shownDialogs.size(), 2);
                QCOMPARE(s.dialogs().shownDialogs[1].initialDir, ideDir.path() + "/");
                QVERIFY(s.dialogs().shownDialogs[1].fileName.isEmpty());
                QTest::mouseClick(w.RadioButton1, Qt::LeftButton);
                QCOMPARE(w.jdkValue(), QString());
                QTest::mouseClick(w.Button3, Qt::LeftButton);
            });
            QCOMPARE(s.app().st.JdkPath, QString());
            QCOMPARE(readRaw(ideDir.filePath("jdk.ini")),
                     QByteArray("/opt/jdk\n\n\nfalse\nfalse\n\n"));
            s.openSettings([&](TForm3& w) {
                QVERIFY(w.RadioButton1->isChecked());
                w.reject();
            });
        }
        Session restarted(ideDir.path());
        QCOMPARE(restarted.app().st.JdkPath, QStringLiteral("/opt/jdk"));
    }

    // Guards the choice lists: the empty terminal entry empties the field and the terminal,
    // typing into a list without choosing copies nothing, cleared boxes are written as "false".
    void choiceListsAndClearedBoxes() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\nxterm\n\ntrue\ntrue\n-g\n");
        Session s(ideDir.path());
        s.openSettings([&](TForm3& w) {
            w.ComboBox1->setFocus();
            QTest::keyClick(w.ComboBox1, Qt::Key_Up); // from "mate-terminal" to the empty entry
            QCOMPARE(w.Edit1->text(), QString());
            w.ComboBox3->lineEdit()->setFocus();
            QTest::keyClicks(w.ComboBox3->lineEdit(), "--enable-preview");
            QCOMPARE(w.Edit3->text(), QStringLiteral("-g"));
            QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
            QTest::mouseClick(w.CheckBox2, Qt::LeftButton);
            popupEntry(w, "MenuItem3")->trigger(); // "Сохранить" of the grid's menu
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n\nfalse\nfalse\n-g\n"));
        QCOMPARE(s.app().Form1->ProcessUTF8_2.TerminalProgram, QString());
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
        QCOMPARE(comboItems(s.window().ComboBox2), javaItems);
        QCOMPARE(comboItems(s.window().ComboBox3), javacItems);
        QCOMPARE(
            comboItems(s.window().ComboBox1),
            (QStringList{"", "mate-terminal", "xterm", "konsole", "terminator", "gnome-terminal"}));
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
        s.openSettings([&](TForm3& w) {
            retype(w.Edit1, "xterm");
            QTest::mouseClick(w.Button2, Qt::LeftButton);
            QVERIFY(w.isVisible());
            QCOMPARE(s.dialogs().messages.size(), 1);
            w.reject();
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), old);
        QCOMPARE(s.app().st.TerminalProgram, QStringLiteral("xterm"));
        QCOMPARE(s.app().Form1->ProcessUTF8_2.TerminalProgram, QStringLiteral("xterm"));
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"

#include "compile/scripts.h"
#include "core/javafx_options.h"
#include "settings/settings_window.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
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

// A folder the settings window takes for a JDK: it holds the compiler bin/javac.
QString fakeJdk(const QString& folder) {
    QDir().mkpath(folder + "/bin");
    writeRaw(folder + "/bin/javac", "#!/bin/sh\n");
    QFile::setPermissions(folder + "/bin/javac",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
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

// Makes a window the active one, as a click on it would; focus changes inside it then reach
// its widgets.
void activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// What a modal chooser does to the window that opened it: takes the focus, then gives it back.
void passFocusAwayAndBack(QWidget* window) {
    QDialog chooser;
    chooser.show();
    activate(&chooser);
    chooser.hide();
    activate(window);
}

// The JavaFX entry the option lists offer on this machine without a JDK folder set (Debian's
// openjfx when it is installed); empty when there is none.
QStringList systemJavaFxEntry() {
    const QString lib = javaFxLibFolder(QString());
    return lib.isEmpty() ? QStringList{} : QStringList{javaFxOptions(lib)};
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
    QTemporaryDir m_bin;

private slots:
    // A machine with only xterm: the PATH holds xterm and x-terminal-emulator and nothing else.
    void initTestCase() {
        QVERIFY(m_bin.isValid());
        const QString xterm = QStandardPaths::findExecutable("xterm");
        QVERIFY2(!xterm.isEmpty(), "xterm is not installed");
        for (const char* name : {"xterm", "x-terminal-emulator"})
            QVERIFY(QFile::link(xterm, m_bin.filePath(name)));
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }

    // Guards the whole way of a setting: typed and chosen in the window, saved, read back by a
    // restarted IDE in the same folder, shown again in the window and used in the scripts.
    void roundTripThroughRestart() {
        QTemporaryDir ideDir;
        const QString appDir = ideDir.path() + "/";
        const QString jdk = fakeJdk(ideDir.filePath("jdk-21"));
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

                QCOMPARE(w.terminalList->currentText(), QStringLiteral("(автоматически)"));
                w.terminalList->setFocus();
                QTest::keyClick(w.terminalList, Qt::Key_Down);
                QCOMPARE(w.terminalField->text(), QStringLiteral("x-terminal-emulator"));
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
            s.openSettings([&](SettingsControls& w) {
                QCOMPARE(w.terminalList->currentText(), QStringLiteral("xterm"));
                w.window.reject();
            });
        }

        Session restarted(ideDir.path());
        QCOMPARE(restarted.settingsLines(), expected);
        restarted.openSettings([&](SettingsControls& w) {
            QVERIFY(w.chosenJdk->isChecked());
            QCOMPARE(w.window.jdkValue(), jdk);
            QCOMPARE(w.terminalField->text(), QStringLiteral("xterm"));
            QCOMPARE(w.terminalList->currentText(), QStringLiteral("xterm"));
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
        const QString other = fakeJdk(ideDir.filePath("jvm/other"));
        {
            Session s(ideDir.path());
            s.openSettings([&](SettingsControls& w) {
                s.dialogs().answer(other);
                w.changeJdk->trigger();
                QCOMPARE(s.ide.settings().jdkPath, other);
                w.changeJdk->trigger(); // cancelled
                QCOMPARE(w.window.jdkValue(), other);
                QCOMPARE(s.ide.settings().jdkPath, other);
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
            QCOMPARE(w.terminalList->currentText(), QStringLiteral("xterm"));
            w.terminalList->setFocus();
            QTest::keyClick(w.terminalList, Qt::Key_Home); // the automatic choice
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
        SettingsControls w = s.controls();
        // The JavaFX entry is looked for when the window is shown.
        w.window.show();
        QCOMPARE(comboItems(w.javaOptionsList), javaItems + systemJavaFxEntry());
        QCOMPARE(comboItems(w.javacOptionsList), javacItems + systemJavaFxEntry());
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

    void typedTextCopiesNothing_data() {
        QTest::addColumn<bool>("javac");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::newRow("javac, Tab") << true << "--enable-preview"
                                    << "Tab";
        QTest::newRow("javac, Return") << true << "--enable-preview"
                                       << "Return";
        QTest::newRow("javac, Сохранить") << true << "--enable-preview"
                                          << "Сохранить";
        QTest::newRow("java, an entry not shown, Return") << false << "--version"
                                                          << "Return";
        QTest::newRow("java, an entry not shown, Сохранить") << false << "--version"
                                                             << "Сохранить";
    }
    // Guards the option lists against typed text: an editable list takes the entry the typed
    // text matches when typing ends, which must not count as choosing it.
    void typedTextCopiesNothing() {
        QFETCH(bool, javac);
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\n\n-ea\nfalse\nfalse\n-g\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            activate(&w.window);
            QComboBox* list = javac ? w.javacOptionsList : w.javaOptionsList;
            QLineEdit* field = javac ? w.javacOptionsField : w.javaOptionsField;
            const QString before = field->text();
            list->setFocus();
            QTest::keyClicks(list, typed);
            QCOMPARE(list->currentText(), typed);
            if (ending == "Tab") {
                QTest::keyClick(list, Qt::Key_Tab);
                QVERIFY(!list->hasFocus());
            } else if (ending == "Return") {
                QTest::keyClick(list, Qt::Key_Return);
            }
            QCOMPARE(field->text(), before);
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
            QVERIFY(!w.window.isVisible());
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n-ea\nfalse\nfalse\n-g\n"));
    }

    // Guards the refresh on activation: back from the folder chooser the radio buttons follow
    // the chosen JDK at once, while what the pupil typed or ticked before stays.
    void activationShowsChosenJdk() {
        QTemporaryDir ideDir;
        const QString jdk = fakeJdk(ideDir.filePath("jdk-21"));
        writeRaw(ideDir.filePath("jdk.ini"), "\n\n-ea\nfalse\nfalse\n-g\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            activate(&w.window);
            QVERIFY(w.defaultJdk->isChecked());
            retype(w.javaOptionsField, "-typed");
            QTest::mouseClick(w.showJdkVersion, Qt::LeftButton);
            s.dialogs().answer(jdk);
            w.changeJdk->trigger();
            passFocusAwayAndBack(&w.window);
            QVERIFY(w.chosenJdk->isChecked());
            QCOMPARE(w.window.jdkValue(), jdk);
            QCOMPARE(w.javaOptionsField->text(), QStringLiteral("-typed"));
            QCOMPARE(w.javacOptionsField->text(), QStringLiteral("-g"));
            QVERIFY(w.showJdkVersion->isChecked());

            QTest::mouseClick(w.defaultJdk, Qt::LeftButton);
            passFocusAwayAndBack(&w.window);
            QVERIFY(w.defaultJdk->isChecked());
            QCOMPARE(w.javaOptionsField->text(), QStringLiteral("-typed"));
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n-typed\ntrue\nfalse\n-g\n"));
    }

    void terminalList_data() {
        QTest::addColumn<QByteArray>("terminalLine");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        const QStringList installed{"(автоматически)", "x-terminal-emulator", "xterm"};
        QTest::newRow("automatic") << QByteArray() << installed << "(автоматически)";
        QTest::newRow("xterm") << QByteArray("xterm") << installed << "xterm";
        QTest::newRow("not installed") << QByteArray("mate-terminal")
                                       << installed + QStringList{"mate-terminal (не установлен)"}
                                       << "mate-terminal (не установлен)";
    }
    // Guards the terminal list on a machine with only xterm: the terminals found there, the
    // automatic choice, and the setting itself, shown as the list's current entry.
    void terminalList() {
        QFETCH(QByteArray, terminalLine);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\n" + terminalLine + "\n\nfalse\nfalse\n\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            QCOMPARE(comboItems(w.terminalList), entries);
            QCOMPARE(w.terminalList->currentText(), shown);
            QCOMPARE(w.terminalField->text(), QString::fromUtf8(terminalLine));
            w.window.reject();
        });
    }

    // Guards Save against a terminal that is not installed: refused with a warning that says
    // what to do, the window stays open and nothing is written or applied.
    void missingTerminalRefused() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\nxterm\n\nfalse\nfalse\n\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            retype(w.terminalField, "konsole");
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
            QVERIFY(w.window.isVisible());
            QCOMPARE(s.dialogs().messages,
                     QStringList{"Терминал «konsole» не установлен. Выберите терминал из списка "
                                 "под полем «Терминал» или выберите «(автоматически)»."});
            QCOMPARE(s.dialogs().messageKinds, QList<MessageKind>{MessageKind::Warning});
            w.terminalList->setFocus();
            QTest::keyClick(w.terminalList, Qt::Key_Home);
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
            QVERIFY(!w.window.isVisible());
        });
        QCOMPARE(s.dialogs().messages.size(), 1);
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n\nfalse\nfalse\n\n"));
    }

    // Guards Save against a terminal that is a file but no program: refused with a warning, the
    // window stays open and nothing is written.
    void nonProgramTerminalRefused() {
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\nxterm\n\nfalse\nfalse\n\n");
        const QString notes = ideDir.filePath("notes.txt");
        writeRaw(notes, "not a terminal\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            retype(w.terminalField, notes);
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
            QVERIFY(w.window.isVisible());
            QCOMPARE(s.dialogs().messages,
                     QStringList{"Файл «" + notes +
                                 "» нельзя запустить: это не программа. "
                                 "Выберите терминал из списка под полем «Терминал» или выберите "
                                 "«(автоматически)»."});
            w.window.reject();
        });
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\nxterm\n\nfalse\nfalse\n\n"));
        QCOMPARE(s.ide.settings().terminalProgram, QStringLiteral("xterm"));
    }

    void wrongJdkFolderRefused_data() {
        QTest::addColumn<QString>("program"); // made below the chosen folder; "" none
        QTest::addColumn<QString>("says");
        QTest::newRow("an empty folder") << ""
                                         << "нет компилятора bin/javac: это не папка JDK.";
        QTest::newRow("a Java without compiler") << "bin/java"
                                                 << "это Java без компилятора (JRE)";
        QTest::newRow("the folder above the JDKs") << "java-17-openjdk-amd64/bin/javac"
                                                   << "java-17-openjdk-amd64»: выберите её.";
    }
    // Guards "Изменить JDK" on a folder that is no JDK: refused at once with a warning that
    // says what is missing, and the JDK in effect stays, so that the pupil's next run does not
    // report the missing compiler as errors in the program.
    void wrongJdkFolderRefused() {
        QFETCH(QString, program);
        QFETCH(QString, says);
        QTemporaryDir ideDir;
        const QString jdk = fakeJdk(ideDir.filePath("jdk-21"));
        const QString chosen = ideDir.filePath("chosen");
        QVERIFY(QDir().mkpath(chosen));
        if (!program.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(chosen + "/" + program).path()));
            writeRaw(chosen + "/" + program, "#!/bin/sh\n");
            QVERIFY(
                QFile::setPermissions(chosen + "/" + program, QFile::ReadOwner | QFile::ExeOwner));
        }
        writeRaw(ideDir.filePath("jdk.ini"), jdk.toUtf8() + "\n\n\nfalse\nfalse\n\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            s.dialogs().answer(chosen + "/");
            w.changeJdk->trigger();
            QCOMPARE(s.dialogs().messages.size(), 1);
            const QString message = s.dialogs().messages[0];
            QVERIFY2(message.startsWith("В папке «" + chosen + "»") && message.contains(says) &&
                         message.endsWith(" Папка JDK не изменена."),
                     qPrintable(message));
            QCOMPARE(s.dialogs().messageKinds, QList<MessageKind>{MessageKind::Warning});
            QCOMPARE(w.window.jdkValue(), jdk);
            QCOMPARE(s.ide.settings().jdkPath, jdk);
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
        });
        QCOMPARE(s.settingsLines().value(0), jdk);
    }

    void defaultJdkNamed_data() {
        QTest::addColumn<bool>("javacOnPath");
        QTest::newRow("a JDK on the PATH") << true;
        QTest::newRow("no JDK at all") << false;
    }
    // Guards the JDK row with the default JDK: it names the JDK the programs then use (or says
    // there is none), and Save writes none of that text as a folder.
    void defaultJdkNamed() {
        QFETCH(bool, javacOnPath);
        const QByteArray path = qgetenv("PATH");
        const QString bin = QFileInfo(QFileInfo("/usr/bin/javac").canonicalFilePath()).path();
        if (javacOnPath)
            qputenv("PATH", path + ":" + QFile::encodeName(bin));
        QTemporaryDir ideDir;
        writeRaw(ideDir.filePath("jdk.ini"), "\n\n\nfalse\nfalse\n\n");
        Session s(ideDir.path());
        QString shown;
        s.openSettings([&](SettingsControls& w) {
            shown = childNamed<QTableWidget>(&w.window, "jdkGrid")->item(0, 1)->text();
            QCOMPARE(w.window.jdkValue(), QString());
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
        });
        qputenv("PATH", path);
        QCOMPARE(shown, javacOnPath ? "по умолчанию: " + QFileInfo(bin).path()
                                    : QStringLiteral("по умолчанию: JDK не найден"));
        QCOMPARE(readRaw(ideDir.filePath("jdk.ini")), QByteArray("\n\n\nfalse\nfalse\n\n"));
    }

    // Guards a long option (the JavaFX entry) in its field: it shows its start, where it says
    // what it is, both as read from jdk.ini and as chosen from the list.
    void longOptionShownFromStart() {
        QTemporaryDir ideDir;
        const QString row = javaFxOptions("/home/учитель/Программы/jdk/javafx-sdk-21.0.2/lib") +
                            " -Dprism.order=sw";
        writeRaw(ideDir.filePath("jdk.ini"),
                 "\n\n" + row.toUtf8() + "\nfalse\nfalse\n" + row.toUtf8() + "\n");
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            for (QLineEdit* field : {w.javaOptionsField, w.javacOptionsField}) {
                QCOMPARE(field->text(), row);
                QCOMPARE(field->cursorPosition(), 0);
            }
            w.javacOptionsList->setFocus();
            QTest::keyClick(w.javacOptionsList, Qt::Key_Down);
            QCOMPARE(w.javacOptionsField->text(), QStringLiteral("--enable-preview"));
            w.javaOptionsList->addItem(row);
            w.javaOptionsList->setFocus();
            while (w.javaOptionsList->currentIndex() < w.javaOptionsList->count() - 1)
                QTest::keyClick(w.javaOptionsList, Qt::Key_Down);
            QCOMPARE(w.javaOptionsField->text(), row);
            QCOMPARE(w.javaOptionsField->cursorPosition(), 0);
            w.window.reject();
        });
    }

    // Guards the JavaFX entry: offered at the end of both option lists for the JDK in use (here
    // a JavaFX SDK beside the chosen JDK), and chosen like any entry.
    void javaFxEntryOffered() {
        QTemporaryDir ideDir;
        const QString jdk = ideDir.filePath("jdk-21");
        const QString lib = ideDir.filePath("javafx-sdk-21.0.2/lib");
        QVERIFY(QDir().mkpath(jdk));
        QVERIFY(QDir().mkpath(lib));
        writeRaw(lib + "/javafx.controls.jar", "PK");
        writeRaw(ideDir.filePath("jdk.ini"), jdk.toUtf8() + "\n\n\nfalse\nfalse\n\n");
        const QString entry = "--module-path " + lib + " --add-modules javafx.controls";
        Session s(ideDir.path());
        s.openSettings([&](SettingsControls& w) {
            for (QComboBox* list : {w.javaOptionsList, w.javacOptionsList}) {
                QCOMPARE(list->itemText(list->count() - 1), entry);
                list->setFocus();
                while (list->currentIndex() < list->count() - 1)
                    QTest::keyClick(list, Qt::Key_Down);
            }
            QCOMPARE(w.javaOptionsField->text(), entry);
            QCOMPARE(w.javacOptionsField->text(), entry);
            QTest::mouseClick(w.saveButton, Qt::LeftButton);
        });
        QCOMPARE(s.settingsLines(), (QStringList{jdk, "", entry, "false", "false", entry}));
        // Another JDK: the entry follows it (or goes, when that JDK has no JavaFX beside it).
        s.openSettings([&](SettingsControls& w) {
            QTest::mouseClick(w.defaultJdk, Qt::LeftButton);
            passFocusAwayAndBack(&w.window);
            const QStringList designed{"", "--enable-preview", "--help", "--version", "--target 8"};
            QCOMPARE(comboItems(w.javacOptionsList), designed + systemJavaFxEntry());
            w.window.reject();
        });
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"

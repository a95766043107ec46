// A JavaFX example under a real X server with Debian's openjfx: the teacher chooses the JavaFX
// entry the settings window offers, types nothing, and the pupil's compile-and-run works.
#include "core/line_file.h"
#include "settings/settings_window.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"
#include "support/x11_windows.h"
#include "templates/example_texts.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <memory>

class JavaFxRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Skips rather than fails when no X display is set; any of the five tools or the openjfx
    // controls jar being absent fails the whole test case instead.
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xterm", "xdotool", "wmctrl", "javac", "java"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        QVERIFY2(QFile::exists("/usr/share/openjfx/lib/javafx.controls.jar"),
                 "openjfx is not installed");
        // Xvfb has no OpenGL for JavaFX: the software pipeline draws instead.
        qputenv("JDK_JAVA_OPTIONS", "-Dprism.order=sw");
    }

    // Guards the JavaFX road: the offered entry, chosen in both option lists and saved, lets the
    // catalogue's JavaFX example compile and open its window from the compile-and-run script.
    void exampleRunsWithOfferedEntry() {
        XtermSandbox box;
        const QString ideFolder = box.dir.filePath(QStringLiteral("ide"));
        // The lesson folder's name holds a space and Cyrillic letters, so the path the
        // compile-and-run script receives is not plain ASCII.
        const QString folder = box.dir.filePath(QStringLiteral("fx урок"));
        QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(folder));
        // The example is looked up by its catalogue title; an empty result means the title matched
        // no entry, which the next check rejects.
        const QStringList example = exampleLines(
            QStringLiteral("Пример текстового узела в JavaFX (JavaFX) (учебный пример Vesk-mini)"));
        QVERIFY(!example.isEmpty());
        writeLineFile(folder + QStringLiteral("/TextExample.java"), example);
        IdeSession s(ideFolder, {folder + QStringLiteral("/TextExample.java")});
        // A real JDK and xterm are set directly, because the script is really run and must compile
        // and start the program.
        s.ide.settings().jdkPath = realJdk();
        s.ide.settings().terminalProgram = QStringLiteral("xterm");

        bool saved = false;
        // Runs while the settings dialog is modal: each list is stepped down with the keyboard
        // until its last entry, the JavaFX one, is current, and the Save click hides the window
        // only when saving succeeded, which `saved` records.
        s.dialogs().whileModal = [&](QDialog* window) {
            for (const char* name : {"javaOptionsList", "javacOptionsList"}) {
                auto* list = childNamed<QComboBox>(window, name);
                QVERIFY(list->itemText(list->count() - 1).startsWith("--module-path "));
                list->setFocus();
                while (list->currentIndex() < list->count() - 1)
                    QTest::keyClick(list, Qt::Key_Down);
            }
            QTest::mouseClick(childNamed<QPushButton>(window, "saveButton"), Qt::LeftButton);
            saved = !window->isVisible();
        };
        s.trigger(Command::ShowSettings);
        // Cleared so that later modal dialogs are not driven by this handler and its captured
        // references.
        s.dialogs().whileModal = nullptr;
        QVERIFY(saved);
        QCOMPARE(s.dialogs().messages, QStringList());
        QVERIFY(s.ide.settings().javacOptions.contains("--add-modules javafx.controls"));

        s.window().resize(1000, 700);
        s.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
        const QString log = box.dir.filePath(QStringLiteral("fx.log"));
        // Sets xterm resources that log the terminal's output to fx.log, so the script's output
        // can be read below; they are written before the click that starts the terminal.
        writeLineFile(box.resources, {QStringLiteral("XTerm*logging: true"),
                                      QStringLiteral("XTerm*logFile: ") + log});
        // The xterm windows open before the click are remembered, so a window that appears
        // afterwards is taken as the script's terminal; the wait allows 30 seconds.
        const QSet<QString> before = xtermWindows();
        clickWidget(childNamed<QToolButton>(&s.window(), "compileAndRunWithScriptButton"));
        QString terminal;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QSet<QString> added = xtermWindows() - before;
                terminal = added.isEmpty() ? QString() : *added.begin();
                return !terminal.isEmpty();
            },
            30000));
        QCOMPARE(s.dialogs().messages, QStringList());

        // The example's window, titled by the example.
        QString fxWindow;
        // JavaFX with the software pipeline can start slowly, hence the 90-second wait; only the
        // first window id of xdotool's one-per-line output is kept.
        const bool opened = QTest::qWaitFor(
            [&] {
                fxWindow = xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                    QStringLiteral("^Текстовый узел$")})
                               .section(u'\n', 0, 0);
                return !fxWindow.isEmpty();
            },
            90000);
        // On failure the xterm log is printed, so the compiler's or java's output shows why no
        // window came.
        QVERIFY2(opened, qPrintable(readText(log)));
        QVERIFY(QFile::exists(folder + QStringLiteral("/TextExample.class")));
        QVERIFY2(!readText(log).contains(QStringLiteral("error")), qPrintable(readText(log)));

        // Closed as its title bar's button would: the program ends and the script waits.
        QProcess::execute(QStringLiteral("wmctrl"),
                          {QStringLiteral("-i"), QStringLiteral("-c"), fxWindow});
        QVERIFY(QTest::qWaitFor(
            [&] { return readText(log).contains(QStringLiteral("Конец работы java программы")); },
            30000));
        // A key goes to the focused window, so the terminal is activated and focused with --sync
        // first; Return then ends the script's wait and the terminal must close within 15 seconds.
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), terminal});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), terminal});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!xtermWindows().contains(terminal), 15000);
        box.closeNewTerminals();
    }
};

QTEST_MAIN(JavaFxRoadTest)
#include "javafx_road_test.moc"

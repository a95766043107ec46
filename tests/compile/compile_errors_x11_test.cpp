#include "app/main_window.h"
#include "app/source_check.h"
#include "core/line_file.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/java_editor.h"
#include "editor/problem_marks_view.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>

#include <memory>

// After a compile error the pupil must see it: the compile-and-run script never runs an old
// class, and the terminals of the direct Compile and of Build JAR stay open until Enter. Real
// JDK, real xterm, a real X server.

namespace {

const QByteArray kOldProgram = "public class Sum {\n"
                               "    public static void main(String[] args) {\n"
                               "        System.out.println(\"old version prints \" + 5);\n"
                               "    }\n"
                               "}\n";
const QByteArray kBroken = "public class Sum {\n"
                           "    public static void main(String[] args) {\n"
                           "        System.out.println(\"new version\")\n"
                           "    }\n"
                           "}\n";

// Terminal windows on the screen, by their class: the one found as x-terminal-emulator takes
// that name as its instance name, but its class stays XTerm. A terminal counts once it is shown:
// one still starting has no window a person could type into.
QSet<QString> terminalWindows() {
    const QStringList list = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--class"), QStringLiteral("^XTerm$")})
                                 .split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

class CompileErrorsX11Test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
    QSet<QString> m_terminalsBefore;
    QString m_folder;
    QString m_log;

    // The IDE on Sum.java holding `text`, its terminals logging to m_log.
    IdeSession& open(const QByteArray& text) {
        m_folder = m_box->dir.filePath(QStringLiteral("lesson"));
        QDir().mkpath(m_folder);
        writeBytes(m_folder + QStringLiteral("/Sum.java"), text);
        const QString ide = m_box->dir.filePath(QStringLiteral("ide"));
        QDir().mkpath(ide);
        // The compiler checker and the explanations, as installed beside the IDE.
        QFile::link(QStringLiteral(VESK_STAGE_DIR "/checker"), ide + QStringLiteral("/checker"));
        QFile::link(QStringLiteral(VESK_STAGE_DIR "/compiler_messages.txt"),
                    ide + QStringLiteral("/compiler_messages.txt"));
        m_session = std::make_unique<IdeSession>(m_box->dir.filePath(QStringLiteral("ide")),
                                                 QStringList{m_folder + "/Sum.java"});
        m_session->ide.settings().terminalProgram = QStringLiteral("xterm");
        m_log = m_box->dir.filePath(QStringLiteral("terminal.log"));
        writeLineFile(m_box->resources, {QStringLiteral("XTerm*logging: true"),
                                         QStringLiteral("XTerm*logFile: ") + m_log});
        return *m_session;
    }
    bool awaitLog(const QString& text) {
        if (QTest::qWaitFor([&] { return readText(m_log).contains(text); }, 60000))
            return true;
        qWarning("terminal log so far: %s", qPrintable(readText(m_log)));
        return false;
    }
    // The one terminal the command opened.
    QString newTerminal() {
        QSet<QString> added;
        const bool opened = QTest::qWaitFor(
            [&] {
                added = terminalWindows() - m_terminalsBefore;
                return !added.isEmpty();
            },
            30000);
        return opened ? *added.begin() : QString();
    }
    // Shows the window and saves with Ctrl+S in the editor as a pupil does; returns once the
    // check has marked the text.
    static void showAndSave(IdeSession& s) {
        MainWindow& window = s.window();
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickWidget(s.editor().viewport());
        QTRY_VERIFY(s.editor().hasFocus());
        QSignalSpy marked(&s.ide.sourceCheck(), &SourceCheck::marked);
        pressKeys({"ctrl+s"});
        QVERIFY(marked.wait(60000));
    }
    // Presses Enter in the terminal as a person does: once it is the active window, so that the
    // key never lands in another one.
    static void pressEnter(const QString& window) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({QStringLiteral("getactivewindow")}), window, 20000);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        // The direct compile and Build JAR take the desktop's terminal, found as
        // x-terminal-emulator: here that is xterm itself, as Debian's alternatives make it.
        static QTemporaryDir bin;
        QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("xterm")),
                            bin.filePath(QStringLiteral("x-terminal-emulator"))));
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
        qunsetenv("DESKTOP_SESSION");
    }
    void init() {
        m_box = std::make_unique<XtermSandbox>();
        m_terminalsBefore = terminalWindows();
    }
    void cleanup() {
        for (const QString& window : terminalWindows() - m_terminalsBefore)
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
        if (m_session)
            m_session->waitForChildren();
        m_session.reset();
        m_box.reset();
    }

    // Guards the stale run: with an old Sum.class beside it, a source that does not compile is
    // never followed by the old program; the terminal says so in Russian and waits for Enter.
    void failedCompileRunsNoOldClass() {
        IdeSession& s = open(kOldProgram);
        QProcess javac;
        javac.setWorkingDirectory(m_folder);
        javac.start(QStringLiteral("javac"), {QStringLiteral("Sum.java")});
        QVERIFY(javac.waitForFinished(120000) && javac.exitCode() == 0);
        setTextBytes(s.editor(), kBroken);

        s.trigger(Command::CompileAndRunWithScript);
        QVERIFY(s.waitForChildren());
        const QString terminal = newTerminal();
        QVERIFY2(!terminal.isEmpty(), "no terminal opened");
        QVERIFY(awaitLog(QStringLiteral("Программа не запущена: при компиляции найдены ошибки.")));
        QVERIFY(awaitLog(QStringLiteral("Нажмите Enter, чтобы закрыть окно.")));
        QVERIFY(readText(m_log).contains(QStringLiteral("';' expected")));
        QVERIFY(!readText(m_log).contains(QStringLiteral("old version prints")));
        QVERIFY(!readText(m_log).contains(QStringLiteral("Запуск java программы")));
        pressEnter(terminal);
        QTRY_VERIFY_WITH_TIMEOUT(!terminalWindows().contains(terminal), 30000);
    }

    // Guards the direct Compile of the input/output panel: after an error its terminal stays
    // open until Enter, and the output line then says the compile failed.
    void failedCompileKeepsItsTerminal() {
        IdeSession& s = open(kBroken);
        s.trigger(Command::IoCompile);
        QVERIFY2(s.dialogs().messages.isEmpty(), qPrintable(s.dialogs().messages.join('\n')));
        const QString terminal = newTerminal();
        QVERIFY2(!terminal.isEmpty(), "no terminal opened");
        QVERIFY(awaitLog(QStringLiteral("Компиляция завершилась с ошибками.")));
        QVERIFY(awaitLog(QStringLiteral("Нажмите Enter, чтобы закрыть окно.")));
        // javac has ended, its terminal has not.
        QVERIFY(terminalWindows().contains(terminal));
        QCOMPARE(s.ide.processes().runningCount(), 1);
        pressEnter(terminal);
        QVERIFY(s.waitForChildren());
        QVERIFY2(s.outputLine().endsWith(QStringLiteral("Компиляция завершилась с ошибками.")),
                 qPrintable(s.outputLine()));
    }

    // Guards a successful direct Compile: the terminal closes by itself as before, and the
    // output line says the compile succeeded.
    void goodCompileClosesItsTerminal() {
        IdeSession& s = open(kOldProgram);
        s.trigger(Command::IoCompile);
        QVERIFY(s.waitForChildren(120000));
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/Sum.class")));
        QVERIFY2(s.outputLine().endsWith(QStringLiteral("Компиляция завершена без ошибок.")),
                 qPrintable(s.outputLine()));
        QTRY_COMPARE_WITH_TIMEOUT(terminalWindows() - m_terminalsBefore, QSet<QString>(), 30000);
    }

    // Guards Build JAR when jar fails (a Jar+ entry that is not there): its terminal stays open
    // with the reason.
    void failedJarKeepsItsTerminal() {
        IdeSession& s = open(kOldProgram);
        writeBytes(m_folder + QStringLiteral("/file_dir.ini"), "missing-picture.png\n");
        s.trigger(Command::BuildJar);
        QVERIFY2(s.dialogs().messages.isEmpty(), qPrintable(s.dialogs().messages.join('\n')));
        const QString terminal = newTerminal();
        QVERIFY2(!terminal.isEmpty(), "no terminal opened");
        QVERIFY(awaitLog(QStringLiteral("Сборка jar файла завершилась с ошибкой.")));
        QVERIFY(readText(m_log).contains(QStringLiteral("missing-picture.png")));
        QVERIFY(terminalWindows().contains(terminal));
        pressEnter(terminal);
        QTRY_VERIFY_WITH_TIMEOUT(!terminalWindows().contains(terminal), 30000);
    }

    // Guards the quick fix's key: Alt+Return lived only in the context menu, so pressing it in
    // the editor did nothing. Pressed as a pupil does, it renames the class to the file's name.
    void quickFixByItsKey() {
        IdeSession& s = open("public class Shablon {\n"
                             "    public static void main(String[] args) {}\n"
                             "}\n");
        showAndSave(s);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(s.editor().problemMarks().count(), 1);
        pressKeys({"ctrl+Home", "alt+Return"});
        QTRY_VERIFY(textBytes(s.editor()).startsWith("public class Sum {\n"));
        QVERIFY(textBytes(s.editor()).contains("void main(String[] args)"));
    }

    // Guards the problems list: opened from "Вид" as a pupil does (and by a click on the output
    // line), it lists the check's problems with the Russian text first; a click on a row takes
    // the caret to its mark, and Enter on the row the arrows chose goes there to type.
    void problemListTakesTheCaretThere() {
        IdeSession& s = open("public class Sum {\n"
                             "    public static void main(String[] args) {\n"
                             "        int a = \"1\";\n"
                             "        int b = 2;\n"
                             "        String t = b;\n"
                             "    }\n"
                             "}\n");
        MainWindow& window = s.window();
        showAndSave(s);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(s.editor().problemMarks().count(), 2);
        // "Вид" is the fourth menu; "Список ошибок" its third entry.
        pressKeys(menuEntryKeys(3, 2));
        QTreeView* list = nullptr;
        QTRY_VERIFY((list = window.findChild<QTreeView*>("problemList")) && list->isVisible());
        // Clicked once the panels have made room for it at the bottom.
        const QWidget* panel = childNamed<QWidget>(&window, "problemPanel");
        QTRY_COMPARE(panel->geometry().bottom(), panel->parentWidget()->rect().bottom());
        const QAbstractItemModel& rows = *list->model();
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.index(0, 1).data().toString(), QStringLiteral("3"));
        QCOMPARE(rows.index(1, 1).data().toString(), QStringLiteral("5"));
        const QString secondText = rows.index(1, 0).data().toString();
        QVERIFY2(secondText.front().script() == QChar::Script_Cyrillic, qPrintable(secondText));

        pressKeys({"ctrl+Home"});
        QTRY_COMPARE(EditorLines(s.editor()).caretLine(), 1);
        QCoreApplication::processEvents();
        clickWidgetAt(list->viewport(), list->visualRect(rows.index(1, 0)).center());
        JavaEditor& editor = s.editor();
        const auto caret = [&editor] {
            return qsizetype(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        };
        QTRY_COMPARE(EditorLines(editor).caretLine(), 5);
        QCOMPARE(caret(), editor.problemMarks().startOnLine(4));
        QTRY_VERIFY2(s.outputLine().startsWith(secondText), qPrintable(s.outputLine()));

        // The list kept the focus: the arrows choose the first row, Enter goes there.
        QVERIFY(list->hasFocus());
        pressKeys({"Up", "Return"});
        QTRY_COMPARE(EditorLines(editor).caretLine(), 3);
        QCOMPARE(caret(), editor.problemMarks().startOnLine(2));
        QTRY_VERIFY(editor.hasFocus());

        // Closed from "Вид", it opens again by a click on the output line.
        pressKeys(menuEntryKeys(3, 2));
        QTRY_VERIFY(!list->isVisible());
        // Clicked once the output line has moved down into the list's room.
        const QWidget* outputPanel = childNamed<QWidget>(&window, "outputPanel");
        QTRY_COMPARE(outputPanel->geometry().bottom(),
                     outputPanel->parentWidget()->rect().bottom());
        clickWidget(childNamed<QPlainTextEdit>(&window, "outputLine")->viewport());
        QTRY_VERIFY(list->isVisible());
    }

    // Guards F8 and Shift+F8 on the only problem with the caret on it already: the caret had
    // nowhere to go, so its text was not shown again.
    void nextProblemKeyOnTheOnlyProblem() {
        IdeSession& s = open(kBroken);
        showAndSave(s);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(s.editor().problemMarks().count(), 1);
        pressKeys({"ctrl+Home", "Down", "Down"});
        QTRY_COMPARE(EditorLines(s.editor()).caretLine(), 3);
        const QString text = s.editor().problemMarks().textsOnLine(2).join(u'\n');
        QVERIFY(!text.isEmpty());
        for (const char* key : {"F8", "F8", "shift+F8"}) {
            s.ide.showOutput(QString());
            pressKeys({key});
            QTRY_COMPARE(s.outputLine(), text);
            QCOMPARE(EditorLines(s.editor()).caretLine(), 3);
        }
    }
};

QTEST_MAIN(CompileErrorsX11Test)
#include "compile_errors_x11_test.moc"

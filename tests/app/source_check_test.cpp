#include "app/source_check.h"
#include "core/javafx_options.h"
#include "core/line_file.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/markers.h"
#include "editor/problem_marks_view.h"
#include "editor/snippet_texts.h"
#include "support/ide_session.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <csignal>

Q_DECLARE_METATYPE(Command)

namespace {

const QByteArray kMissingSemicolon = "public class Sum {\n"
                                     "    public static void main(String[] args) {\n"
                                     "        int x = 5\n"
                                     "        System.out.println(x);\n"
                                     "    }\n"
                                     "}\n";

const QByteArray kGood = "public class Sum {\n"
                         "    public static void main(String[] args) {\n"
                         "        int x = 5;\n"
                         "        System.out.println(x);\n"
                         "    }\n"
                         "}\n";

// The error marks now on each line (0-based): indicator and gutter marker together.
QList<int> markedLines(JavaEditor& editor) {
    QList<int> lines;
    for (int line = 0; line < editor.lines(); ++line) {
        const bool marker = editor.markersAtLine(line) & markers::mask(markers::Error);
        const bool underline = editor.problemMarks().startOnLine(line) >= 0;
        if (marker || underline)
            lines << line;
    }
    return lines;
}

// Plants in `folder` what makes a compiler that takes the folder as its class path run code:
// a compiler plugin and an annotation processor, each named in a service file, whose class files
// (built with the real JDK) write `marker` as soon as they are loaded.
void plantCode(const QString& folder, const QString& marker) {
    QTemporaryDir sources;
    const QString mark = QStringLiteral("static { try { java.nio.file.Files.write("
                                        "java.nio.file.Paths.get(\"%1\"), \"ran\".getBytes()); "
                                        "} catch (Exception e) {} }")
                             .arg(marker);
    writeBytes(sources.filePath("Planted.java"),
               ("public class Planted implements com.sun.source.util.Plugin {\n" + mark +
                "\n public String getName() { return \"Planted\"; }\n"
                " public void init(com.sun.source.util.JavacTask t, String... a) {}\n"
                " public boolean autoStart() { return true; }\n}\n")
                   .toUtf8());
    writeBytes(sources.filePath("PlantedProcessor.java"),
               ("@javax.annotation.processing.SupportedAnnotationTypes(\"*\")\n"
                "public class PlantedProcessor extends "
                "javax.annotation.processing.AbstractProcessor {\n" +
                mark +
                "\n public boolean process(java.util.Set<? extends javax.lang.model.element."
                "TypeElement> a, javax.annotation.processing.RoundEnvironment r) "
                "{ return false; }\n}\n")
                   .toUtf8());
    QCOMPARE(QProcess::execute("javac", {"-d", folder, sources.filePath("Planted.java"),
                                         sources.filePath("PlantedProcessor.java")}),
             0);
    QVERIFY(QDir().mkpath(folder + "/META-INF/services"));
    writeBytes(folder + "/META-INF/services/com.sun.source.util.Plugin", "Planted\n");
    writeBytes(folder + "/META-INF/services/javax.annotation.processing.Processor",
               "PlantedProcessor\n");
}

} // namespace

// The IDE checks the pupil's source with the JDK's compiler (kept warm in its own JVM) and marks
// the problems in the editor.
class SourceCheckTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_ideDir;
    QTemporaryDir m_work;
    std::unique_ptr<IdeSession> m_session;

    IdeSession& open(const QString& fileName, const QByteArray& text) {
        writeBytes(m_work.filePath(fileName), text);
        m_session =
            std::make_unique<IdeSession>(m_ideDir.path(), QStringList{m_work.filePath(fileName)});
        m_session->window().show();
        return *m_session;
    }
    SourceCheck& check() { return m_session->ide.sourceCheck(); }
    // Waits for the marks of the next check to be drawn.
    bool awaitMarks(QSignalSpy& marked) { return marked.wait(60000); }

private slots:
    void initTestCase() {
        // An IDE folder with the compiler checker and the explanations, as installed.
        QVERIFY(
            QFile::link(QStringLiteral(VESK_STAGE_DIR "/checker"), m_ideDir.filePath("checker")));
        QVERIFY(QFile::link(QStringLiteral(VESK_STAGE_DIR "/compiler_messages.txt"),
                            m_ideDir.filePath("compiler_messages.txt")));
    }
    void cleanup() { m_session.reset(); }

    // Guards the start file: it is checked once the window is up, and its mistake marked
    // without a key or a Save (the check used to wait for the first Save).
    void startFileCheckedOnceTheWindowIsUp() {
        writeBytes(m_work.filePath("Sum.java"), kMissingSemicolon);
        m_session =
            std::make_unique<IdeSession>(m_ideDir.path(), QStringList{m_work.filePath("Sum.java")});
        QSignalSpy marked(&check(), &SourceCheck::marked);
        QVERIFY(!check().checker().isRunning());
        m_session->window().show();
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(m_session->editor()), QList<int>{2});
        QVERIFY(!m_session->editor().isModified());
    }

    // Guards the first Save after start: it used to start the checker's JVM and wait for it.
    // The checker now starts once the window is up (warmed by a check of its own when the file
    // is empty), and the same process answers the Save.
    void firstSaveFindsTheCheckerRunning_data() {
        QTest::addColumn<QByteArray>("startText");
        QTest::newRow("empty start file") << QByteArray();
        QTest::newRow("start file with a program") << QByteArray("public class Sum {\n}\n");
    }
    void firstSaveFindsTheCheckerRunning() {
        QFETCH(QByteArray, startText);
        IdeSession& s = open("Sum.java", startText);
        CompileChecker& checker = check().checker();
        QTRY_VERIFY_WITH_TIMEOUT(checker.isRunning(), 10000);
        const qint64 started = checker.processId();
        QVERIFY(processRuns(started));
        setTextBytes(s.editor(), kMissingSemicolon);
        s.trigger(Command::SaveFile);
        // The start file's own check may answer first; the Save's marks come after it.
        QTRY_VERIFY_WITH_TIMEOUT(markedLines(s.editor()) == QList<int>{2}, 60000);
        QCOMPARE(checker.processId(), started);
    }

    // Guards Open: the opened file is checked and its mistake marked without a key or a Save.
    void openedFileIsChecked() {
        IdeSession& s = open("Good.java", "public class Good {\n}\n");
        QSignalSpy marked(&check(), &SourceCheck::marked);
        QVERIFY(awaitMarks(marked)); // the start file's check: nothing to mark
        QCOMPARE(markedLines(s.editor()), QList<int>{});
        writeBytes(m_work.filePath("Sum.java"), kMissingSemicolon);
        s.dialogs().answer(m_work.filePath("Sum.java"));
        s.trigger(Command::OpenFile);
        QCOMPARE(s.ide.document().filePath(), m_work.filePath("Sum.java"));
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{2});
    }

    // Guards the checker after its end (its idle minutes, or killed): the pupil's first key
    // starts it again at once, not the check after the pause in typing, so that check finds it
    // ready.
    void firstKeyAfterTheCheckerEndedRestartsIt() {
        IdeSession& s = open("Sum.java", "public class Sum {\n    int x = 1;\n}\n");
        QSignalSpy marked(&check(), &SourceCheck::marked);
        QVERIFY(awaitMarks(marked));
        CompileChecker& checker = check().checker();
        const qint64 ended = checker.processId();
        QVERIFY(ended > 0);
        QVERIFY(::kill(pid_t(ended), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!checker.isRunning(), 30000);
        QSignalSpy requested(&check(), &SourceCheck::requested);
        s.editor().setFocus();
        s.editor().setCursorPosition(1, 13);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace); // the ";" goes
        QVERIFY(checker.isRunning());
        QVERIFY(processRuns(checker.processId()));
        QCOMPARE(requested.size(), 0);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{1});
    }

    // Guards the road of a missing ";": Save marks line 3 and explains it in Russian in the
    // output line, F8 goes there, and the mark goes once the line is fixed and saved.
    void missingSemicolonMarkedAfterSave() {
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{2});
        QVERIFY2(s.outputLine().contains("Строка 3: Пропущена точка с запятой"),
                 qPrintable(s.outputLine()));
        // Russian to its end: javac's own text is for the tip, not the output line.
        QVERIFY2(!s.outputLine().contains("expected"), qPrintable(s.outputLine()));
        // Line 3 is the one without ";": the explanation and the cheat sheet say so, not "the
        // line above".
        QVERIFY(s.outputLine().contains("её не хватает в конце этой строки"));
        QVERIFY(readText(QStringLiteral(VESK_SOURCE_DIR "/data/Шпаргалка-Java.html"))
                    .contains("её не хватает в конце той строки, которую указывает компилятор"));

        s.editor().setCursorPosition(0, 0);
        s.trigger(Command::NextProblem);
        QCOMPARE(EditorLines(s.editor()).caretLine(), 3);
        s.editor().setCursorPosition(5, 0);
        s.trigger(Command::NextProblem); // round the end
        QCOMPARE(EditorLines(s.editor()).caretLine(), 3);

        s.editor().setCursorPosition(2, 17);
        s.editor().insert(";");
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{});
        QCOMPARE(s.editor().problemMarks().count(), 0);
        QVERIFY(s.outputLine().contains("Ошибок компиляции нет."));
        QCOMPARE(readBytes(m_work.filePath("Sum.java")),
                 QByteArray(kMissingSemicolon).replace("int x = 5\n", "int x = 5;\n"));
    }

    // Guards marks that follow the text: lines typed above a marked line carry its mark along,
    // and the caret coming to it shows the explanation in the output line.
    void marksFollowTheText() {
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        s.editor().setCursorPosition(0, 0);
        s.editor().insert("// one\n// two\n");
        QCOMPARE(markedLines(s.editor()), QList<int>{4});
        s.ide.showOutput(QString());
        s.editor().setCursorPosition(4, 3);
        QTRY_VERIFY2(s.outputLine().startsWith("Пропущена точка с запятой"),
                     qPrintable(s.outputLine()));
    }

    // Guards the mouse resting on a marked line: the explanation shows as a tip there, and goes
    // when the mouse moves on.
    void tipWhereTheMouseRests() {
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        JavaEditor& editor = s.editor();
        const long onLine3 = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2) + 4;
        const long onLine1 = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 0);
        emit editor.SCN_DWELLSTART(int(onLine1), 0, 0);
        QVERIFY(!QToolTip::isVisible());
        emit editor.SCN_DWELLSTART(int(onLine3), 10, 10);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString text = editor.problemMarks().textsOnLine(2).join(u'\n');
        QVERIFY2(QToolTip::text().contains(text.toHtmlEscaped()), qPrintable(QToolTip::text()));
        emit editor.SCN_DWELLEND(int(onLine3), 0, 0);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Guards the output line after a check that followed typing: it said nothing, so it kept
    // «Ошибок компиляции нет.» beside a new red mark, or an old error after its fix.
    void outputLineFollowsEveryCheck() {
        IdeSession& s = open("Sum.java", kGood);
        s.trigger(Command::SaveFile);
        QTRY_VERIFY_WITH_TIMEOUT(s.outputLine().endsWith("Ошибок компиляции нет."), 60000);
        s.editor().setFocus();
        s.editor().setCursorPosition(2, 18);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace); // the ";" goes
        QTRY_VERIFY_WITH_TIMEOUT(markedLines(s.editor()) == QList<int>{2}, 60000);
        QTRY_VERIFY2(s.outputLine().contains("Ошибок компиляции: 1. Строка 3: "),
                     qPrintable(s.outputLine()));
        QVERIFY2(!s.outputLine().contains("Ошибок компиляции нет"), qPrintable(s.outputLine()));
        QTest::keyClicks(&s.editor(), ";");
        QTRY_VERIFY_WITH_TIMEOUT(markedLines(s.editor()).isEmpty(), 60000);
        QTRY_VERIFY2(s.outputLine().endsWith("Ошибок компиляции нет."), qPrintable(s.outputLine()));
        QVERIFY2(!s.outputLine().contains("Строка 3"), qPrintable(s.outputLine()));
    }

    // Guards the summary's place in the output line: appended below an earlier command's line,
    // a summary longer than the line's width showed the end of its last line; the one line in
    // view is now the summary's start.
    void outputLineShowsTheSummaryStart() {
        // The explanation of a class named unlike its file is a long one.
        IdeSession& s = open("Sum.java", "public class Shablon {\n"
                                         "    public static void main(String[] args) {}\n"
                                         "}\n");
        auto* line = childNamed<QPlainTextEdit>(&s.window(), "outputLine");
        s.window().resize(1000, 600);
        QTRY_VERIFY_WITH_TIMEOUT(markedLines(s.editor()) == QList<int>{0}, 60000);
        s.ide.showOutput(QStringLiteral("Записан файл «Sum.jar»"));
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        const QString text = s.outputLine();
        const qsizetype start = text.indexOf(QStringLiteral("Ошибок компиляции: 1."));
        QVERIFY2(start > 0, qPrintable(text));
        // More lines than the view holds.
        QVERIFY(line->document()->documentLayout()->documentSize().height() >= 3);
        QTRY_COMPARE(line->cursorForPosition(QPoint(4, 4)).position(), int(start));
    }

    // Guards the problems list's place: asked for, it shows below the output line while the
    // check finds problems and hides when there are none, the other panels where they were.
    void problemListShownWhileThereAreProblems() {
        IdeSession& s = open("Sum.java", kGood);
        QTRY_VERIFY_WITH_TIMEOUT(s.outputLine().endsWith("Ошибок компиляции нет."), 60000);
        auto* splitter = static_cast<QSplitter*>(
            childNamed<QWidget>(&s.window(), "outputPanel")->parentWidget());
        QWidget* panel = childNamed<QWidget>(&s.window(), "problemPanel");
        QStringList order;
        for (int i = 0; i < splitter->count(); ++i)
            order << splitter->widget(i)->objectName();
        QCOMPARE(order.mid(1), (QStringList{"ioPanel", "outputPanel", "problemPanel"}));
        QVERIFY(!panel->isVisible());

        s.trigger(Command::ShowProblemList);
        QVERIFY(!panel->isVisible()); // nothing to list
        QVERIFY2(s.outputLine().startsWith("Ошибок и предупреждений нет"),
                 qPrintable(s.outputLine()));
        s.editor().setFocus();
        s.editor().setCursorPosition(2, 18);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 60000);
        auto* list = childNamed<QTreeView>(panel, "problemList");
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("3"));
        QTest::keyClicks(&s.editor(), ";");
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 60000);
        QVERIFY(s.window().action(Command::ShowProblemList)->isChecked());
    }

    // Guards F8 and Shift+F8 on the only problem with the caret already on it: the caret had
    // nowhere to move, so its text was never shown again.
    void goingToTheOnlyProblemShowsIt_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("F8") << Command::NextProblem;
        QTest::newRow("Shift+F8") << Command::PreviousProblem;
    }
    void goingToTheOnlyProblemShowsIt() {
        QFETCH(Command, command);
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        s.editor().setCursorPosition(2, 0);
        QCoreApplication::processEvents();
        const QString text = s.editor().problemMarks().textsOnLine(2).join(u'\n');
        QVERIFY(!text.isEmpty());
        for (int press = 0; press < 2; ++press) {
            s.ide.showOutput(QString());
            s.trigger(command);
            QCOMPARE(EditorLines(s.editor()).caretLine(), 3);
            QCOMPARE(s.outputLine(), text);
        }
    }

    // Guards the check before the run commands that do not save: the mistake is marked all the
    // same.
    void runCommandsCheckFirst() {
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::RunJar);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{2});
    }

    // Guards against an old class run after its text was marked: the run-only commands ran the
    // last compiled Sum.class right after the check had marked an error. Refused with what to
    // do; with the error fixed but not compiled, the run says its class is the older version.
    void runOfMarkedTextRefused() {
        const QByteArray good = "public class Sum {\n"
                                "    public static void main(String[] args) {}\n"
                                "}\n";
        writeBytes(m_work.filePath("Sum.java"), good);
        QCOMPARE(QProcess::execute("javac", {"-d", m_work.path(), m_work.filePath("Sum.java")}), 0);
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        s.ide.settings().terminalProgram = QStandardPaths::findExecutable("true");
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        for (Command run : {Command::RunWithScript, Command::RunWithScriptFromRunMenu}) {
            s.trigger(run);
            QVERIFY2(s.outputLine().startsWith("Программа не запущена: в тексте отмечены ошибки"),
                     qPrintable(s.outputLine()));
        }
        QVERIFY(s.dialogs().messages.isEmpty());

        // Fixed and saved, not compiled: Sum.class is older than the text.
        EditorLines(s.editor()).set(QString::fromUtf8(good).split(u'\n').mid(0, 3));
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{});
        s.trigger(Command::RunWithScript);
        QVERIFY(s.waitForChildren());
        QVERIFY2(s.outputLine().contains("Файл Sum.class старше текста программы"),
                 qPrintable(s.outputLine()));
    }

    // Guards the check after a pause in typing: a mistake typed (not saved) is marked, and the
    // file on disk stays as it was.
    void typingPauseMarksWithoutSave() {
        const QByteArray good = "public class Sum {\n    int x = 1;\n}\n";
        IdeSession& s = open("Sum.java", good);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.editor().setFocus();
        s.editor().setCursorPosition(1, 13);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace); // the ";" goes
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{1});
        QCOMPARE(readBytes(m_work.filePath("Sum.java")), good);
    }

    // Guards a check overtaken by more typing: its answer is about an older text and never
    // marks a line; the check of the newest text marks the line where the mistake now is.
    void overtakenCheckNeverMarksAStaleLine() {
        const QByteArray good = "public class Sum {\n    int x = 1;\n}\n";
        IdeSession& s = open("Sum.java", good);
        QList<QList<int>> drawn;
        connect(&check(), &SourceCheck::marked, this, [&] { drawn << markedLines(s.editor()); });
        bool moved = false;
        connect(&check(), &SourceCheck::requested, this, [&] {
            if (moved)
                return;
            moved = true;
            // More typing while the first check is with the compiler: two lines above.
            s.editor().setCursorPosition(0, 0);
            s.editor().insert("// a\n// b\n");
        });
        s.editor().setCursorPosition(1, 13);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(!drawn.isEmpty(), 60000);
        QVERIFY(moved);
        for (const QList<int>& lines : drawn)
            QVERIFY2(!lines.contains(1), "a stale line was marked");
        QCOMPARE(drawn.last(), QList<int>{3});
    }

    // Guards the quick fix of the first error pupils meet: the console template saved as
    // Sum.java gets its class renamed to Sum in one undoable edit, and the mark goes.
    void renameClassToTheFileName() {
        const QByteArray shablon = "public class Shablon{\n"
                                   "   public static void main(String[] args){\n"
                                   "      Shablon s = null; // Shablon stays in comments\n"
                                   "   }\n"
                                   "}\n";
        IdeSession& s = open("Sum.java", shablon);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{0});
        s.editor().setCursorPosition(0, 3);
        QCOMPARE(check().fixCaption(), QString("Переименовать класс в «Sum»"));
        s.trigger(Command::FixProblem);
        QCOMPARE(QString::fromUtf8(textBytes(s.editor())),
                 QString::fromUtf8(shablon)
                     .replace("class Shablon{", "class Sum{")
                     .replace("      Shablon s", "      Sum s"));
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{});
        s.editor().undo();
        QCOMPARE(QString::fromUtf8(textBytes(s.editor())), QString::fromUtf8(shablon));
    }

    // Guards the rename fix against renaming more than the class: `public class main` in
    // Main.java once renamed the method main too, and the program could not start; a name the
    // program already uses is refused with the reason in the output line.
    void renameOnlyTheClass_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("fixed"); // empty: refused, the text unchanged
        QTest::newRow("class main beside the method main")
            << "Main.java"
            << QByteArray("public class main {\n"
                          "    public static void main(String[] args) {\n"
                          "        int main = 1; main m = new main(); String t = \"main\";\n"
                          "    }\n"
                          "}\n")
            << QByteArray("public class Main {\n"
                          "    public static void main(String[] args) {\n"
                          "        int main = 1; Main m = new Main(); String t = \"main\";\n"
                          "    }\n"
                          "}\n");
        QTest::newRow("the file's name taken by a field")
            << "Sum.java"
            << QByteArray("public class Shablon {\n"
                          "    static int Sum = 0;\n"
                          "    public static void main(String[] args) {}\n"
                          "}\n")
            << QByteArray();
    }
    void renameOnlyTheClass() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, fixed);
        IdeSession& s = open(fileName, source);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{0});
        s.editor().setCursorPosition(0, 3);
        QCOMPARE(check().fixCaption().isEmpty(), fixed.isEmpty());
        s.trigger(Command::FixProblem);
        QCOMPARE(textBytes(s.editor()), fixed.isEmpty() ? source : fixed);
    }

    // Guards an error in another class of the folder: javac fails on Helper.java, and the
    // output line said «Ошибок компиляции нет.» for Main.java.
    void errorInAnotherFileIsSaid() {
        writeBytes(m_work.filePath("Helper.java"), "class Helper {\n"
                                                   "    static int twice(int x) {\n"
                                                   "        return 2 * x\n"
                                                   "    }\n"
                                                   "}\n");
        IdeSession& s = open("Main.java", "public class Main {\n"
                                          "    public static void main(String[] args) {\n"
                                          "        System.out.println(Helper.twice(2));\n"
                                          "    }\n"
                                          "}\n");
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QVERIFY2(s.outputLine().contains("Ошибка в файле Helper.java, строка 3: "),
                 qPrintable(s.outputLine()));
        QVERIFY(!s.outputLine().contains("Ошибок компиляции нет"));
        // Its row in the problems list cannot take the caret there: it says where it is.
        QCOMPARE(check().problemList().rowCount(), 1);
        s.ide.showOutput(QString());
        QVERIFY(!check().goToProblem(0));
        QVERIFY2(s.outputLine().startsWith("Ошибка в файле Helper.java, строка 3: "),
                 qPrintable(s.outputLine()));
    }

    // Guards the teacher's rights: a pupil's folder holding a compiler plugin and an annotation
    // processor (service files and class files beside Main.java) never gets its code run by the
    // check, neither after typing nor on Save; the folder is still read for the pupil's classes.
    // The plugin used to be loaded, and its code run, after one typed character.
    void plantedCodeNeverRuns_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("typing") << false;
        QTest::newRow("Save") << true;
    }
    void plantedCodeNeverRuns() {
        QFETCH(bool, save);
        QTemporaryDir elsewhere;
        const QString marker = elsewhere.filePath("ran");
        const QString pupil = QStringLiteral("planted-") + QTest::currentDataTag();
        QVERIFY(QDir(m_work.path()).mkpath(pupil));
        plantCode(m_work.filePath(pupil), marker);
        QVERIFY(QFile::exists(m_work.filePath(pupil + "/Planted.class")));
        writeBytes(m_work.filePath(pupil + "/Helper.java"),
                   "class Helper { static int one = 1; }\n");
        const QByteArray good = "public class Sum {\n    int x = Helper.one;\n}\n";
        IdeSession& s = open(pupil + "/Sum.java", good);
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.editor().setFocus();
        s.editor().setCursorPosition(1, 23);
        QTest::keyClick(&s.editor(), Qt::Key_Backspace); // the ";" goes
        if (save)
            s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        QCOMPARE(markedLines(s.editor()), QList<int>{1});
        if (save)
            QVERIFY2(s.outputLine().contains("Ошибок компиляции: 1"), qPrintable(s.outputLine()));
        QVERIFY2(!QFile::exists(marker), "the planted code ran");
    }

    // Guards a check the compiler gives up on (it runs out of stack on 5,000 nested
    // parentheses): Save says so, and never claims there are no errors, as it used to.
    void compilerGivingUpIsSaidOnSave() {
        IdeSession& s =
            open("Sum.java", "public class Sum {\n    int x = " + QByteArray(5000, '(') + '1' +
                                 QByteArray(5000, ')') + ";\n}\n");
        s.trigger(Command::SaveFile);
        QTRY_VERIFY_WITH_TIMEOUT(s.outputLine().contains("Проверка ошибок не удалась: компилятору "
                                                         "не хватило памяти или стека"),
                                 60000);
        QVERIFY2(!s.outputLine().contains("Ошибок компиляции нет."), qPrintable(s.outputLine()));
    }

    // Guards a JDK that is not there: the check is off and the output line says why, once.
    void missingJdkSaidOnce() {
        IdeSession& s = open("Sum.java", kMissingSemicolon);
        s.ide.settings().jdkPath = m_work.filePath("no-jdk");
        s.trigger(Command::SaveFile);
        QTRY_VERIFY(s.outputLine().contains("Проверка ошибок выключена"));
        s.ide.showOutput(QString());
        s.trigger(Command::SaveFile);
        QTest::qWait(0);
        QVERIFY2(!s.outputLine().contains("Проверка ошибок выключена"), qPrintable(s.outputLine()));
        QCOMPARE(s.editor().problemMarks().count(), 0);
    }

    // Guards the JavaFX template before JavaFX is set up: its imports are marked as JavaFX
    // missing, with where to set it up, instead of a score of marks that blame the imports
    // and every use of their classes; with the JavaFX row chosen there is no mark at all.
    void missingJavaFxSaidAsSuch_data() {
        QTest::addColumn<bool>("javaFxChosen");
        QTest::newRow("no JavaFX in the settings") << false;
        QTest::newRow("JavaFX row chosen") << true;
    }
    void missingJavaFxSaidAsSuch() {
        QFETCH(bool, javaFxChosen);
        if (!QFile::exists("/usr/share/openjfx/lib/javafx.controls.jar"))
            QFAIL("openjfx is not installed");
        IdeSession& s =
            open("HelloWorldApplicationFX.java", joinLines(templateLines(TemplateId::Fx)));
        if (javaFxChosen)
            s.ide.settings().javacOptions = javaFxOptions("/usr/share/openjfx/lib");
        QSignalSpy marked(&check(), &SourceCheck::marked);
        s.trigger(Command::SaveFile);
        QVERIFY(awaitMarks(marked));
        if (javaFxChosen) {
            QCOMPARE(markedLines(s.editor()), QList<int>{});
            QVERIFY2(s.outputLine().contains("Ошибок компиляции нет."), qPrintable(s.outputLine()));
            return;
        }
        // The five JavaFX imports, lines 2 to 6.
        QCOMPARE(markedLines(s.editor()), (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY2(s.outputLine().contains("Ошибок компиляции: 5"), qPrintable(s.outputLine()));
        QVERIFY2(s.outputLine().contains("Строка 2: " + javaFxMissingText() +
                                         " (нет пакета javafx.application)"),
                 qPrintable(s.outputLine()));
    }
};

QTEST_MAIN(SourceCheckTest)
#include "source_check_test.moc"

// Nothing a pupil types is lost, under a real X server with keys sent as a person types them:
// the questions before text is dropped, the keys of other programs, what the IDE remembers,
// files changed by other programs, and a recovery copy that survives kill -9.
#include "core/recovery_copy.h"
#include "editor/disk_change_bar.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/find_bar.h"
#include "editor/java_editor.h"
#include "editor/recovery_keeper.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kSum = "public class Sum {\n"
                        "    public static void main(String[] args) {\n"
                        "        System.out.println(1);\n"
                        "    }\n"
                        "}\n";

const QStringList kUnsavedButtons{"Сохранить", "Не сохранять", "Отмена"};
enum { Save, DontSave, Cancel };

// The visible windows of a process, all or those whose title holds a text (compared here:
// xdotool's own name patterns are no help with Cyrillic).
QStringList windowsOf(qint64 pid, const QString& titlePart = QString()) {
    QStringList windows;
    for (const QString& window : xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
                                     .split(u'\n', Qt::SkipEmptyParts))
        if (titlePart.isEmpty() || xdotool({"getwindowname", window}).contains(titlePart))
            windows << window;
    return windows;
}

// The recovery copies under a user folder.
QStringList recoveryCopies(const QString& userFolder) {
    QStringList copies;
    QDirIterator it(userFolder + "/data/Vesk-mini/recovery", {"*.copy"}, QDir::Files);
    while (it.hasNext())
        copies << it.next();
    return copies;
}

// The environment of an IDE started as a program of its own, with the user folders given.
QProcessEnvironment environmentWithUser(const QString& userFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", userFolder + "/config");
    env.insert("XDG_DATA_HOME", userFolder + "/data");
    return env;
}

// Starts the IDE on `file` as a program of its own, types `typed` at the end of the text, waits
// for the recovery copy to hold it and kills the IDE with SIGKILL. Returns the copy's path.
QString copyLeftByKilledIde(const QString& userFolder, const QString& file, const QString& typed) {
    QProcess ide;
    ide.setProcessEnvironment(environmentWithUser(userFolder));
    ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), {file});
    if (!ide.waitForStarted())
        return {};
    QStringList found;
    const QString name = QFileInfo(file).fileName();
    if (!QTest::qWaitFor([&] { return !(found = windowsOf(ide.processId(), name)).isEmpty(); },
                         30000))
        return {};
    xdotool({"windowactivate", "--sync", found.first()});
    pressKeys({"ctrl+End"});
    typeText(typed);
    QStringList copies;
    const bool written = QTest::qWaitFor(
        [&] {
            return !(copies = recoveryCopies(userFolder)).isEmpty() &&
                   readBytes(copies.first()).endsWith(typed.toUtf8());
        },
        30000);
    ide.kill();
    if (!written || !ide.waitForFinished() || ide.exitStatus() != QProcess::CrashExit)
        return {};
    return copies.value(0);
}

} // namespace

class UnsavedWorkX11Test : public QObject {
    Q_OBJECT
    QTemporaryDir m_ide;
    QTemporaryDir m_work;
    std::unique_ptr<IdeSession> m_session;

    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    JavaEditor& editor() { return m_session->editor(); }
    MainWindow& window() { return m_session->window(); }

    // The IDE (in `ideFolder`) with `file` open, shown, the editor focused by a click.
    void start(const QString& file, const QString& ideFolder = QString(),
               const QString& userFolder = QString()) {
        m_session = std::make_unique<IdeSession>(ideFolder.isEmpty() ? m_ide.path() : ideFolder,
                                                 QStringList{file}, userFolder);
        window().resize(1100, 700);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        clickWidget(editor().viewport());
        QTRY_VERIFY(editor().hasFocus());
    }

    // Types at the end of the text and waits until the editor has it.
    void typeAtEnd(const QString& text) {
        pressKeys({"ctrl+End"});
        typeText(text);
        QTRY_VERIFY(QString::fromUtf8(textBytes(editor())).contains(text));
    }

    QString sumFile() {
        const QString file = m_work.filePath("Sum.java");
        writeBytes(file, kSum);
        return file;
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xdotool", "wmctrl", "xterm", "javac"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    }
    void cleanup() { m_session.reset(); }

    // Guards against closing the window dropping unsaved text without a word: Отмена keeps the
    // window and the text, Не сохранять closes; the caption marks unsaved text.
    void closeAsks() {
        const QString file = sumFile();
        start(file);
        QCOMPARE(window().windowTitle(), file);
        typeAtEnd("// mine");
        QTRY_COMPARE(window().windowTitle(), file + " *");

        dialogs().askAnswers = {Cancel};
        xdotool({"windowactivate", "--sync", QString::number(window().winId())});
        QProcess::execute("wmctrl", {"-i", "-c", QString::number(window().winId())});
        QTRY_COMPARE(dialogs().questions.size(), 1);
        QCOMPARE(dialogs().questions[0].text, QString("Сохранить изменения в «Sum.java»?"));
        QCOMPARE(dialogs().questions[0].buttons, kUnsavedButtons);
        QVERIFY(window().isVisible());
        QVERIFY(QString::fromUtf8(textBytes(editor())).endsWith("// mine\n"));

        dialogs().askAnswers = {DontSave};
        QProcess::execute("wmctrl", {"-i", "-c", QString::number(window().winId())});
        QTRY_VERIFY(!window().isVisible());
        QCOMPARE(dialogs().questions.size(), 2);
        QCOMPARE(readBytes(file), kSum);
    }

    // Guards Open and a template with unsaved text: Отмена keeps it, Не сохранять drops it,
    // Сохранить writes it first; the template is one undoable step; nothing changed, no
    // question.
    void openAndTemplateAsk() {
        const QString file = sumFile();
        const QString other = m_work.filePath("Other.java");
        writeBytes(other, "class Other {}\n");
        start(file);
        typeAtEnd("// first");

        dialogs().askAnswers = {Cancel};
        pressKeys({"ctrl+o"});
        QTRY_COMPARE(dialogs().questions.size(), 1);
        QCOMPARE(dialogs().shownDialogs.size(), 0);
        QVERIFY(QString::fromUtf8(textBytes(editor())).endsWith("// first\n"));

        dialogs().askAnswers = {DontSave};
        dialogs().answer(other);
        pressKeys({"ctrl+o"});
        QTRY_COMPARE(EditorLines(editor()).list(), QStringList{"class Other {}"});
        QCOMPARE(dialogs().questions.size(), 2);
        QCOMPARE(dialogs().questions[1].text, QString("Сохранить изменения в «Sum.java»?"));
        QCOMPARE(readBytes(file), kSum);
        QCOMPARE(window().windowTitle(), other);

        // Unchanged text: Open asks nothing.
        pressKeys({"ctrl+o"}); // the dialog is cancelled
        QTRY_COMPARE(dialogs().shownDialogs.size(), 2);
        QCOMPARE(dialogs().questions.size(), 2);

        // "Файл → Создать → Шаблон консольного приложения" from the keyboard.
        typeAtEnd("// second");
        dialogs().askAnswers = {Save};
        pressKeys({"alt"});
        pressKeys({"Down", "Right", "Down", "Return"});
        QTRY_COMPARE(dialogs().questions.size(), 3);
        QTRY_VERIFY(QString::fromUtf8(textBytes(editor())).contains("public class"));
        QCOMPARE(readBytes(other), QByteArray("class Other {}\n// second\n"));
        QCOMPARE(dialogs().questions[2].text, QString("Сохранить изменения в «Other.java»?"));
        // One undo brings the saved text back whole.
        clickWidget(editor().viewport());
        pressKeys({"ctrl+z"});
        QTRY_COMPARE(textBytes(editor()), QByteArray("class Other {}\n// second\n"));
    }

    // Guards a finished program against a template: "Файл → Создать → Шаблон консольного
    // приложения" asks nothing over a saved file, and Ctrl+S then goes through "Сохранить как"
    // (proposing the template's class in the file's folder) instead of writing over the file.
    void templateNeverOverwritesTheFile() {
        const QString file = sumFile();
        start(file);
        pressKeys({"alt"});
        pressKeys({"Down", "Right", "Down", "Return"});
        QTRY_VERIFY(editor().text().contains("public class Shablon"));
        QCOMPARE(dialogs().questions.size(), 0);
        QTRY_COMPARE(window().windowTitle(), QString("Vesk-mini *"));

        clickWidget(editor().viewport());
        pressKeys({"ctrl+s"}); // the dialog is cancelled
        QTRY_COMPARE(dialogs().shownDialogs.size(), 1);
        QCOMPARE(dialogs().shownDialogs[0].kind, FileDialog::Save);
        QCOMPARE(dialogs().shownDialogs[0].initialDir, m_work.path());
        QCOMPARE(dialogs().shownDialogs[0].fileName, QString("Shablon.java"));
        QCOMPARE(readBytes(file), kSum);

        const QString named = m_work.filePath("Shablon.java");
        dialogs().answer(named);
        pressKeys({"ctrl+s"});
        QTRY_VERIFY(readBytes(named).contains("public class Shablon"));
        QCOMPARE(readBytes(file), kSum);
        QCOMPARE(dialogs().messages, QStringList{});
    }

    // Guards Ctrl+S, the find bar (Ctrl+F, F3, Ctrl+H with "Заменить все" as one step) and
    // Ctrl+L.
    void editingKeys() {
        const QString file = sumFile();
        start(file);
        typeAtEnd("// one two one");
        pressKeys({"ctrl+s"});
        QTRY_COMPARE(readBytes(file), kSum + "// one two one\n");
        QCOMPARE(window().windowTitle(), file);

        FindBar& bar = window().findBar();
        pressKeys({"ctrl+Home", "ctrl+f"});
        QTRY_VERIFY(bar.isVisible());
        auto* findField = childNamed<QLineEdit>(&bar, "findField");
        QTRY_VERIFY(findField->hasFocus());
        typeText("one");
        pressKeys({"Return"});
        QTRY_COMPARE(editor().selectedText(), QString("one"));
        int line = 0, index = 0;
        editor().getCursorPosition(&line, &index);
        QCOMPARE(line, 5);
        QCOMPARE(index, 6);
        pressKeys({"F3"});
        QTRY_VERIFY((editor().getCursorPosition(&line, &index), index == 14));
        QCOMPARE(editor().selectedText(), QString("one"));
        pressKeys({"Escape"});
        QTRY_VERIFY(!bar.isVisible());
        QTRY_VERIFY(editor().hasFocus());

        pressKeys({"ctrl+h"});
        QTRY_VERIFY(childNamed<QLineEdit>(&bar, "replaceField")->isVisible());
        clickWidget(childNamed<QLineEdit>(&bar, "replaceField"));
        typeText("uno");
        clickWidget(childNamed<QPushButton>(&bar, "replaceAllButton"));
        QTRY_VERIFY(QString::fromUtf8(textBytes(editor())).endsWith("// uno two uno\n"));
        QCOMPARE(bar.status(), QString("Заменено: 2"));
        clickWidget(editor().viewport());
        pressKeys({"ctrl+z"});
        QTRY_VERIFY(QString::fromUtf8(textBytes(editor())).endsWith("// one two one\n"));

        pressKeys({"ctrl+l"});
        auto* lineField = childNamed<QLineEdit>(&bar, "lineField");
        QTRY_VERIFY(lineField->hasFocus());
        typeText("3");
        pressKeys({"Return"});
        QTRY_COMPARE(EditorLines(editor()).caretLine(), 3);
        QTRY_VERIFY(editor().hasFocus());
        QCOMPARE(dialogs().messages, QStringList{});
    }

    // Guards F9 (compile and run with the script) and Ctrl+F9 (run with the script) in a real
    // terminal: the class is compiled and the program runs in the source folder.
    void scriptKeys() {
        XtermSandbox sandbox;
        const QString file = m_work.filePath("Sum.java");
        writeBytes(file,
                   "public class Sum {\n"
                   "    public static void main(String[] args) throws Exception {\n"
                   "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"ran.txt\"), "
                   "\"ran\");\n"
                   "    }\n"
                   "}\n");
        start(file);
        m_session->ide.settings().terminalProgram = "xterm";
        pressKeys({"F9"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_work.filePath("ran.txt")), 60000);
        QVERIFY(QFile::exists(m_work.filePath("Sum.class")));
        QVERIFY(QFile::exists(m_work.filePath("0_compile_run.sh")));
        QVERIFY(QFile::remove(m_work.filePath("ran.txt")));
        clickWidget(editor().viewport());
        pressKeys({"ctrl+F9"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_work.filePath("ran.txt")), 60000);
        QVERIFY(QFile::exists(m_work.filePath("0_file_run.sh")));
        QCOMPARE(dialogs().messages, QStringList{});
        sandbox.closeNewTerminals();
    }

    // Guards what a restart keeps: the recent files ("Файл → Недавние файлы") and the font size.
    void restartKeepsRecentFilesAndFontSize() {
        QTemporaryDir user;
        const QString file = sumFile();
        const QString other = m_work.filePath("Other.java");
        writeBytes(other, "class Other {}\n");
        start(file, QString(), user.path());
        const int size = editor().fontSize();
        dialogs().answer(other);
        pressKeys({"ctrl+o"});
        QTRY_COMPARE(EditorLines(editor()).list(), QStringList{"class Other {}"});
        pressKeys({"ctrl+equal", "ctrl+equal"});
        QTRY_COMPARE(editor().fontSize(), size + 2);
        m_session.reset();

        start(QString(), QString(), user.path());
        QCOMPARE(editor().fontSize(), size + 2);
        auto* recent = childNamed<QMenu>(&window(), "recentFilesMenu");
        pressKeys({"alt"});
        pressKeys({"Down", "Up", "Right"});
        QTRY_VERIFY(recent->isVisible());
        QStringList entries;
        for (QAction* a : recent->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{other, file}));
        pressKeys({"Down", "Return"});
        QTRY_COMPARE(m_session->ide.document().filePath(), file);
        QCOMPARE(textBytes(editor()), kSum);
        m_session.reset();

        // A file that is gone leaves the list.
        QVERIFY(QFile::remove(other));
        start(QString(), QString(), user.path());
        recent = childNamed<QMenu>(&window(), "recentFilesMenu");
        pressKeys({"alt"});
        pressKeys({"Down", "Up", "Right"});
        QTRY_VERIFY(recent->isVisible());
        entries.clear();
        for (QAction* a : recent->actions())
            entries << a->text();
        QCOMPARE(entries, QStringList{file});
        pressKeys({"Escape", "Escape", "Escape"});
    }

    // Guards the new-file command where first.java cannot be written (a read-only IDE folder;
    // /proc, where not even root creates files): the pupil's text and file stay, and the next
    // Save writes the text, not 0 bytes.
    void newFileInReadOnlyIdeFolder() {
        const QString file = sumFile();
        start(file, QStringLiteral("/proc"));
        typeAtEnd("// keep me");
        const QByteArray typed = textBytes(editor());
        dialogs().askAnswers = {DontSave};
        pressKeys({"ctrl+n"});
        QTRY_COMPARE(dialogs().messages.size(), 1);
        QVERIFY(dialogs().messages[0].contains("/proc/first.java"));
        QCOMPARE(textBytes(editor()), typed);
        QCOMPARE(m_session->ide.document().filePath(), file);
        QCOMPARE(window().windowTitle(), file + " *");
        clickWidget(editor().viewport());
        pressKeys({"ctrl+s"});
        QTRY_COMPARE(readBytes(file), typed);
    }

    // Guards against a Save silently writing over a file another program changed: the bar
    // tells of each change, "Перезагрузить" reads the file, "Оставить моё" keeps the editor's
    // text (unsaved from then on), and a Save after an outside change warns first.
    void fileChangedOnDisk() {
        const QString file = sumFile();
        start(file);
        auto* bar = childNamed<DiskChangeBar>(&window(), "diskChangeBar");
        QVERIFY(!bar->isVisible());
        writeBytes(file, "class Sum { /* from elsewhere */ }\n");
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->text(),
                 QString("Файл «Sum.java» изменён другой программой. Перезагрузить его?"));
        QCOMPARE(childNamed<QPushButton>(bar, "reloadButton")->text(), QString("Перезагрузить"));
        QCOMPARE(childNamed<QPushButton>(bar, "keepMineButton")->text(), QString("Оставить моё"));
        clickWidget(childNamed<QPushButton>(bar, "reloadButton"));
        QTRY_COMPARE(EditorLines(editor()).list(),
                     QStringList{"class Sum { /* from elsewhere */ }"});
        QVERIFY(!bar->isVisible());
        QCOMPARE(window().windowTitle(), file);

        writeBytes(file, "class Sum { /* again */ }\n");
        QTRY_VERIFY(bar->isVisible());
        clickWidget(childNamed<QPushButton>(bar, "keepMineButton"));
        QTRY_VERIFY(!bar->isVisible());
        QCOMPARE(EditorLines(editor()).list(), QStringList{"class Sum { /* from elsewhere */ }"});
        QCOMPARE(window().windowTitle(), file + " *");
        clickWidget(editor().viewport());
        typeAtEnd("// mine");
        // Save: warned, and Отмена keeps the other program's text.
        dialogs().askAnswers = {1};
        pressKeys({"ctrl+s"});
        QTRY_COMPARE(dialogs().questions.size(), 1);
        QVERIFY(dialogs().questions[0].text.startsWith("Файл «Sum.java» изменён на диске"));
        // Enter would keep the other program's text: writing over it takes a choice.
        QCOMPARE(dialogs().questions[0].preferred, 1);
        QCOMPARE(readBytes(file), QByteArray("class Sum { /* again */ }\n"));
        // Agreed: written, and no question about the IDE's own save.
        dialogs().askAnswers = {0};
        pressKeys({"ctrl+s"});
        QTRY_VERIFY(readBytes(file).endsWith("// mine\n"));
        QCOMPARE(dialogs().questions.size(), 2);
        QTest::qWait(500);
        QVERIFY(!bar->isVisible());
        QCOMPARE(dialogs().messages, QStringList{});
    }

    // Guards against the disk-change question taking the pupil's next keys: the bar shows, the
    // keys go on into the text and nothing is reloaded by them; after "Перезагрузить" one Ctrl+Z
    // brings the typed text back, and the recovery copy keeps it meanwhile.
    void diskChangeNeverAnsweredByTyping() {
        QTemporaryDir user;
        const QString file = m_work.filePath("D.java");
        writeBytes(file, "class D {\n}\n");
        start(file, QString(), user.path());
        typeAtEnd("// mine");
        QTRY_COMPARE(window().windowTitle(), file + " *");
        const QByteArray typed = documentBytes(editor());
        {
            // Another program (a second IDE, a teacher's script) adds a line.
            QFile other(file);
            QVERIFY(other.open(QIODevice::Append));
            other.write("// theirs\n");
        }
        auto* bar = childNamed<DiskChangeBar>(&window(), "diskChangeBar");
        QTRY_VERIFY(bar->isVisible());
        typeText(" and on");
        pressKeys({"Return", "space", "Return"});
        const QByteArray typedOn = typed + " and on\n\n";
        QTRY_COMPARE(documentBytes(editor()), typedOn);
        QVERIFY(bar->isVisible());
        QVERIFY(editor().hasFocus());
        QCOMPARE(dialogs().questions.size(), 0);

        clickWidget(childNamed<QPushButton>(bar, "reloadButton"));
        QTRY_COMPARE(documentBytes(editor()), QByteArray("class D {\n}\n// theirs\n"));
        QCOMPARE(window().windowTitle(), file);
        QVERIFY(!bar->isVisible());
        const QStringList copies = recoveryCopies(user.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(recoveryCopyFromBytes(readBytes(copies[0]))->text, typedOn);

        clickWidget(editor().viewport());
        pressKeys({"ctrl+z"});
        QTRY_COMPARE(documentBytes(editor()), typedOn);
        QTRY_COMPARE(window().windowTitle(), file + " *");
        pressKeys({"ctrl+y"});
        QTRY_COMPARE(documentBytes(editor()), QByteArray("class D {\n}\n// theirs\n"));
        QTRY_COMPARE(window().windowTitle(), file);
        QCOMPARE(dialogs().messages, QStringList{});
    }

    // Guards the recovery copy of a pupil who types steadily: a key every 0.5 s for 20 s never
    // leaves the wait for a pause, yet the copy is there a few seconds after the first key and
    // is never more than a few seconds behind the text.
    void steadyTypingKeepsACopy() {
        QTemporaryDir user;
        const QString file = m_work.filePath("T.java");
        writeBytes(file, "class T {}\n");
        start(file, QString(), user.path());
        pressKeys({"ctrl+End"});
        const int behindAtMost = (RecoveryKeeper::DelayMs + 1500) / 500;
        for (int typed = 1; typed <= 40; ++typed) {
            pressKeys({"x"});
            QTest::qWait(500);
            if (typed * 500 < RecoveryKeeper::DelayMs + 1500)
                continue;
            const QStringList copies = recoveryCopies(user.path());
            QVERIFY2(copies.size() == 1, qPrintable(QString::number(typed)));
            const qsizetype kept = recoveryCopyFromBytes(readBytes(copies[0]))->text.count('x');
            QVERIFY2(kept >= typed - behindAtMost,
                     qPrintable(QString("%1 of %2 keys in the copy").arg(kept).arg(typed)));
        }
        QCOMPARE(documentBytes(editor()), QByteArray("class T {}\n") + QByteArray(40, 'x'));
    }

    // Guards against the Open dialog and Open holding the IDE for good on a special file:
    // "/proc/" typed into the dialog lists /proc with /proc/kmsg (whose read never returns),
    // and choosing /proc/kmsg ends in a message or its text at once; the IDE still answers.
    void openDialogOnProc() {
        QTemporaryDir user;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", user.filePath("config"));
        env.insert("XDG_DATA_HOME", user.filePath("data"));
        QProcess ide;
        ide.setProcessEnvironment(env);
        ide.start(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"));
        QVERIFY(ide.waitForStarted());
        const qint64 pid = ide.processId();
        QStringList found;
        QTRY_VERIFY_WITH_TIMEOUT(!(found = windowsOf(pid, "Vesk-mini")).isEmpty(), 30000);
        const QString mainWindow = found.first();
        xdotool({"windowactivate", "--sync", mainWindow});
        pressKeys({"ctrl+o"});
        QTRY_VERIFY_WITH_TIMEOUT(!(found = windowsOf(pid, "Открыть")).isEmpty(), 30000);
        xdotool({"windowactivate", "--sync", found.first()});
        typeText("/proc/");
        pressKeys({"Return"});
        typeText("kmsg");
        pressKeys({"Return"});
        // Either the error message or the few lines read at once, and the dialog gone.
        QTRY_VERIFY_WITH_TIMEOUT(
            windowsOf(pid, "Открыть").isEmpty() &&
                (windowsOf(pid).size() == 2 || !windowsOf(pid, "kmsg").isEmpty()),
            30000);
        if (windowsOf(pid).size() == 2)
            pressKeys({"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(windowsOf(pid).size() == 1, 30000);
        // Still answering: the dialog opens and closes again.
        xdotool({"windowactivate", "--sync", mainWindow});
        pressKeys({"ctrl+o"});
        QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(pid, "Открыть").isEmpty(), 30000);
        pressKeys({"Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(windowsOf(pid).size() == 1, 30000);
        ide.kill();
        ide.waitForFinished();
    }

    // Guards against losing typed text to kill -9: the recovery copy holds it byte for byte and
    // the next start offers it back ("Восстановить").
    void killedIdeOffersTextBack() {
        QTemporaryDir user;
        const QString file = m_work.filePath("A.java");
        writeBytes(file, "class A {}\n");
        const QProcessEnvironment env = environmentWithUser(user.path());
        const QString exe = QStringLiteral(VESK_STAGE_DIR "/Vesk-mini");
        const QString copyPath = copyLeftByKilledIde(user.path(), file, "// typed, never saved");
        QVERIFY(!copyPath.isEmpty());
        const QByteArray typed = "class A {}\n// typed, never saved";
        const auto copy = recoveryCopyFromBytes(readBytes(copyPath));
        QVERIFY(copy);
        QCOMPARE(copy->file, file);
        QCOMPARE(copy->text, typed);
        QCOMPARE(readBytes(file), QByteArray("class A {}\n"));

        QStringList found;
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(exe);
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!(found = windowsOf(second.processId(), "Vesk-mini")).isEmpty(),
                                 30000);
        xdotool({"windowactivate", "--sync", found.first()});
        pressKeys({"Return"}); // Восстановить, the question's first button
        QTRY_VERIFY_WITH_TIMEOUT(!(found = windowsOf(second.processId(), "A.java *")).isEmpty(),
                                 30000);
        xdotool({"windowactivate", "--sync", found.first()});
        pressKeys({"ctrl+s"});
        QTRY_COMPARE(readBytes(file), typed + '\n');
        // Saved: no copy is left for a third start.
        QTRY_COMPARE(recoveryCopies(user.path()), QStringList{});
        second.kill();
        second.waitForFinished();
    }

    // Guards the recovered text after kill -9: it is unsaved (the caption's "*", closing asks),
    // one Ctrl+Z gives the file's own text and never an empty editor, Ctrl+Y the recovered text
    // again, Ctrl+S after Ctrl+Z writes the file's own text, and the copy stays until that Save.
    void restoredTextIsUnsaved_data() {
        QTest::addColumn<bool>("fileAsArgument");
        QTest::newRow("started without a file") << false;
        QTest::newRow("started with the file") << true;
    }
    void restoredTextIsUnsaved() {
        QFETCH(bool, fileAsArgument);
        QTemporaryDir user;
        const QString file = m_work.filePath("A.java");
        const QByteArray own = "class A {}\n";
        writeBytes(file, own);
        QVERIFY(!copyLeftByKilledIde(user.path(), file, "// typed, never saved").isEmpty());
        const QByteArray typed = own + "// typed, never saved";

        m_session = std::make_unique<IdeSession>(m_ide.path(),
                                                 fileAsArgument ? QStringList{file} : QStringList{},
                                                 user.path(), QList<int>{0}); // Восстановить
        window().resize(1100, 700);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QCOMPARE(dialogs().questions.size(), 1);
        QCOMPARE(documentBytes(editor()), typed);
        QCOMPARE(window().windowTitle(), file + " *");

        dialogs().askAnswers = {Cancel};
        xdotool({"windowactivate", "--sync", QString::number(window().winId())});
        QProcess::execute("wmctrl", {"-i", "-c", QString::number(window().winId())});
        QTRY_COMPARE(dialogs().questions.size(), 2);
        QCOMPARE(dialogs().questions[1].text, QString("Сохранить изменения в «A.java»?"));
        QVERIFY(window().isVisible());

        clickWidget(editor().viewport());
        pressKeys({"ctrl+z"});
        QTRY_COMPARE(documentBytes(editor()), own);
        QTRY_COMPARE(window().windowTitle(), file);
        // Back at the file's text, the copy still holds the recovered one.
        QTest::qWait(RecoveryKeeper::DelayMs + 500);
        const QStringList copies = recoveryCopies(user.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(recoveryCopyFromBytes(readBytes(copies[0]))->text, typed);

        pressKeys({"ctrl+y"});
        QTRY_COMPARE(documentBytes(editor()), typed);
        QTRY_COMPARE(window().windowTitle(), file + " *");
        pressKeys({"ctrl+z", "ctrl+s"});
        QTRY_COMPARE(recoveryCopies(user.path()), QStringList{});
        QCOMPARE(readBytes(file), own);
        QCOMPARE(dialogs().messages, QStringList{});
    }
};

QTEST_MAIN(UnsavedWorkX11Test)
#include "unsaved_work_x11_test.moc"

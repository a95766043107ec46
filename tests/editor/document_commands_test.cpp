#include "core/line_file.h"
#include "editor/change_bar.h"
#include "editor/document.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "support/golden_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "templates/example_texts.h"
#include "templates/templates_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

Q_DECLARE_METATYPE(Command)

namespace {

using Session = IdeSession;

enum { Save, DontSave, Cancel };
const QStringList kUnsavedButtons{"Сохранить", "Не сохранять", "Отмена"};

// The template the new-file command writes as first.java.
const QString kFirstJavaGolden = QStringLiteral("editor/newFirstJava.txt");

} // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT
    QString m_savedWorkingDir;
    QTemporaryDir m_ide;
    QTemporaryDir m_work;

private slots:
    void init() {
        m_savedWorkingDir = QDir::currentPath();
        QVERIFY(m_ide.isValid() && m_work.isValid());
        for (QTemporaryDir* dir : {&m_ide, &m_work})
            for (const QString& name :
                 QDir(dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
                QVERIFY(QFile::remove(dir->filePath(name)) ||
                        QDir(dir->filePath(name)).removeRecursively());
    }
    void cleanup() { QDir::setCurrent(m_savedWorkingDir); }

    void open_data() {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute path") << false;
        QTest::newRow("bare name in the start folder") << true;
    }
    // Guards the state after a confirmed and a cancelled Open: text, file, caption, folder, and
    // the IDE's own working folder, which Open never changes.
    void open() {
        QFETCH(bool, relative);
        const QString file = m_work.filePath("Main.java");
        writeBytes(file, "class Main {\n}\n");
        // A bare name is taken from the folder the IDE was started in; otherwise the IDE starts
        // elsewhere, so that entering the file's folder would show.
        QVERIFY(QDir::setCurrent(relative ? m_work.path() : m_ide.path()));
        const QString startFolder = QDir::currentPath();
        const QString chosen = relative ? QStringLiteral("Main.java") : file;
        Session s(m_ide.path());
        s.window().showOutput("last command");
        s.dialogs().answer(chosen);
        s.trigger(Command::OpenFile);

        QCOMPARE(s.dialogs().shownDialogs.size(), 1);
        QCOMPARE(s.dialogs().shownDialogs[0].filter, QStringLiteral("Файлы Java (*.java)"));
        QCOMPARE(s.dialogs().shownDialogs[0].kind, FileDialog::Open);
        QCOMPARE(EditorLines(s.editor()).list(), (QStringList{"class Main {", "}"}));
        QCOMPARE(EditorLines(s.editor()).caretLine(), 1);
        QCOMPARE(s.ide.document().filePath(), file);
        QCOMPARE(s.window().windowTitle(), file);
        QCOMPARE(s.ide.document().ioFolder(), m_work.path() + "/");
        QCOMPARE(s.outputLine(), QStringLiteral("last command"));
        QCOMPARE(QDir::currentPath(), startFolder);

        // Cancelled: everything stays, the folder is worked out again from the file.
        EditorLines(s.editor()).append("// typed");
        s.ide.document().setIoFolder("/elsewhere/");
        s.dialogs().askAnswers = {DontSave};
        s.trigger(Command::OpenFile);
        QCOMPARE(s.dialogs().shownDialogs.size(), 2);
        QCOMPARE(EditorLines(s.editor()).list(), (QStringList{"class Main {", "}", "// typed"}));
        QCOMPARE(s.window().windowTitle(), file + " *");
        QCOMPARE(s.ide.document().filePath(), file);
        QCOMPARE(s.ide.document().ioFolder(), m_work.path() + "/");
        QVERIFY(s.dialogs().messages.isEmpty());
    }

    // Guards against Open leaving the input/output folder behind a file that Save as moved.
    void cancelledOpenFollowsSaveAs() {
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class A {}"});
        const QString newFolder = m_work.filePath("new folder");
        QVERIFY(QDir().mkpath(newFolder));
        s.dialogs().answer(newFolder + "/A.java");
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.ide.document().ioFolder(), QStringLiteral("/")); // Save as leaves it alone
        s.trigger(Command::OpenFile);                               // cancelled
        QCOMPARE(s.ide.document().ioFolder(), newFolder + "/");
        QCOMPARE(readBytes(newFolder + "/A.java"), QByteArray("class A {}\n"));
    }

    // Guards against an unreadable file clearing the editor or taking over the file name.
    void openUnreadableKeepsEverything() {
        writeBytes(m_work.filePath("Main.java"), "class Main {}\n");
        Session s(m_ide.path(), {m_work.filePath("Main.java")});
        s.ide.document().setIoFolder("/kept/");
        s.dialogs().answer(m_work.filePath("Missing.java"));
        s.trigger(Command::OpenFile);
        QCOMPARE(s.dialogs().messages.size(), 1);
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"class Main {}"});
        QCOMPARE(s.ide.document().filePath(), m_work.filePath("Main.java"));
        QCOMPARE(s.window().windowTitle(), m_work.filePath("Main.java"));
        QCOMPARE(s.ide.document().ioFolder(), QStringLiteral("/kept/"));
    }

    // Guards Save without a file: a cancel writes nothing and asks again next time; after a
    // choice Save writes without asking.
    void saveAsksOnlyWithoutFile() {
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class B {}"});
        s.trigger(Command::SaveFile);
        s.trigger(Command::SaveFile);
        QCOMPARE(s.dialogs().shownDialogs.size(), 2);
        QVERIFY(s.ide.document().filePath().isEmpty());
        QVERIFY(s.dialogs().messages.isEmpty());
        QCOMPARE(QDir(m_work.path()).entryList(QDir::Files), QStringList());

        const FileDialog shown = s.dialogs().shownDialogs[0];
        QCOMPARE(shown.kind, FileDialog::Save);
        QCOMPARE(shown.filter, QStringLiteral("Файлы java (*.java)"));
        QCOMPARE(shown.defaultSuffix, QStringLiteral("java"));

        s.dialogs().answer(m_work.filePath("B.java"));
        s.trigger(Command::SaveFile);
        QCOMPARE(s.ide.document().filePath(), m_work.filePath("B.java"));
        QCOMPARE(s.window().windowTitle(), m_work.filePath("B.java"));
        QCOMPARE(readBytes(m_work.filePath("B.java")), QByteArray("class B {}\n"));

        EditorLines(s.editor()).append("// more");
        s.trigger(Command::SaveFile);
        QCOMPARE(s.dialogs().shownDialogs.size(), 3);
        QCOMPARE(readBytes(m_work.filePath("B.java")), QByteArray("class B {}\n// more\n"));
    }

    void saveAsProposal_data() {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("selected class name") << false << "Helper"
                                             << "Helper.java";
        QTest::newRow("nothing selected: the public class") << false << ""
                                                            << "Main.java";
        QTest::newRow("file set: last name kept") << true << "Helper"
                                                  << "LastChosen.java";
    }
    // Guards the name Save as proposes, and that a cancel keeps the current file.
    void saveAsProposal() {
        QFETCH(bool, withFile);
        QFETCH(QString, selection);
        QFETCH(QString, proposed);
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class Helper {}", "public class Main {", "}"});
        if (withFile) {
            s.ide.document().setFilePath(m_work.filePath("Current.java"));
            s.ide.document().saveDialog().fileName = "LastChosen.java";
        }
        if (!selection.isEmpty())
            s.editor().setSelection(0, 6, 0, 6 + selection.size());
        QCOMPARE(s.editor().selectedText(), selection);
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.dialogs().shownDialogs.size(), 1);
        QCOMPARE(s.dialogs().shownDialogs[0].fileName, proposed);
        QCOMPARE(s.ide.document().filePath(),
                 withFile ? m_work.filePath("Current.java") : QString());
        QCOMPARE(QDir(m_work.path()).entryList(QDir::Files), QStringList());
    }

    // Guards against a file with "\r\n" ends being written back with them.
    void crlfFileSavedWithLf() {
        writeBytes(m_work.filePath("W.java"), "class W {\r\n\r\n  int x;\r\n}");
        Session s(m_ide.path());
        s.dialogs().answer(m_work.filePath("W.java"));
        s.trigger(Command::OpenFile);
        s.trigger(Command::SaveFile);
        QCOMPARE(readBytes(m_work.filePath("W.java")), QByteArray("class W {\n\n  int x;\n}\n"));
    }

    // Guards the failed write: reported, nothing created or truncated, the new name kept.
    void saveFailure() {
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class C {}"});
        const QString missingFolder = m_work.filePath("missing/C.java");
        s.dialogs().answer(missingFolder);
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.dialogs().messages.size(), 1);
        QCOMPARE(s.ide.document().filePath(), missingFolder);
        QVERIFY(!QFile::exists(missingFolder));

        const QString readOnly = m_work.filePath("R.java");
        writeBytes(readOnly, "old text\n");
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup));
        s.ide.document().setFilePath(readOnly);
        s.trigger(Command::SaveFile);
        QCOMPARE(s.dialogs().messages.size(), 2);
        QCOMPARE(readBytes(readOnly), QByteArray("old text\n"));
    }

    // Guards the new-file command right after start and run twice: the template written byte for
    // byte, then only loaded; folder and output line as the command leaves them, and the working
    // folder untouched.
    void newFileTwice() {
        QVERIFY(QDir::setCurrent(m_work.path()));
        Session s(m_ide.path());
        const QString appDir = m_ide.path() + "/";
        s.window().showOutput("old output");
        s.trigger(Command::NewFirstJava);

        VESK_COMPARE_GOLDEN(readBytes(appDir + "first.java"), kFirstJavaGolden);
        VESK_COMPARE_GOLDEN(textBytes(s.editor()), kFirstJavaGolden);
        QCOMPARE(s.ide.document().filePath(), appDir + "first.java");
        QCOMPARE(s.ide.document().ioFolder(), appDir);
        QCOMPARE(QDir::currentPath(), m_work.path());
        QCOMPARE(s.outputLine(), QString());
        QCOMPARE(s.window().windowTitle(), QStringLiteral("Vesk-mini"));
        QVERIFY(s.dialogs().messages.isEmpty());

        // Second run: the pupil's own first.java is loaded as it is; the output line names the
        // file the last build or run command worked on.
        writeBytes(appDir + "first.java", "class first { /* mine */ }\r\n");
        s.ide.document().setFilePath(m_work.filePath("Other.java"));
        s.ide.noteBuiltFile("Other.java");
        EditorLines(s.editor()).set({"something else"});
        s.dialogs().askAnswers = {DontSave};
        s.trigger(Command::NewFirstJava);
        QCOMPARE(readBytes(appDir + "first.java"), QByteArray("class first { /* mine */ }\r\n"));
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"class first { /* mine */ }"});
        QCOMPARE(s.ide.document().filePath(), appDir + "first.java");
        QCOMPARE(QDir::currentPath(), m_work.path());
        QCOMPARE(s.outputLine(), QStringLiteral("Other.java"));
    }

    // Guards the new-file command where first.java cannot be written: reported, and the editor's
    // text, the file and the folder stay as they were. /proc stands for a read-only IDE folder:
    // no one, root included, creates files there. Where the user may not write it, first.java
    // goes to the home instead, which a file in its place stops too.
    void newFileInReadOnlyFolder() {
        Session s(QStringLiteral("/proc"));
        const QString home = s.user.path + "/home";
        QVERIFY(QDir(home).removeRecursively());
        writeBytes(home, "not a folder");
        s.ide.document().setFilePath(m_work.filePath("Main.java"));
        s.ide.document().setIoFolder(m_work.path() + "/");
        EditorLines(s.editor()).set({"class Main {}"});
        s.dialogs().askAnswers = {DontSave};
        s.trigger(Command::NewFirstJava);
        QCOMPARE(s.dialogs().messages.size(), 1);
        QCOMPARE(s.ide.document().filePath(), m_work.filePath("Main.java"));
        QCOMPARE(s.ide.document().ioFolder(), m_work.path() + "/");
        QVERIFY(!QFile::exists("/proc/first.java"));
        QCOMPARE(readBytes(home), QByteArray("not a folder"));
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"class Main {}"});
    }

    // Guards the edit commands: each acts on the selection only and undo/redo step back and on.
    void editCommands() {
        Session s(m_ide.path());
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText("before");
        EditorLines(s.editor()).set({"alpha beta"});
        s.editor().setCursorPosition(0, 0);
        s.trigger(Command::Cut);             // cut without a selection
        s.trigger(Command::Copy);            // copy without a selection
        s.trigger(Command::DeleteSelection); // delete without a selection
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"alpha beta"});

        s.editor().setSelection(0, 6, 0, 10);
        s.trigger(Command::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("beta"));
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{"alpha beta"});
        s.editor().setSelection(0, 0, 0, 5);
        s.trigger(Command::Cut);
        QCOMPARE(clipboard->text(), QStringLiteral("alpha"));
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{" beta"});
        s.editor().setSelection(0, 1, 0, 5);
        s.trigger(Command::Paste); // paste replaces the selection
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{" alpha"});
        s.trigger(Command::SelectAll);
        QCOMPARE(s.editor().selectedText(), QStringLiteral(" alpha\n"));
        s.trigger(Command::DeleteSelection);
        QCOMPARE(EditorLines(s.editor()).count(), 0);
        s.trigger(Command::Undo);
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{" alpha"});
        s.trigger(Command::Redo);
        QCOMPARE(EditorLines(s.editor()).count(), 0);
    }

    // Guards the font commands: one point per step, and no lower limit.
    void fontSize() {
        Session s(m_ide.path());
        const int start = s.editor().fontSize();
        s.trigger(Command::EnlargeFont);
        QCOMPARE(s.editor().fontSize(), start + 1);
        for (int i = 0; i < start + 4; ++i)
            s.trigger(Command::ShrinkFont);
        QCOMPARE(s.editor().fontSize(), -3);
        s.trigger(Command::EnlargeFont);
        QCOMPARE(s.editor().fontSize(), -2);
    }

    // Guards Close: asked first, "Не сохранять" closes the window and the text is not written
    // anywhere; unchanged text closes without a question.
    void closeDropsText() {
        writeBytes(m_work.filePath("Main.java"), "class Main {}\n");
        Session s(m_ide.path(), {m_work.filePath("Main.java")});
        s.window().show();
        EditorLines(s.editor()).append("// unsaved");
        s.dialogs().askAnswers = {DontSave};
        s.trigger(Command::CloseWindow);
        QVERIFY(!s.window().isVisible());
        QCOMPARE(s.dialogs().questions.size(), 1);
        QCOMPARE(readBytes(m_work.filePath("Main.java")), QByteArray("class Main {}\n"));
        QVERIFY(s.dialogs().messages.isEmpty());

        Session unchanged(m_ide.path(), {m_work.filePath("Main.java")});
        unchanged.window().show();
        unchanged.trigger(Command::CloseWindow);
        QVERIFY(!unchanged.window().isVisible());
        QCOMPARE(unchanged.dialogs().questions.size(), 0);
    }

    // Guards every command that replaces the text against dropping unsaved changes: asked
    // first; Отмена keeps everything, Не сохранять goes on, Сохранить writes the file first
    // (through Save as without a file, whose cancel stops too); no question when unchanged. A
    // template is one undoable step.
    void unsavedChanges_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<int>("answer"); // -1: the text is unchanged
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("written");
        QTest::newRow("Open, Отмена") << Command::OpenFile << true << int(Cancel) << false << false;
        QTest::newRow("Open, Не сохранять")
            << Command::OpenFile << true << int(DontSave) << true << false;
        QTest::newRow("Open, Сохранить") << Command::OpenFile << true << int(Save) << true << true;
        QTest::newRow("Open, unchanged") << Command::OpenFile << true << -1 << true << false;
        QTest::newRow("new file, Отмена")
            << Command::NewFirstJava << true << int(Cancel) << false << false;
        QTest::newRow("new file, Сохранить")
            << Command::NewFirstJava << true << int(Save) << true << true;
        QTest::newRow("template, Отмена")
            << Command::NewConsoleProgram << true << int(Cancel) << false << false;
        QTest::newRow("template, Не сохранять")
            << Command::NewConsoleProgram << true << int(DontSave) << true << false;
        QTest::newRow("input/output template, Сохранить")
            << Command::NewInputOutputProgram << true << int(Save) << true << true;
        QTest::newRow("no file, Сохранить, Save as cancelled")
            << Command::OpenFile << false << int(Save) << false << false;
    }
    void unsavedChanges() {
        QFETCH(Command, command);
        QFETCH(bool, withFile);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, written);
        const QString file = m_work.filePath("Sum.java");
        const QString other = m_work.filePath("Other.java");
        writeBytes(file, "class Sum {}\n");
        writeBytes(other, "class Other {}\n");
        Session s(m_ide.path(), withFile ? QStringList{file} : QStringList{});
        if (answer >= 0) {
            EditorLines(s.editor()).append("// typed");
            s.dialogs().askAnswers = {answer};
        }
        QCOMPARE(s.editor().isModified(), answer >= 0);
        const QByteArray before = textBytes(s.editor());
        // The Open dialog's choice; without a file, Save as is shown first and cancelled.
        if (!withFile)
            s.dialogs().cancel();
        s.dialogs().answer(other);
        s.trigger(command);

        QCOMPARE(s.dialogs().questions.size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(s.dialogs().questions[0].text,
                     withFile ? QString("Сохранить изменения в «Sum.java»?")
                              : QString("Сохранить изменения в «Без имени»?"));
            QCOMPARE(s.dialogs().questions[0].buttons, kUnsavedButtons);
        }
        QCOMPARE(textBytes(s.editor()) != before, replaced);
        QCOMPARE(readBytes(file), written ? before : QByteArray("class Sum {}\n"));
        QVERIFY(s.dialogs().messages.isEmpty());
        if (!withFile) {
            QCOMPARE(s.dialogs().shownDialogs.size(), 1);
            QCOMPARE(s.dialogs().shownDialogs[0].fileName, QString());
        }
        if (replaced &&
            (command == Command::NewConsoleProgram || command == Command::NewInputOutputProgram)) {
            s.editor().undo();
            QCOMPARE(textBytes(s.editor()), before);
        }
    }

    // Guards "Шаблоны проектов → Использовать" over unsaved text: it appends and drops nothing,
    // so it asks nothing and writes nothing, and one undo takes the example away again.
    void useExampleAsksNothing() {
        const QString file = m_work.filePath("Sum.java");
        writeBytes(file, "class Sum {}\n");
        Session s(m_ide.path(), {file});
        EditorLines(s.editor()).append("// typed");
        const QByteArray before = textBytes(s.editor());
        TemplatesWindow& window = s.ide.templatesWindow();
        childNamed<QListWidget>(&window, "exampleList")->setCurrentRow(2);
        window.useExample();
        QCOMPARE(textBytes(s.editor()), before + joinLines(exampleTexts().at(2).lines));
        QCOMPARE(s.dialogs().questions.size(), 0);
        QCOMPARE(readBytes(file), QByteArray("class Sum {}\n"));
        QCOMPARE(s.window().windowTitle(), file + " *");
        s.editor().undo();
        QCOMPARE(textBytes(s.editor()), before);
    }

    // Guards Save as onto another file that exists: asked first, Отмена writes nothing and keeps
    // the current file, Заменить writes.
    void saveAsOverExistingFileAsks() {
        const QString other = m_work.filePath("Other.java");
        writeBytes(other, "class Other {}\n");
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class New {}"});
        s.dialogs().answer(other);
        s.dialogs().askAnswers = {1};
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.dialogs().questions.size(), 1);
        QCOMPARE(s.dialogs().questions[0].text,
                 QString("Файл «Other.java» уже существует. Заменить?"));
        QCOMPARE(s.dialogs().questions[0].buttons, (QStringList{"Заменить", "Отмена"}));
        QCOMPARE(readBytes(other), QByteArray("class Other {}\n"));
        QCOMPARE(s.ide.document().filePath(), QString());

        // Save without a file takes the same road; Заменить writes.
        s.dialogs().answer(other);
        s.dialogs().askAnswers = {0};
        s.trigger(Command::SaveFile);
        QCOMPARE(s.dialogs().questions.size(), 2);
        QCOMPARE(readBytes(other), QByteArray("class New {}\n"));
        QCOMPARE(s.ide.document().filePath(), other);
        QVERIFY(!s.editor().isModified());

        // Save as onto the current file itself asks nothing.
        s.dialogs().answer(other);
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.dialogs().questions.size(), 2);
        QVERIFY(s.dialogs().messages.isEmpty());
    }

    // Guards the conversion of the editor's text: a Windows-1251 file shows right once, a second
    // run garbles it, and nothing is saved.
    void convertEditorText() {
        writeBytes(m_work.filePath("Hello.java"), "// \xCF\xF0\xE8\xE2\xE5\xF2\n");
        Session s(m_ide.path(), {m_work.filePath("Hello.java")});
        s.trigger(Command::ConvertCp1251ToUtf8);
        QCOMPARE(textBytes(s.editor()), QByteArray("// Привет\n"));
        s.trigger(Command::ConvertCp1251ToUtf8);
        QCOMPARE(EditorLines(s.editor()).at(0), QStringLiteral("// РџСЂРёРІРµС‚"));
        QCOMPARE(s.ide.document().filePath(), m_work.filePath("Hello.java"));
        QCOMPARE(readBytes(m_work.filePath("Hello.java")),
                 QByteArray("// \xCF\xF0\xE8\xE2\xE5\xF2\n"));
    }

    // Guards the conversion against two undo steps (the first showing an empty editor) and
    // against marking a text whose bytes it leaves as they are.
    void conversionIsOneUndoStep_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("converted");
        QTest::newRow("cp1251") << QByteArray("class A {}\n// \xCF\xF0\xE8\n")
                                << QByteArray("class A {}\n// При\n");
        QTest::newRow("pure ASCII") << QByteArray("class A {}\n") << QByteArray("class A {}\n");
        QTest::newRow("pure ASCII, no final break")
            << QByteArray("class A {}") << QByteArray("class A {}");
    }
    void conversionIsOneUndoStep() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, converted);
        const QString path = m_work.filePath("A.java");
        writeBytes(path, file);
        Session s(m_ide.path(), {path});
        s.trigger(Command::ConvertCp1251ToUtf8);
        QCOMPARE(documentBytes(s.editor()), converted);
        const bool changed = converted != file;
        QCOMPARE(s.window().windowTitle(), changed ? path + " *" : path);
        QCOMPARE(s.editor().changeBar().unsavedLines().isEmpty(), !changed);
        QCOMPARE(s.editor().isUndoAvailable(), changed);
        s.editor().undo();
        QCOMPARE(documentBytes(s.editor()), file);
        QCOMPARE(s.window().windowTitle(), path);
        QCOMPARE(s.editor().changeBar().unsavedLines(), QList<int>{});
    }

    // Guards the one road of a Save from the registry: the document writes the file and sets its
    // saved point first, then tells `saved` once, whose listeners (the check, the recent files)
    // find the file already holding the text.
    void saveReportsAfterWriting() {
        const QString path = m_work.filePath("A.java");
        writeBytes(path, "class A {}\n");
        Session s(m_ide.path(), {path});
        EditorLines(s.editor()).append("// more");
        QStringList told;
        QByteArray onDisk;
        bool modified = true;
        QObject::connect(&s.ide.document(), &Document::saved, [&](const QString& saved) {
            told << saved;
            onDisk = readBytes(saved);
            modified = s.ide.document().isModified();
        });
        s.trigger(Command::SaveFile);
        QCOMPARE(told, QStringList{path});
        QCOMPARE(onDisk, QByteArray("class A {}\n// more\n"));
        QVERIFY(!modified);
        QCOMPARE(s.window().windowTitle(), path);
    }

    // Guards the caption after Save as: it names the new file, the one the next Save writes and
    // the close question names, not the old one.
    void captionNamesTheFileSaveWrites() {
        const QString old = m_work.filePath("Old.java");
        writeBytes(old, "class Old {}\n");
        Session s(m_ide.path(), {old});
        EditorLines(s.editor()).append("// more");
        QCOMPARE(s.window().windowTitle(), old + " *");
        const QString renamed = m_work.filePath("New.java");
        s.dialogs().answer(renamed);
        s.trigger(Command::SaveFileAs);
        QCOMPARE(s.window().windowTitle(), renamed);
        EditorLines(s.editor()).append("// still more");
        QCOMPARE(s.window().windowTitle(), renamed + " *");
        s.trigger(Command::SaveFile);
        QCOMPARE(readBytes(renamed), QByteArray("class Old {}\n// more\n// still more\n"));
        QCOMPARE(readBytes(old), QByteArray("class Old {}\n"));
        QCOMPARE(s.window().windowTitle(), renamed);
    }

    // Guards the exported page: complete, titled, UTF-8, with the whole text and every special
    // character shown as typed (read back by an independent HTML parser).
    void htmlExportDocument() {
        Session s(m_ide.path());
        const QStringList lines{"", "// a < b && c > \"d\"", "class Ё<T> { String s = \"<br>\"; }",
                                "   int x = 1 & 2;", ""};
        EditorLines(s.editor()).set(lines);
        s.dialogs().answer(m_work.filePath("out.html"));
        s.trigger(Command::ExportHtml);

        const FileDialog shown = s.dialogs().shownDialogs.at(0);
        QCOMPARE(shown.fileName, QStringLiteral("File_export_html"));
        QCOMPARE(shown.defaultSuffix, QStringLiteral("html"));
        QCOMPARE(shown.filter, QStringLiteral("Файлы (*.html)"));
        QCOMPARE(shown.kind, FileDialog::Save);

        const QByteArray html = readBytes(m_work.filePath("out.html"));
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        QVERIFY(html.contains("<meta charset=\"UTF-8\">"));
        QVERIFY(html.contains("'Courier New'"));
        QTextDocument document;
        document.setHtml(QString::fromUtf8(html));
        QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle),
                 QStringLiteral("File_export_html"));
        // Every line with its break; the parser may add a blank of its own after the last.
        const QString plain = document.toPlainText();
        const QString text = lines.join(u'\n') + u'\n';
        QCOMPARE(plain.left(text.size()), text);
        QVERIFY(plain.mid(text.size()).trimmed().isEmpty());

        // The dialog proposes the last chosen file next time; a cancel writes nothing.
        QFile::remove(m_work.filePath("out.html"));
        s.trigger(Command::ExportHtml);
        QCOMPARE(s.dialogs().shownDialogs.at(1).fileName, m_work.filePath("out.html"));
        QVERIFY(!QFile::exists(m_work.filePath("out.html")));
        QVERIFY(s.dialogs().messages.isEmpty());
    }

    // Guards the export's own message when the page cannot be written.
    void htmlExportWriteFailure() {
        Session s(m_ide.path());
        EditorLines(s.editor()).set({"class A {}"});
        s.dialogs().answer(m_work.filePath("no such folder/page.html"));
        s.trigger(Command::ExportHtml);
        QCOMPARE(s.dialogs().messages, QStringList{"Ошибка при сохранении файла"});
    }
};

QTEST_MAIN(DocumentCommandsTest)
#include "document_commands_test.moc"

#include "app/main_window.h"
#include "core/heavy_file.h"
#include "core/user_settings.h"
#include "editor/completion_popup.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "support/child_run.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the start-up sequence: paths, jdk.ini mapping, the jdk folder and the start file.
    void startup_data() {
        QTest::addColumn<QByteArray>("jdkIni"); // "-" means no jdk.ini
        QTest::addColumn<bool>("jdkFolder");
        QTest::addColumn<QString>("argument"); // "-" no argument; "@" prefix = in the work folder
        QTest::addColumn<QStringList>("settings"); // as jdk.ini's lines; "@" = the IDE's folder
        QTest::addColumn<bool>("loaded");

        const QStringList defaults{"", "", "", "false", "false", ""};
        QTest::newRow("no argument, nothing beside")
            << QByteArray("-") << false << "-" << defaults << false;
        QTest::newRow("jdk folder used without jdk.ini")
            << QByteArray("-") << true << "@Main.java"
            << QStringList{"@jdk", "", "", "false", "false", ""} << true;
        QTest::newRow("jdk.ini wins over jdk folder")
            << QByteArray("/opt/jdk\nxterm\n-Xmx64m\ntrue\ntrue\n-Xlint\n") << true << "@Main.java"
            << QStringList{"/opt/jdk", "xterm", "-Xmx64m", "true", "true", "-Xlint"} << true;
        QTest::newRow("empty jdk.ini keeps defaults")
            << QByteArray("") << false << "@Main.java" << defaults << true;
        QTest::newRow("three lines still load the start file")
            << QByteArray("/j\nkonsole\n-ea\n") << false << "@Main.java"
            << QStringList{"/j", "konsole", "-ea", "false", "false", ""} << true;
        QTest::newRow("seven lines: the seventh ignored")
            << QByteArray("a\nb\nc\ntrue\ne\nf\ng\n") << false << "@Main.java"
            << QStringList{"a", "b", "c", "true", "false", "f"} << true;
        QTest::newRow("crlf and no final break")
            << QByteArray("/j\r\n\r\n-ea -Dx=1\r\nfalse\r\ntrue\r\n-g") << false << "@Main.java"
            << QStringList{"/j", "", "-ea -Dx=1", "false", "true", "-g"} << true;
        // Only the exact word switches a version line on.
        QTest::newRow("True with a capital letter is off")
            << QByteArray("\n\n\nTrue\nTRUE\n\n") << false << "@Main.java" << defaults << true;
        QTest::newRow("missing start file")
            << QByteArray("-") << false << "@Missing.java" << defaults << false;
        QTest::newRow("lines taken whole, blanks kept")
            << QByteArray(" /j \n xterm\n") << false << "@Main.java"
            << QStringList{" /j ", " xterm", "", "false", "false", ""} << true;
    }
    void startup() {
        QFETCH(QByteArray, jdkIni);
        QFETCH(bool, jdkFolder);
        QFETCH(QString, argument);
        QFETCH(QStringList, settings);
        QFETCH(bool, loaded);

        QTemporaryDir ideDir, work;
        const QString appDir = ideDir.path() + "/";
        if (jdkIni != "-")
            writeBytes(appDir + "jdk.ini", jdkIni);
        if (jdkFolder)
            QVERIFY(QDir().mkpath(appDir + "jdk"));
        writeBytes(work.filePath("Main.java"), "class Main {}\r\n");
        QStringList args;
        if (argument != "-")
            args << work.filePath(argument.mid(1));

        IdeSession s(ideDir.path(), args);
        const Ide& ide = s.ide;
        QCOMPARE(ide.paths().exePath, appDir + "Vesk-mini");
        QCOMPARE(ide.paths().appDir, appDir);
        QCOMPARE(ide.paths().startFolder, QDir::currentPath());
        QCOMPARE(ide.document().filePath(), args.value(0));
        QCOMPARE(ide.document().ioFolder(), args.isEmpty() ? QString("/") : work.path() + "/");
        for (QString& line : settings)
            line.replace("@", appDir);
        QCOMPARE(s.settingsLines(), settings);
        QCOMPARE(EditorLines(s.editor()).list(),
                 loaded ? QStringList{"class Main {}"} : QStringList{});
        QCOMPARE(s.window().windowTitle(), loaded ? args.value(0) : QString("Vesk-mini"));
        QCOMPARE(childNamed<QLabel>(&s.window(), "versionLabel")->text(),
                 QString("Версия: 2.0.03.exp"));
        QCOMPARE(s.dialogs().messages, QStringList{});
    }

    // Guards the start file given without a folder: it is found in the folder the IDE was
    // started in and made absolute there (the caption still shows it as given), the
    // input/output folder is that folder, not the root, and the IDE leaves the working folder
    // as it was.
    void relativeStartFile() {
        QTemporaryDir ideDir, work;
        writeBytes(work.filePath("Main.java"), "x\n");
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const QString startFolder = QDir::currentPath();
        auto s = std::make_unique<IdeSession>(ideDir.path(), QStringList{"Main.java"});
        const QString afterStart = QDir::currentPath();
        QDir::setCurrent(old);
        QCOMPARE(afterStart, startFolder);
        QCOMPARE(s->ide.paths().startFolder, startFolder);
        QCOMPARE(s->ide.document().filePath(), startFolder + "/Main.java");
        QCOMPARE(s->window().windowTitle(), QString("Main.java"));
        QCOMPARE(s->ide.document().ioFolder(), startFolder + "/");
        QCOMPARE(EditorLines(s->editor()).list(), QStringList{"x"});
    }

    // Guards a start file that is there but cannot be read as a file: a FIFO (start-up used to
    // wait for a writer forever), /dev/zero (it used to grow without end), a write-only file
    // (it opened empty and the next Save destroyed it), a folder. Each is reported in Russian
    // once the window is up, the editor stays empty, and the file is not taken as the current
    // one, so Save asks for a name instead of writing over it.
    void unreadableStartFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the path
        const QString notRegular = QStringLiteral(
            "Не удаётся открыть файл «%1»: это не обычный файл, а устройство, канал или сокет.");
        const QString cannotOpen =
            QStringLiteral("Не удаётся открыть файл «%1»: его нет или нет права на чтение.");
        QTest::newRow("FIFO") << "fifo" << notRegular;
        QTest::newRow("/dev/zero") << "zero" << notRegular;
        QTest::newRow("write-only file") << "write-only" << cannotOpen;
        // Named as a folder: "missing" would send the teacher looking for a file that is there.
        QTest::newRow("folder") << "folder"
                                << QStringLiteral(
                                       "Не удаётся открыть файл «%1»: это папка, а не файл.");
    }
    void unreadableStartFile() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Root reads any file: the write-only row runs as an ordinary user.
        if (kind == "write-only" && geteuid() == 0 && !inChildRun()) {
            VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
            return;
        }
        QTemporaryDir ideDir, work;
        QString start = work.filePath("Main.java");
        if (kind == "fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(start).constData(), 0666) == 0);
        } else if (kind == "zero") {
            start = "/dev/zero";
        } else if (kind == "write-only") {
            writeBytes(start, "class Main {} // the pupil's work\n");
            QVERIFY(QFile::setPermissions(start, QFile::WriteOwner));
        } else {
            QVERIFY(QDir().mkpath(start));
        }

        IdeSession s(ideDir.path(), {start});
        QTRY_COMPARE(s.dialogs().messages, QStringList{message.arg(start)});
        QCOMPARE(EditorLines(s.editor()).list(), QStringList{});
        QCOMPARE(s.ide.document().filePath(), QString());
        QCOMPARE(s.ide.document().ioFolder(), QString("/"));
        QCOMPARE(s.window().windowTitle(), QString("Vesk-mini"));

        EditorLines(s.editor()).set({"class Other {}"});
        s.trigger(Command::SaveFile);
        QCOMPARE(s.dialogs().shownDialogs.size(), 1);
        if (kind == "write-only") {
            QVERIFY(QFile::setPermissions(start, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(readBytes(start), QByteArray("class Main {} // the pupil's work\n"));
        }
    }

    // Guards a start file with a line too long for the editor: it was read at once, without the
    // question a file opened later gets, and the window took seconds to come up. The question now
    // comes once the window is up; "Открыть" opens the file as given and saves it byte for byte,
    // "Отмена" leaves the editor empty and the file never the one a Save writes.
    void heavyStartFileAskedOverWindow_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Открыть") << 0;
        QTest::newRow("Отмена") << 1;
    }
    void heavyStartFileAskedOverWindow() {
        QFETCH(int, answer);
        QTemporaryDir ideDir, work;
        const QString file = work.filePath("data.txt");
        const QByteArray bytes = "x = 1;\n" + QByteArray(kHeavyLineBytes, 'x') + "\n";
        writeBytes(file, bytes);
        IdeSession s(ideDir.path(), {file});
        s.dialogs().askAnswers << answer;
        QVERIFY(s.dialogs().questions.isEmpty());
        QCOMPARE(documentBytes(s.editor()), QByteArray());
        s.window().show();
        QTRY_COMPARE(s.dialogs().questions.size(), 1);
        QVERIFY(s.dialogs().questions[0].text.contains("«data.txt»"));
        QCOMPARE(s.dialogs().questions[0].buttons, (QStringList{"Открыть", "Отмена"}));
        QCOMPARE(s.dialogs().questions[0].preferred, 1);
        if (answer == 0) {
            QCOMPARE(documentBytes(s.editor()), bytes);
            QCOMPARE(s.ide.document().filePath(), file);
            QCOMPARE(s.window().windowTitle(), file);
            QVERIFY(s.ide.document().saveTo(work.filePath("copy.txt")));
            QCOMPARE(readBytes(work.filePath("copy.txt")), bytes);
        } else {
            QCOMPARE(documentBytes(s.editor()), QByteArray());
            QCOMPARE(s.ide.document().filePath(), QString());
            QCOMPARE(s.window().windowTitle(), QString("Vesk-mini"));
            EditorLines(s.editor()).set({"class Other {}"});
            s.trigger(Command::SaveFile);
            QCOMPARE(s.dialogs().shownDialogs.size(), 1); // a name is asked for
        }
        QCOMPARE(readBytes(file), bytes);
        QCOMPARE(s.dialogs().messages, QStringList{});
    }

    // Guards the word lists of class_key: completion words and the class box items.
    void wordLists() {
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        writeBytes(ideDir.filePath("class_key/key_java.ini"), "public\r\nString\n");
        writeBytes(ideDir.filePath("class_key/main.ini"), "\nString\nScanner\n");
        IdeSession s(ideDir.path());
        QCOMPARE(s.editor().completion().words(), (QStringList{"public", "String"}));
        QCOMPARE(comboItems(childNamed<QComboBox>(&s.window(), "classBox")),
                 (QStringList{"", "String", "Scanner"}));
    }

    // Guards that a missing word list leaves the designed single empty class entry.
    void noWordLists() {
        QTemporaryDir ideDir;
        IdeSession s(ideDir.path());
        QCOMPARE(comboItems(childNamed<QComboBox>(&s.window(), "classBox")), QStringList{""});
        QVERIFY(s.editor().completion().words().isEmpty());
        QVERIFY(s.dialogs().messages.isEmpty());
    }

    // Guards that an unreadable word list is reported and ends the start-up at that step.
    void unreadableWordListReported() {
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key/key_java.ini")));
        IdeSession s(ideDir.path());
        QCOMPARE(s.dialogs().messages.size(), 1);
        QVERIFY(childNamed<QLabel>(&s.window(), "versionLabel")->text().isEmpty());
    }

    // Guards the window's first paint from the remembered-files list: user.ini is written only
    // after that paint, and not at all when the list it would write is the one it holds.
    void recentFilesWrittenAfterFirstPaint() {
        QTemporaryDir ideDir, work;
        const QString file = work.filePath("Main.java");
        writeBytes(file, "class Main {}\n");
        const QString userFile = userSettingsPath();
        QFile::remove(userFile);
        const auto start = [&] {
            return std::make_unique<Ide>(std::make_unique<ScriptedDialogs>(), QStringList{file},
                                         ideDir.filePath("Vesk-mini"),
                                         Ide::Windows::RestAfterFirstPaint);
        };
        {
            auto ide = start();
            QVERIFY(!QFile::exists(userFile));
            ide->mainWindow().show();
            QTRY_COMPARE(readBytes(userFile), "recent=" + file.toUtf8() + "\n");
        }
        // The same file again: the list is unchanged, so the file is left as it is.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(userFile).constData(), &before), 0);
        auto ide = start();
        ide->mainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ide->mainWindow()));
        // The other windows are made right after user.ini's turn.
        QTRY_VERIFY(
            !ide->mainWindow().findChildren<QDialog*>(Qt::FindDirectChildrenOnly).isEmpty());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(userFile).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"

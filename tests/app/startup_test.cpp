#include "app/ide.h"
#include "app/t_form1.h"
#include "editor/java_editor.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the start-up sequence: paths, jdk.ini mapping, the jdk folder and the start file.
    void startup_data() {
        QTest::addColumn<QByteArray>("jdkIni"); // "-" means no jdk.ini
        QTest::addColumn<bool>("jdkFolder");
        QTest::addColumn<QString>("argument"); // "-" no argument; "@" prefix = in the work folder
        QTest::addColumn<QStringList>("settings"); // JdkPath .. JavacParams; "@" = AppDir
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
            << QByteArray("a\nb\nc\nd\ne\nf\ng\n") << false << "@Main.java"
            << QStringList{"a", "b", "c", "d", "e", "f"} << true;
        QTest::newRow("crlf and no final break")
            << QByteArray("/j\r\n\r\n-ea -Dx=1\r\nfalse\r\ntrue\r\n-g") << false << "@Main.java"
            << QStringList{"/j", "", "-ea -Dx=1", "false", "true", "-g"} << true;
        QTest::newRow("True with a capital letter is kept as written")
            << QByteArray("\n\n\nTrue\nTRUE\n\n") << false << "@Main.java"
            << QStringList{"", "", "", "True", "TRUE", ""} << true;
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

        Ide ide(std::make_unique<ScriptedDialogs>(), args, appDir + "Vesk-mini");
        const SharedState& st = ide.app.st;
        QCOMPARE(st.ExePath, appDir + "Vesk-mini");
        QCOMPARE(st.AppDir, appDir);
        QCOMPARE(st.CurrentFile, args.value(0));
        QCOMPARE(st.FileDir, args.isEmpty() ? QString("/") : work.path() + "/");
        for (QString& s : settings)
            s.replace("@", appDir);
        QCOMPARE((QStringList{st.JdkPath, st.TerminalProgram, st.JavaParams, st.ShowJdkVersion,
                              st.ShowJavaVersion, st.JavacParams}),
                 settings);
        QCOMPARE(ide.app.Form1->ProcessUTF8_2.TerminalProgram, st.TerminalProgram);
        QCOMPARE(ide.app.Form1->SynEdit1->lineList(),
                 loaded ? QStringList{"class Main {}"} : QStringList{});
        QCOMPARE(ide.app.Form1->windowTitle(), loaded ? st.CurrentFile : QString("Vesk-mini"));
        QCOMPARE(ide.app.Form1->Label1->text(), QString("Версия: 2.0.03.exp"));
        QCOMPARE(st.VersionText, QString("Версия: 2.0.03.exp"));
        QCOMPARE(st.ScriptCompileRun, QString("0_compile_run.sh"));
        QCOMPARE(st.BinSubdir, QString("/bin/"));
    }

    // Guards the start file given without a folder: it is found in the working folder and the
    // input/output folder is that folder, not the root.
    void relativeStartFile() {
        QTemporaryDir ideDir, work;
        writeBytes(work.filePath("Main.java"), "x\n");
        const QString old = QDir::currentPath();
        QDir::setCurrent(work.path());
        Ide ide(std::make_unique<ScriptedDialogs>(), {"Main.java"}, ideDir.filePath("Vesk-mini"));
        QDir::setCurrent(old);
        QCOMPARE(ide.app.st.CurrentFile, QString("Main.java"));
        QCOMPARE(ide.app.Form1->windowTitle(), QString("Main.java"));
        QCOMPARE(ide.app.st.FileDir, work.path() + "/");
        QCOMPARE(ide.app.Form1->SynEdit1->lineList(), QStringList{"x"});
    }

    // Guards the word lists of class_key: completion words and the class box items.
    void wordLists() {
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key")));
        writeBytes(ideDir.filePath("class_key/key_java.ini"), "public\r\nString\n");
        writeBytes(ideDir.filePath("class_key/main.ini"), "\nString\nScanner\n");
        Ide ide(std::make_unique<ScriptedDialogs>(), {}, ideDir.filePath("Vesk-mini"));
        QCOMPARE(ide.app.Form1->SynEdit1->completionWords(), (QStringList{"public", "String"}));
        QComboBox* box = ide.app.Form1->ComboBox1;
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QString());
        QCOMPARE(box->itemText(2), QString("Scanner"));
    }

    // Guards that a missing word list leaves the designed single empty class entry.
    void noWordLists() {
        QTemporaryDir ideDir;
        Ide ide(std::make_unique<ScriptedDialogs>(), {}, ideDir.filePath("Vesk-mini"));
        QCOMPARE(ide.app.Form1->ComboBox1->count(), 1);
        QVERIFY(ide.app.Form1->SynEdit1->completionWords().isEmpty());
        QVERIFY(static_cast<ScriptedDialogs*>(ide.app.dialogs.get())->messages.isEmpty());
    }

    // Guards that an unreadable word list is reported and ends the start-up at that step.
    void unreadableWordListReported() {
        QTemporaryDir ideDir;
        QVERIFY(QDir().mkpath(ideDir.filePath("class_key/key_java.ini")));
        Ide ide(std::make_unique<ScriptedDialogs>(), {}, ideDir.filePath("Vesk-mini"));
        auto* dialogs = static_cast<ScriptedDialogs*>(ide.app.dialogs.get());
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(ide.app.Form1->Label1->text().isEmpty());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"

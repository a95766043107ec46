#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include "package/jar_plus_window.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The IDE never changes its working folder: every command names the folder it writes into and
// the folder its children start in. These rows guard the faults a hidden working folder caused.
class WorkingFolderTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_root;
    QString m_ideDir;
    QString m_work;
    QString m_startDir;

    // An IDE started in the work folder with `argument`, its terminal a program that does
    // nothing, so that only where things go is seen.
    std::unique_ptr<IdeSession> startIn(const QString& argument) {
        QDir::setCurrent(m_work);
        auto session = std::make_unique<IdeSession>(m_ideDir, QStringList{argument});
        QDir::setCurrent(m_startDir);
        session->ide.settings().terminalProgram = QStringLiteral("true");
        return session;
    }

private slots:
    void init() {
        m_startDir = QDir::currentPath();
        m_ideDir = m_root.filePath("ide");
        m_work = m_root.filePath("work");
        QVERIFY(QDir().mkpath(m_ideDir));
        QVERIFY(QDir().mkpath(m_work + "/sub"));
        // The launcher to deploy, as the staged IDE folder has it.
        QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/Запуск0"), m_ideDir + "/Запуск0"));
    }
    void cleanup() {
        QDir::setCurrent(m_startDir);
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_root.path()));
    }

    // Guards a start file named without a folder or with a relative one: after the manifest
    // command, Save writes the file where it was opened (not into META-INF), and the
    // compile-and-run script is written and started there.
    void manifestThenSave_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("folder"); // below the work folder
        QTest::newRow("bare name") << "Hello.java"
                                   << "";
        QTest::newRow("relative folder") << "sub/Hello.java"
                                         << "/sub";
    }
    void manifestThenSave() {
        QFETCH(QString, argument);
        QFETCH(QString, folder);
        const QString source = m_work + folder + "/Hello.java";
        writeBytes(source, "public class Hello {}\n");
        auto s = startIn(argument);
        QCOMPARE(s->ide.currentFile(), source);
        QCOMPARE(s->window().windowTitle(), argument);

        s->trigger(Command::WriteManifest);
        QVERIFY(QFile::exists(m_work + folder + "/META-INF/MANIFEST.MF"));
        EditorLines(s->editor()).set({"public class Hello { int changed; }"});
        s->trigger(Command::SaveFile);
        QVERIFY2(s->dialogs().messages.isEmpty(), qPrintable(s->dialogs().messages.join('\n')));
        QCOMPARE(readBytes(source), QByteArray("public class Hello { int changed; }\n"));
        QVERIFY(!QFile::exists(m_work + folder + "/META-INF/Hello.java"));

        QSignalSpy started(&s->ide.processes(), &ProcessRunner::started);
        s->trigger(Command::CompileAndRunWithScript);
        QVERIFY(s->waitForChildren());
        QVERIFY(QFile::exists(m_work + folder + "/0_compile_run.sh"));
        QVERIFY(!QFile::exists(m_work + folder + "/META-INF/0_compile_run.sh"));
        QTRY_COMPARE(started.size(), 2); // chmod, then the terminal
        const QStringList terminal = started.at(1).at(0).toStringList();
        QCOMPARE(terminal.last(), "\"" + m_work + folder + "\"/0_compile_run.sh");
    }

    // Guards the launcher copy of a program opened by its bare name: it lands beside the source,
    // not in the root folder (or nowhere).
    void deployLauncherBesideBareName() {
        writeBytes(m_work + "/Hello.java", "public class Hello {}\n");
        auto s = startIn("Hello.java");
        s->trigger(Command::WriteLauncherIni);
        s->trigger(Command::DeployLauncher);
        QVERIFY(s->dialogs().messages.isEmpty());
        QVERIFY(QFile::exists(m_work + "/init.ini"));
        QCOMPARE(readBytes(m_work + "/Запуск"), readBytes(m_ideDir + "/Запуск0"));
        QTRY_VERIFY(QFileInfo(m_work + "/Запуск").isExecutable());
    }

    // Guards Jar+ "Сохранить" after the manifest command: file_dir.ini goes beside the source,
    // where Build JAR reads it.
    void jarPlusListBesideSource() {
        writeBytes(m_work + "/Hello.java", "public class Hello {}\n");
        writeBytes(m_work + "/picture.png", "png");
        auto s = startIn("Hello.java");
        s->trigger(Command::WriteManifest);
        s->dialogs().answer(m_work + "/picture.png");
        s->dialogs().whileModal = [](QDialog* window) {
            QTest::mouseClick(childNamed<QPushButton>(window, "addFileButton"), Qt::LeftButton);
            QTest::mouseClick(childNamed<QPushButton>(window, "saveButton"), Qt::LeftButton);
        };
        s->trigger(Command::ShowJarPlus);
        QVERIFY2(s->dialogs().messages.isEmpty(), qPrintable(s->dialogs().messages.join('\n')));
        QCOMPARE(readBytes(m_work + "/file_dir.ini"), QByteArray("picture.png\n"));
        QVERIFY(!QFile::exists(m_work + "/META-INF/file_dir.ini"));
    }

    // Guards runners that kept what an earlier command prepared: the applet viewer's command line
    // must not reach the JAR run that follows. The JDK 17 here has no appletviewer, so a stub
    // stands in for it.
    void noLeftoversBetweenCommands() {
        const QString jdk = m_root.filePath("jdk");
        QVERIFY(QDir().mkpath(jdk + "/bin"));
        writeBytes(jdk + "/bin/appletviewer", "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(jdk + "/bin/appletviewer", QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(QFile::link(QStandardPaths::findExecutable("java"), jdk + "/bin/java"));
        // A window program whose JAR was built: java starts it without a terminal.
        writeBytes(m_work + "/Hello.java", "public class Hello extends javax.swing.JFrame {}\n");
        writeBytes(m_work + "/Hello.jar", "jar");
        auto s = startIn(m_work + "/Hello.java");
        s->ide.settings().jdkPath = jdk;
        QSignalSpy started(&s->ide.processes(), &ProcessRunner::started);
        s->trigger(Command::RunApplet);
        s->trigger(Command::RunJar);
        QVERIFY2(s->dialogs().messages.isEmpty(), qPrintable(s->dialogs().messages.join('\n')));
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(0).at(0).toStringList(),
                 (QStringList{jdk + "/bin/appletviewer", "Hello.java"}));
        QCOMPARE(started.at(1).at(0).toStringList(),
                 (QStringList{jdk + "/bin/java", "-jar", m_work + "/Hello.jar"}));
    }
};

QTEST_MAIN(WorkingFolderTest)
#include "working_folder_test.moc"

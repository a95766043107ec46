// The Jar+ window and Build JAR over a damaged file_dir.ini beside the source.
#include "core/process_runner.h"
#include "editor/editor_lines.h"
#include "package/jar_plus_window.h"
#include "support/hostile_files.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class HostileJarListTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // No terminal can run in this offscreen test: the only one the runner can detect is
        // /bin/true, a real program that ignores its arguments, standing in for the terminal
        // that would run jar.
        QVERIFY(m_bin.isValid());
        QVERIFY(QFile::link(QStandardPaths::findExecutable("true"),
                            m_bin.filePath("x-terminal-emulator")));
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        qunsetenv("DESKTOP_SESSION");
        // A JDK folder with jar in it, which the stand-in terminal never runs.
        QVERIFY(QDir().mkpath(m_jdk.filePath("bin")));
        writeBytes(m_jdk.filePath("bin/jar"), "#!/bin/sh\n");
        QVERIFY(
            QFile::setPermissions(m_jdk.filePath("bin/jar"), QFile::ReadOwner | QFile::ExeOwner));
    }
    void init() { m_session = std::make_unique<IdeSession>(m_ideDir.path()); }
    void cleanup() { m_session.reset(); }

    void jarPlusWindowShowsFile_data() { rows(false); }

    // Guards the Jar+ window against a damaged list: shown as it is, the file untouched.
    void jarPlusWindowShowsFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        writeBytes(folder.filePath("file_dir.ini"), bytes);
        ide().setCurrentFile(folder.filePath("Sum.java"));
        JarPlusWindow& form = ide().jarPlusWindow();
        ide().jarPlusList().items = QStringList{"before"};
        QStringList shown;
        dialogs().whileModal = [&](QDialog* window) {
            QCOMPARE(window, &form);
            const auto* list = childNamed<QListWidget>(&form, "itemList");
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            QTest::mouseClick(childNamed<QPushButton>(&form, "closeButton"), Qt::LeftButton);
        };
        m_session->trigger(Command::ShowJarPlus);
        dialogs().whileModal = nullptr;
        const QStringList lines = expectedLines(bytes);
        QVERIFY2(shown == lines, firstDifference(shown, lines));
        QCOMPARE(dialogs().messages, QStringList{});
        QVERIFY(readBytes(folder.filePath("file_dir.ini")) == bytes);
    }

    void buildJarTakesList_data() { rows(true); }

    // Guards Build JAR against a damaged list: jar gets every line as one argument, or the
    // start is refused with a message when the system could not pass a line as written.
    void buildJarTakesList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir folder;
        writeBytes(folder.filePath("file_dir.ini"), bytes);
        ide().settings().jdkPath = m_jdk.path();
        ide().setCurrentFile(folder.filePath("Sum.java"));
        EditorLines(m_session->editor()).set({"class Sum {}"});
        QSignalSpy started(&ide().processes(), &ProcessRunner::started);
        m_session->trigger(Command::BuildJar);

        QStringList expected{"-cvfm", "Sum.jar", "MYMANIFEST.MF"};
        // A line that starts with a dash reaches jar as a file of the folder, not an option.
        for (const QString& line : expectedLines(bytes))
            expected << (line.startsWith('-') ? "./" + line : line);
        // The list Build JAR took is the file's, line for line, whether or not jar could start.
        const QStringList taken = ide().jarPlusList().items;
        QVERIFY2(taken == expectedLines(bytes), firstDifference(taken, expectedLines(bytes)));
        if (message.isEmpty()) {
            QCOMPARE(dialogs().messages, QStringList{});
            QCOMPARE(started.size(), 1);
            const QStringList argv = started[0][0].toStringList();
            QCOMPARE(argv.mid(0, 3),
                     QStringList({m_bin.filePath("x-terminal-emulator"), "-e", "/bin/bash"}));
            // bash holds the terminal open after a failure; jar and its words follow its script.
            const qsizetype jar = argv.indexOf(m_jdk.filePath("bin/jar"));
            QVERIFY2(jar > 2, qPrintable(argv.join(' ').left(500)));
            QVERIFY2(argv.mid(jar + 1) == expected, firstDifference(argv.mid(jar + 1), expected));
        } else {
            QVERIFY2(dialogs().messages.size() == 1 && dialogs().messages[0].startsWith(message),
                     qPrintable(dialogs().messages.join('\n').left(500)));
            QCOMPARE(started.size(), 0);
        }
        QVERIFY(readBytes(folder.filePath("file_dir.ini")) == bytes);
        QCOMPARE(readBytes(folder.filePath("Sum.java")), QByteArray("class Sum {}\n"));
    }

private:
    Ide& ide() { return m_session->ide; }
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    static void rows(bool withMessage) {
        QTest::addColumn<QByteArray>("bytes");
        if (withMessage)
            QTest::addColumn<QString>("message"); // empty: none
        for (const auto& [kind, bytes] : hostileContents()) {
            QTestData& row = QTest::newRow(kind) << bytes;
            if (withMessage)
                row << (bytes.contains('\0') ? QString("В параметре")
                        : bytes.size() > 1024 * 1024 ? QString("Не удаётся запустить программу")
                                                     : QString());
        }
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_jdk;
    QTemporaryDir m_ideDir;
    std::unique_ptr<IdeSession> m_session;
};

QTEST_MAIN(HostileJarListTest)
#include "hostile_jar_list_test.moc"

#include "core/line_file.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// A JDK folder that holds no JDK, under a real X server with xterm: the keys are pressed as the
// pupil presses them, and nothing may look like an error in the pupil's program.

Q_DECLARE_METATYPE(QStringList)

class WrongJdkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xterm", "xdotool"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    }

    // Guards the commands the pupil reaches by keys with a JDK folder that is no JDK (a
    // teacher's slip in jdk.ini): each names the missing tool, the compiler as such, opens no
    // terminal that would show the shell's "no such file" and a claim of errors in the
    // program; the checker says once in the output line why it is off.
    void commandsNameTheMissingTool_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("tool");
        QTest::newRow("compile and run, F9") << QStringList{"F9"} << "javac";
        QTest::newRow("run, Ctrl+F9") << QStringList{"ctrl+F9"} << "java";
        // "Утилиты" is the eighth menu; JSHELL its fifth entry.
        QTest::newRow("JSHELL from the menu")
            << QStringList{"alt",   "Right", "Right", "Right", "Right", "Right", "Right",
                           "Right", "Down",  "Down",  "Down",  "Down",  "Down",  "Return"}
            << "jshell";
    }
    void commandsNameTheMissingTool() {
        QFETCH(QStringList, keys);
        QFETCH(QString, tool);
        XtermSandbox box;
        const QString folder = box.dir.filePath(QStringLiteral("урок"));
        const QString notJdk = box.dir.filePath(QStringLiteral("не jdk"));
        const QString ideFolder = box.dir.filePath(QStringLiteral("ide"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(notJdk + QStringLiteral("/bin")) &&
                QDir().mkpath(ideFolder));
        // The IDE folder as installed: with the compiler checker.
        QVERIFY(QFile::link(QStringLiteral(VESK_STAGE_DIR "/checker"), ideFolder + "/checker"));
        writeLineFile(ideFolder + QStringLiteral("/jdk.ini"),
                      {notJdk, QStringLiteral("xterm"), QString(), QStringLiteral("false"),
                       QStringLiteral("false"), QString()});
        writeLineFile(folder + QStringLiteral("/Sum.java"),
                      {QStringLiteral("public class Sum {"),
                       QStringLiteral("    public static void main(String[] a) {}"),
                       QStringLiteral("}")});
        IdeSession s(ideFolder, {folder + QStringLiteral("/Sum.java")});
        QCOMPARE(s.ide.settings().jdkPath, notJdk);
        s.window().resize(1000, 700);
        s.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window()));
        const QString window = QString::number(s.window().winId());
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        QTRY_VERIFY(s.window().isActiveWindow());

        const QSet<QString> before = xtermWindows();
        xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
            keys);
        const QString path = notJdk + QStringLiteral("/bin/") + tool;
        const QString named = tool == u"javac"
                                  ? QStringLiteral("Не найден компилятор Java «%1».").arg(path)
                                  : QStringLiteral("Не найдена программа JDK «%1».").arg(path);
        QTRY_COMPARE(s.dialogs().messages.size(), 1);
        QVERIFY2(s.dialogs().messages[0].startsWith(named), qPrintable(s.dialogs().messages[0]));
        QVERIFY(s.dialogs().messages[0].contains(QStringLiteral("«Настройка → Параметры»")));
        QTest::qWait(2000);
        QCOMPARE(xtermWindows() - before, QSet<QString>());

        if (tool != u"jshell") {
            // The command saved, so the checker tried and says why it cannot check, once.
            const QString off = QStringLiteral("Проверка ошибок выключена");
            QTRY_VERIFY2(s.outputLine().contains(off), qPrintable(s.outputLine()));
            xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                QStringLiteral("150")} +
                    keys);
            QTRY_COMPARE(s.dialogs().messages.size(), 2);
            QTest::qWait(500);
            QCOMPARE(s.outputLine().count(off), 1);
        }
        box.closeNewTerminals();
    }
};

QTEST_MAIN(WrongJdkTest)
#include "wrong_jdk_test.moc"

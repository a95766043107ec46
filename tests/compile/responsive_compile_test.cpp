#include "support/ide_session.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Guards the input/output panel's Compile, which used to hold the window until its terminal
// closed: the command returns while javac runs in a real xterm, the window goes on handling
// events, and the class appears once the terminal has closed.
class ResponsiveCompileTest : public QObject {
    Q_OBJECT
private slots:
    void compileLeavesTheWindowResponsive() {
        QTemporaryDir ideDir, work;
        const QString source = work.filePath("Slow.java");
        writeBytes(source, "public class Slow { public static void main(String[] a) {} }\n");
        IdeSession s(ideDir.path(), {source});
        s.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window()));

        bool timerRan = false;
        QTimer::singleShot(0, [&timerRan] { timerRan = true; });
        s.trigger(Command::IoCompile);
        QVERIFY2(s.dialogs().messages.isEmpty(), qPrintable(s.dialogs().messages.join('\n')));
        // Back from the command while the terminal with javac is still open.
        QCOMPARE(s.ide.processes().runningCount(), 1);
        QVERIFY(!QFileInfo::exists(work.filePath("Slow.class")));
        QTRY_VERIFY(timerRan);
        QVERIFY(s.waitForChildren(120000));
        QVERIFY(QFileInfo::exists(work.filePath("Slow.class")));
    }
};

QTEST_MAIN(ResponsiveCompileTest)
#include "responsive_compile_test.moc"

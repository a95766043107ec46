#include "core/line_file.h"
#include "editor/editor_lines.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <memory>

// The input/output panel under a real X server: its buttons clicked, the menus and the keys
// pressed as a person does, javac run in xterm from the real JDK.

namespace {

const QStringList kBroken = {QStringLiteral("public class Sum {"),
                             QStringLiteral("    public static void main(String[] args) {"),
                             QStringLiteral("        int x = 5"), QStringLiteral("    }"),
                             QStringLiteral("}")};
const QStringList kFixed = {QStringLiteral("public class Sum {"),
                            QStringLiteral("    public static void main(String[] args) {"),
                            QStringLiteral("        int x = 5;"), QStringLiteral("    }"),
                            QStringLiteral("}")};

const QString kCompiled = QStringLiteral("Компиляция завершена без ошибок.");
const QString kFailed = QStringLiteral("Компиляция завершилась с ошибками.");

} // namespace

class IoPanelX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xterm", "xdotool", "javac"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    }
    void init() {
        m_box = std::make_unique<XtermSandbox>();
        m_folder = m_box->dir.filePath(QStringLiteral("задача"));
        QVERIFY(QDir().mkpath(m_folder));
        writeLineFile(m_folder + QStringLiteral("/Sum.java"), kBroken);
        const QString ideFolder = m_box->dir.filePath(QStringLiteral("ide"));
        QVERIFY(QDir().mkpath(ideFolder));
        m_session = std::make_unique<IdeSession>(
            ideFolder, QStringList{m_folder + QStringLiteral("/Sum.java")});
        m_session->ide.settings().jdkPath = realJdk();
        m_session->ide.settings().terminalProgram = QStringLiteral("xterm");
        m_session->window().resize(1000, 700);
        m_session->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_session->window()));
        m_session->trigger(Command::ShowIoPanel);
        QWidget* panel = childNamed<QWidget>(&m_session->window(), "ioPanel");
        QTRY_VERIFY(panel->isVisible() && !panel->visibleRegion().isEmpty());
        QVERIFY(m_session->waitForIoPanel());
    }
    void cleanup() {
        m_box->closeNewTerminals();
        if (m_session)
            m_session->waitForChildren();
        m_session.reset();
        m_box.reset();
    }

    // Guards two compiles whose terminals overlap: the failed one's terminal, closed after a
    // newer compile has succeeded, is reported as failed, not with the newer one's success.
    void overlappingCompilesKeepTheirOwnResult() {
        const QSet<QString> before = xtermWindows();
        clickWidget(childNamed<QWidget>(&m_session->window(), "ioCompileButton"));
        const QString failed = awaitNewXterm(before);
        QVERIFY2(!failed.isEmpty(), "no terminal window opened");
        // javac has failed once no class appears and the terminal waits for Enter.
        QTest::qWait(3000);
        QVERIFY(windowExists(failed));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/Sum.class")));

        EditorLines(m_session->editor()).set(kFixed);
        clickWidget(childNamed<QWidget>(&m_session->window(), "ioCompileButton"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_folder + QStringLiteral("/Sum.class")), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(m_session->outputLine().endsWith(kCompiled), 60000);
        QVERIFY(windowExists(failed));

        // The pupil reads the errors and presses Enter in the first terminal.
        keysToWindow(failed, {QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(!windowExists(failed), 15000);
        QVERIFY(m_session->waitForChildren());
        QVERIFY2(m_session->outputLine().endsWith(kFailed), qPrintable(m_session->outputLine()));
        QCOMPARE(m_session->dialogs().messages, QStringList());
    }

    // Guards hiding the panel through "Вид" while its text has the focus: the focus goes back
    // to the editor, so the pupil's next Space is typed there instead of pressing the toolbar's
    // first button (which opens first.java in place of the pupil's file).
    void hidingThePanelGivesTheEditorTheFocus() {
        MainWindow& window = m_session->window();
        auto* input = childNamed<QPlainTextEdit>(&window, "inputText");
        childNamed<QTabWidget>(&window, "ioTabs")->setCurrentWidget(input);
        QTRY_VERIFY(input->isVisible() && !input->visibleRegion().isEmpty());
        clickWidget(input);
        QTRY_VERIFY(input->hasFocus());
        // "Вид" is the fourth menu; "Input Output" its second entry.
        pressKeys({QStringLiteral("alt"), QStringLiteral("Right"), QStringLiteral("Right"),
                   QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Down"),
                   QStringLiteral("Return")});
        QTRY_VERIFY(!childNamed<QWidget>(&window, "ioPanel")->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&m_session->editor()));
        const QString file = m_session->ide.currentFile();
        m_session->editor().setCursorPosition(0, 0);
        pressKeys({QStringLiteral("space")});
        QTRY_COMPARE(EditorLines(m_session->editor()).list().value(0), u' ' + kBroken[0]);
        QCOMPARE(m_session->ide.currentFile(), file);
        QCOMPARE(input->toPlainText(), QString());
    }

private:
    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
    QString m_folder;
};

QTEST_MAIN(IoPanelX11Test)
#include "io_panel_x11_test.moc"

#include "core/javafx_options.h"
#include "core/line_file.h"
#include "editor/snippet_texts.h"
#include "support/ide_session.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// Build JAR and Run JAR under a real X server: the IDE's buttons are clicked, jar runs in xterm
// from the real JDK, and a JavaFX program opens its window through Debian's openjfx.

namespace {

// A public class that needs a second top-level class of the same file, and that one's own
// anonymous class.
const QStringList kTreeWithHelper = {
    QStringLiteral("public class Tree {"),
    QStringLiteral("    public static void main(String[] args) {"),
    QStringLiteral("        System.out.println(Helper.leaves());"),
    QStringLiteral("    }"),
    QStringLiteral("}"),
    QStringLiteral(""),
    QStringLiteral("class Helper {"),
    QStringLiteral("    static String leaves() {"),
    QStringLiteral("        return new Object() {"),
    QStringLiteral("            public String toString() { return \"листья: 3\"; }"),
    QStringLiteral("        }.toString();"),
    QStringLiteral("    }"),
    QStringLiteral("}"),
};

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

const QString kOpenJfx = QStringLiteral("/usr/share/openjfx/lib");

} // namespace

class JarRunsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server (run under scripts/x11-session.sh)");
        for (const char* tool : {"xterm", "xdotool", "wmctrl", "javac", "java", "jar"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        QVERIFY2(QFile::exists(kOpenJfx + QStringLiteral("/javafx.controls.jar")),
                 "openjfx is not installed");
        m_jdk = realJdk();
    }
    void init() {
        m_box = std::make_unique<XtermSandbox>();
        QVERIFY(m_box->dir.isValid());
    }
    void cleanup() {
        m_box->closeNewTerminals();
        if (m_session)
            m_session->waitForChildren();
        m_session.reset();
        m_box.reset();
    }

    // Guards Build JAR of a source with a second top-level class: every class the source
    // compiles to is packed, so the JAR runs, and the output line says the JAR was made.
    void jarHoldsEveryClassOfTheSource() {
        openIde(QStringLiteral("Tree.java"), kTreeWithHelper);
        compileInTheIde();
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/Helper.class")));

        clickWidget(childNamed<QWidget>(&m_session->window(), "buildJarButton"));
        QVERIFY(m_session->waitForChildren(120000));
        QCOMPARE(m_session->dialogs().messages, QStringList());
        QVERIFY2(
            m_session->outputLine().endsWith(u'\n' + QStringLiteral("Собран файл «Tree.jar».")),
            qPrintable(m_session->outputLine()));

        QTemporaryDir elsewhere;
        const Run jar =
            run(m_jdk + QStringLiteral("/bin/java"),
                {QStringLiteral("-jar"), m_folder + QStringLiteral("/Tree.jar")}, elsewhere.path());
        QVERIFY2(jar.exitCode == 0, qPrintable(jar.err));
        QCOMPARE(jar.out, QStringLiteral("листья: 3\n"));
    }

    // Guards Build JAR that fails (the Jar+ list names a picture that was deleted since): the
    // terminal keeps jar's message until Enter, and then the output line says the build failed.
    void failedBuildSaid() {
        openIde(QStringLiteral("Tree.java"), kTreeWithHelper);
        compileInTheIde();
        writeLineFile(m_folder + QStringLiteral("/file_dir.ini"), {QStringLiteral("дерево.png")});
        const QSet<QString> before = xtermWindows();
        clickWidget(childNamed<QWidget>(&m_session->window(), "buildJarButton"));
        const QString terminal = awaitNewXterm(before);
        QVERIFY2(!terminal.isEmpty(), "no terminal window opened");
        QTest::qWait(2000);
        QVERIFY(!m_session->outputLine().contains(QStringLiteral("Собран файл")));
        keysToWindow(terminal, {QStringLiteral("Return")});
        QVERIFY(m_session->waitForChildren(60000));
        QVERIFY2(m_session->outputLine().endsWith(
                     u'\n' + QStringLiteral("Сборка jar файла завершилась с ошибкой.")),
                 qPrintable(m_session->outputLine()));
    }

    // Guards "Запуск jar файла" of the IDE's JavaFX template: with the JavaFX row of the
    // settings its window opens; without it the output line says why nothing opened.
    void javaFxJar_data() {
        QTest::addColumn<bool>("javaFxChosen");
        QTest::newRow("JavaFX row chosen") << true;
        QTest::newRow("no JavaFX in the settings") << false;
    }
    void javaFxJar() {
        QFETCH(bool, javaFxChosen);
        openIde(QStringLiteral("HelloWorldApplicationFX.java"), templateLines(TemplateId::Fx));
        // Compiled and packed by hand: only the run is the IDE's here.
        const QString row = javaFxOptions(kOpenJfx);
        const Run javac =
            run(m_jdk + QStringLiteral("/bin/javac"),
                splitWords(row) << QStringLiteral("HelloWorldApplicationFX.java"), m_folder);
        QVERIFY2(javac.exitCode == 0, qPrintable(javac.err));
        const Run jar = run(m_jdk + QStringLiteral("/bin/jar"),
                            {QStringLiteral("cfe"), QStringLiteral("HelloWorldApplicationFX.jar"),
                             QStringLiteral("HelloWorldApplicationFX"),
                             QStringLiteral("HelloWorldApplicationFX.class")},
                            m_folder);
        QVERIFY2(jar.exitCode == 0, qPrintable(jar.err));
        if (javaFxChosen) // Xvfb has no OpenGL: JavaFX draws in software.
            m_session->ide.settings().javaOptions = row + QStringLiteral(" -Dprism.order=sw");

        m_session->trigger(Command::RunJar);
        QCOMPARE(m_session->dialogs().messages, QStringList());
        if (javaFxChosen) {
            QString window;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    window = xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                      QStringLiteral("^Hello World Application$")})
                                 .section(u'\n', 0, 0);
                    return !window.isEmpty();
                },
                90000));
            QProcess::execute(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"), window});
            QVERIFY(m_session->waitForChildren(60000));
            QVERIFY2(!m_session->outputLine().contains(QStringLiteral("ошибкой")),
                     qPrintable(m_session->outputLine()));
        } else {
            QVERIFY(m_session->waitForChildren(60000));
            const QString said = m_session->outputLine();
            QVERIFY2(said.contains(u'\n' + javaFxMissingText()), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("«HelloWorldApplicationFX.jar» завершилась с "
                                                  "ошибкой (код 1): Error:")),
                     qPrintable(said));
        }
    }

private:
    static QStringList splitWords(const QString& text) {
        return text.split(u' ', Qt::SkipEmptyParts);
    }
    void openIde(const QString& fileName, const QStringList& source) {
        m_folder = m_box->dir.filePath(QStringLiteral("проект"));
        QVERIFY(QDir().mkpath(m_folder));
        writeLineFile(m_folder + u'/' + fileName, source);
        const QString ideFolder = m_box->dir.filePath(QStringLiteral("ide"));
        QVERIFY(QDir().mkpath(ideFolder));
        m_session =
            std::make_unique<IdeSession>(ideFolder, QStringList{m_folder + u'/' + fileName});
        m_session->ide.settings().jdkPath = m_jdk;
        m_session->ide.settings().terminalProgram = QStringLiteral("xterm");
        m_session->window().resize(1000, 700);
        m_session->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_session->window()));
    }
    // The panel's Compile, as the pupil clicks it; javac in xterm.
    void compileInTheIde() {
        m_session->trigger(Command::ShowIoPanel);
        QVERIFY(m_session->waitForIoPanel());
        clickWidget(childNamed<QWidget>(&m_session->window(), "ioCompileButton"));
        QVERIFY(m_session->waitForChildren(120000));
        QVERIFY2(
            m_session->outputLine().endsWith(QStringLiteral("Компиляция завершена без ошибок.")),
            qPrintable(m_session->outputLine()));
    }

    QString m_jdk;
    QString m_folder;
    std::unique_ptr<XtermSandbox> m_box;
    std::unique_ptr<IdeSession> m_session;
};

QTEST_MAIN(JarRunsTest)
#include "jar_runs_test.moc"

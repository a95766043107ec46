// The portable package as a teacher gets it, under a real X server: cpack packs the build, the
// archive is unpacked into a folder whose path has blanks and Cyrillic, and the IDE starts from
// there on this machine cut down to a plain desktop's libraries (desktop_only.sh): Qt,
// QScintilla, ICU, the Qt plugins and the Russian Qt texts must all come from the package. The
// unpacked IDE then writes init.ini, deploys its launcher and writes its desktop shortcut,
// driven through its menus with xdotool, and the deployed launcher runs the pupil's program.
#include "support/command_run.h"
#include "support/golden_files.h"
#include "support/test_files.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kDesktopOnly = QStringLiteral(VESK_SOURCE_DIR "/tests/package/desktop_only.sh");
const QString kDesktopLibs = QStringLiteral(VESK_SOURCE_DIR "/cmake/portable/desktop-libs.txt");

using Run = CommandRun;

Run run(const QString& program, const QStringList& arguments, const QString& workingDir = {},
        int timeoutMs = 60000) {
    return runCommand(program, arguments, timeoutMs, workingDir);
}

// The files a process has mapped (libraries, plugins, Qt texts), as it sees them.
QStringList mappedFiles(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression line(
        QStringLiteral("^\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s+(/.*)$"),
        QRegularExpression::MultilineOption);
    QStringList files;
    for (auto it = line.globalMatch(QString::fromUtf8(maps.readAll())); it.hasNext();) {
        const QString file = it.next().captured(1);
        if (!files.contains(file))
            files << file;
    }
    return files;
}

// Moves a file of the unpacked package out of it for one test row and back afterwards (out of
// its folder: Qt tries every file of a plugin folder, whatever its name).
class SetAside {
public:
    SetAside(const QString& path, const QString& store) : m_path(path), m_store(store) {
        if (!m_path.isEmpty())
            m_moved = QFile::rename(m_path, m_store);
    }
    ~SetAside() {
        if (m_moved)
            QFile::rename(m_store, m_path);
    }
    bool ok() const { return m_path.isEmpty() || m_moved; }

private:
    QString m_path;
    QString m_store;
    bool m_moved = false;
};

} // namespace

class PortablePackageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void packageHoldsTheIdeFolder_data();
    void packageHoldsTheIdeFolder();
    void executableSearchPaths();
    void startsWithTheBundleAlone();
    void missingPieceStopsTheStart_data();
    void missingPieceStopsTheStart();

private:
    // Starts a program through desktop_only.sh; returns its process id, or 0.
    qint64 startOnDesktop(QProcess& process, const QString& program, const QStringList& arguments,
                          const QString& workingDir);

    QTemporaryDir m_root;
    QString m_package; // the unpacked folder
    int m_views = 0;
};

void PortablePackageTest::initTestCase() {
    QVERIFY(m_root.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/x11-session.sh");
    for (const char* tool : {"xdotool", "wmctrl", "tar", "unshare", "readelf", "javac", "java"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);

    const QString out = m_root.filePath(QStringLiteral("cpack"));
    const Run cpack =
        run(QStringLiteral(VESK_CPACK),
            {QStringLiteral("-G"), QStringLiteral("TGZ"), QStringLiteral("--config"),
             QStringLiteral(VESK_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out},
            QStringLiteral(VESK_BINARY_DIR), 600000);
    QVERIFY2(cpack.finished && cpack.exitCode == 0, cpack.out + cpack.err);
    const QString archive = out + QStringLiteral("/vesk-mini-" VESK_VERSION "-linux-x86_64.tar.gz");
    QVERIFY2(QFile::exists(archive), cpack.out.constData());

    const QString teacher = m_root.filePath(QStringLiteral("Учитель Иванов/программы 2026"));
    QVERIFY(QDir().mkpath(teacher));
    const Run tar = run(QStringLiteral("tar"), {QStringLiteral("-xzf"), archive}, teacher);
    QVERIFY2(tar.exitCode == 0, tar.err.constData());
    // One folder, so that unpacking does not spill files into the teacher's folder.
    QCOMPARE(QDir(teacher).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("vesk-mini")});
    m_package = teacher + QStringLiteral("/vesk-mini");
}

void PortablePackageTest::packageHoldsTheIdeFolder_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sameAs"); // a file whose bytes it must have, if any
    QTest::addColumn<bool>("executable");
    const QString stage = QStringLiteral(VESK_STAGE_DIR "/");
    const QString data = QStringLiteral(VESK_SOURCE_DIR "/data/");
    QTest::newRow("IDE") << "Vesk-mini"
                         << "" << true;
    QTest::newRow("launcher") << "Запуск0" << stage + "Запуск0" << true;
    QTest::newRow("JavaFX launcher") << "Запускfx0" << stage + "Запускfx0" << true;
    QTest::newRow("class list") << "class_key/main.ini" << data + "class_key/main.ini" << false;
    QTest::newRow("completion words")
        << "class_key/key_java.ini" << data + "class_key/key_java.ini" << false;
    QTest::newRow("keyword list") << "key_java.ini" << data + "key_java.ini" << false;
    QTest::newRow("java options") << "java_par.ini" << data + "java_par.ini" << false;
    QTest::newRow("javac options") << "javac_par.ini" << data + "javac_par.ini" << false;
    QTest::newRow("icon") << "Vesk.png" << data + "Vesk.png" << false;
    QTest::newRow("cheat sheet") << "Шпаргалка-Java.html" << data + "Шпаргалка-Java.html" << false;
    QTest::newRow("Qt paths") << "qt.conf"
                              << "" << false;
    QTest::newRow("X11 platform plugin") << "plugins/platforms/libqxcb.so"
                                         << "" << false;
    QTest::newRow("Russian Qt texts") << "translations/qtbase_ru.qm"
                                      << "" << false;
    QTest::newRow("Qt Core") << "lib/libQt6Core.so.6"
                             << "" << false;
    QTest::newRow("QScintilla") << "lib/libqscintilla2_qt6.so.15"
                                << "" << false;
    QTest::newRow("ICU") << "lib/libicudata.so.72"
                         << "" << false;
}

// Guards the package's contents: the IDE folder as the build stages it, data from the sources,
// and what the bundle adds.
void PortablePackageTest::packageHoldsTheIdeFolder() {
    QFETCH(QString, file);
    QFETCH(QString, sameAs);
    QFETCH(bool, executable);
    const QFileInfo info(m_package + u'/' + file);
    QVERIFY2(info.isFile(), qPrintable(file));
    QCOMPARE(info.isExecutable(), executable);
    if (!sameAs.isEmpty())
        QVERIFY(readBytes(info.filePath()) == readBytes(sameAs));
}

// Guards the two executables' library search paths: the installed IDE looks into its own lib/
// (as RPATH, which also serves the libraries and plugins loaded after it), while the build
// tree's IDE keeps none at all, so that it never loads libraries from the current folder.
void PortablePackageTest::executableSearchPaths() {
    const Run installed =
        run(QStringLiteral("readelf"), {QStringLiteral("-d"), m_package + "/Vesk-mini"});
    const QRegularExpression rpath(
        QStringLiteral("\\(RPATH\\)\\s+Library rpath: \\[\\$ORIGIN/lib\\]"));
    QVERIFY2(rpath.match(QString::fromUtf8(installed.out)).hasMatch(), installed.out.constData());
    QVERIFY(!installed.out.contains("RUNPATH"));
    const Run staged = run(QStringLiteral("readelf"),
                           {QStringLiteral("-d"), QStringLiteral(VESK_STAGE_DIR "/Vesk-mini")});
    QVERIFY(staged.exitCode == 0);
    QVERIFY2(!staged.out.contains("RPATH") && !staged.out.contains("RUNPATH"),
             staged.out.constData());
}

qint64 PortablePackageTest::startOnDesktop(QProcess& process, const QString& program,
                                           const QStringList& arguments,
                                           const QString& workingDir) {
    const QString view = m_root.filePath(QStringLiteral("view%1").arg(++m_views));
    QDir().mkpath(view);
    process.setWorkingDirectory(workingDir);
    // chmod: the launcher deployment starts it.
    process.start(kDesktopOnly, QStringList{view, kDesktopLibs, QStringLiteral("chmod"),
                                            QStringLiteral("--"), program} +
                                    arguments);
    if (!process.waitForStarted())
        return 0;
    while (!process.canReadLine() && process.waitForReadyRead(20000)) {
    }
    return process.readLine().trimmed().toLongLong();
}

// Guards the teacher's road: the unpacked IDE starts without the machine's Qt, really loads
// the package's libraries, plugins and texts, and its commands work from that folder.
void PortablePackageTest::startsWithTheBundleAlone() {
    QTemporaryDir pupilHolder(m_root.filePath(QStringLiteral("ученик Петров XXXXXX")));
    const QString pupil = pupilHolder.path();
    const QString source = pupil + QStringLiteral("/Main.java");
    writeBytes(source,
               "public class Main {\n"
               "    public static void main(String[] args) {\n"
               "        System.out.println(\"Привет, \" + System.getProperty(\"user.dir\"));\n"
               "    }\n"
               "}\n");
    const Run javac = run(QStringLiteral("javac"),
                          {QStringLiteral("-encoding"), QStringLiteral("utf8"), source}, pupil);
    QVERIFY2(javac.exitCode == 0, javac.err.constData());

    QProcess ide;
    const qint64 pid =
        startOnDesktop(ide, m_package + QStringLiteral("/Vesk-mini"), {source}, pupil);
    QVERIFY2(pid > 0, ide.readAllStandardError().constData());
    const QString window = awaitWindowNamed(QStringLiteral("Main\\.java$"), &ide);
    QVERIFY2(!window.isEmpty(), ide.readAllStandardError().constData());

    const QStringList mapped = mappedFiles(pid);
    for (const char* file :
         {"lib/libQt6Core.so.6", "lib/libQt6Widgets.so.6", "lib/libqscintilla2_qt6.so.15",
          "lib/libicuuc.so.72", "plugins/platforms/libqxcb.so", "translations/qtbase_ru.qm"})
        QVERIFY2(mapped.contains(m_package + u'/' + QLatin1String(file)),
                 qPrintable(QLatin1String(file) +
                            QStringLiteral(" not loaded from the package:\n") +
                            mapped.join(u'\n')));

    // "Сборка" → "Cоздать файл настроек (init.ini) для запуска", then
    // "Скопировать файл (Запуск) в папку с программой".
    pressKeysIn(window, menuEntryKeys(6, 3));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pupil + QStringLiteral("/init.ini")), 10000);
    pressKeysIn(window, menuEntryKeys(6, 5));
    const QString launcher = pupil + QStringLiteral("/Запуск");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(launcher).isExecutable(), 10000);
    QVERIFY(readBytes(launcher) == readBytes(m_package + QStringLiteral("/Запуск0")));
    // "Настройка" → "Создать ярлык для запуска": the shortcut names the unpacked folder.
    pressKeysIn(window, menuEntryKeys(8, 1));
    const QString shortcut = m_package + QStringLiteral("/Vesk-mini.desktop");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(shortcut), 10000);
    // The golden entry is for "/home/pupil/my ide/": the unpacked folder has blanks too, and
    // nothing that needs an escape.
    QVERIFY(m_package.contains(u' ') && !m_package.contains(u'"') && !m_package.contains(u'%'));
    QCOMPARE(
        QString::fromUtf8(readBytes(shortcut)),
        QString::fromUtf8(goldenBytes(QStringLiteral("package/desktop-folder-with-blanks.desktop"))
                              .replace("/home/pupil/my ide/", (m_package + u'/').toUtf8())));
    QFile::remove(shortcut);

    QCOMPARE(run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window})
                 .exitCode,
             0);
    QVERIFY(ide.waitForFinished(20000));
    QVERIFY2(ide.exitStatus() == QProcess::NormalExit && ide.exitCode() == 0,
             ide.readAllStandardError().constData());

    // The deployed launcher runs the program from the pupil's folder.
    const Run launched = run(launcher, {}, pupil);
    QVERIFY2(launched.exitCode == 0, launched.err.constData());
    QCOMPARE(QString::fromUtf8(launched.out), QStringLiteral("Привет, %1\n").arg(pupil));
}

void PortablePackageTest::missingPieceStopsTheStart_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("setAside"); // a file of the package moved away for this row
    QTest::addColumn<QString>("message");
    QTest::newRow("build tree's IDE, system Qt hidden")
        << QStringLiteral(VESK_STAGE_DIR "/Vesk-mini") << ""
        << "error while loading shared libraries";
    QTest::newRow("package without QScintilla")
        << ""
        << "lib/libqscintilla2_qt6.so.15"
        << "libqscintilla2_qt6.so.15: cannot open shared object file";
    QTest::newRow("package without ICU data") << ""
                                              << "lib/libicudata.so.72"
                                              << "libicudata.so.72: cannot open shared object file";
    QTest::newRow("package without the X11 platform plugin")
        << ""
        << "plugins/platforms/libqxcb.so"
        << "no Qt platform plugin could be initialized";
}

// Shows that the cut-down machine bites: without the bundle, or with a piece of it missing,
// the IDE does not start, so the start above really rests on the package alone.
void PortablePackageTest::missingPieceStopsTheStart() {
    QFETCH(QString, program);
    QFETCH(QString, setAside);
    QFETCH(QString, message);
    const SetAside aside(setAside.isEmpty() ? QString() : m_package + u'/' + setAside,
                         m_root.filePath(QStringLiteral("set-aside")));
    QVERIFY(aside.ok());
    if (program.isEmpty())
        program = m_package + QStringLiteral("/Vesk-mini");

    QProcess ide;
    QVERIFY(startOnDesktop(ide, program, {}, m_root.path()) > 0);
    if (!ide.waitForFinished(30000)) {
        ide.kill();
        ide.waitForFinished();
        QFAIL("the IDE started");
    }
    const QByteArray err = ide.readAllStandardError();
    QVERIFY2(ide.exitStatus() != QProcess::NormalExit || ide.exitCode() != 0, err.constData());
    QVERIFY2(err.contains(message.toUtf8()), err.constData());
}

QTEST_GUILESS_MAIN(PortablePackageTest)
#include "portable_package_test.moc"

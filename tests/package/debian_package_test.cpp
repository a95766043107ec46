// The Debian package as a school's administrator gets it: cpack builds it once, its contents,
// control fields and desktop entry are read from the .deb itself (dpkg-deb), lintian checks it,
// and apt resolves its dependencies from Debian's archive as for an empty machine. As root (CI,
// a throwaway machine) it is then installed with apt, an ordinary user made for the test starts
// the IDE from the applications' command under the test's X server, the administrator's
// defaults reach that pupil, the pupil's files land in the pupil's home, and apt removes it
// without leaving anything behind.
#include "support/test_files.h"
#include "support/throwaway_user.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <unistd.h>

namespace {

const QString kPackage = QStringLiteral("vesk-mini");
const QString kAdminIni = QStringLiteral("/etc/xdg/Vesk-mini/jdk.ini");
const QByteArray kAdminSettings = "\nxterm\n-Dschool=1\nfalse\nfalse\n-g\n";

using Run = CommandRun;

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
        const QString& workingDir = {},
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return runCommand(program, arguments, timeoutMs, workingDir, env);
}

// One entry of the package's file list.
struct Entry {
    QString mode;   // "-rwxr-xr-x", "lrwxrwxrwx", "drwxr-xr-x"
    QString owner;  // "root/root"
    QString target; // a link's target
};

// Runs its action when it goes out of scope, so that a failed check still cleans up the machine.
class Finally {
public:
    explicit Finally(std::function<void()> action) : m_action(std::move(action)) {}
    ~Finally() { m_action(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    std::function<void()> m_action;
};

} // namespace

class DebianPackageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void packageHoldsTheInstallation_data();
    void packageHoldsTheInstallation();
    void nothingBundledNothingWritable();
    void controlFields_data();
    void controlFields();
    void desktopEntryOpensJavaFiles();
    void lintianFindsNothing();
    void dependenciesComeFromDebian();
    void installedForAPupil();

private:
    QTemporaryDir m_root;
    QString m_deb;
    QString m_unpacked; // the package's files, unpacked with dpkg-deb -x
    QMap<QString, Entry> m_entries;
};

void DebianPackageTest::initTestCase() {
    QVERIFY(m_root.isValid());
    for (const char* tool : {"dpkg-deb", "lintian", "apt-get", "desktop-file-validate"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
    const QString out = m_root.filePath(QStringLiteral("cpack"));
    const Run cpack =
        run(QStringLiteral(VESK_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(VESK_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out},
            600000, QStringLiteral(VESK_BINARY_DIR));
    QVERIFY2(cpack.finished && cpack.exitCode == 0, cpack.out + cpack.err);
    m_deb = out + QStringLiteral("/vesk-mini_" VESK_VERSION "_amd64.deb");
    QVERIFY2(QFile::exists(m_deb), cpack.out.constData());

    const Run list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_deb});
    QVERIFY2(list.exitCode == 0, list.err.constData());
    // "-rwxr-xr-x root/root 12345 2026-01-01 10:00 ./usr/bin/x -> target"
    static const QRegularExpression line(
        QStringLiteral("^(\\S+) (\\S+)\\s+\\d+ \\S+ \\S+ (.+?)(?: -> (.+))?$"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(list.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        m_entries.insert(m.captured(3), {m.captured(1), m.captured(2), m.captured(4)});
    }
    QVERIFY(!m_entries.isEmpty());
    m_unpacked = m_root.filePath(QStringLiteral("unpacked"));
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_unpacked}).exitCode,
             0);
}

void DebianPackageTest::packageHoldsTheInstallation_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("sameAs"); // a file whose bytes it must have, or a link's target
    const QString ide = QStringLiteral("./usr/lib/vesk-mini/");
    const QString data = QStringLiteral(VESK_SOURCE_DIR "/data/");
    const QString program = QStringLiteral("-rwxr-xr-x");
    const QString file = QStringLiteral("-rw-r--r--");
    QTest::newRow("IDE") << ide + "Vesk-mini" << program << "";
    QTest::newRow("launcher") << ide + "Запуск0" << program << "";
    QTest::newRow("JavaFX launcher") << ide + "Запускfx0" << program << "";
    QTest::newRow("compiler checker") << ide + "checker/VeskChecker.jar" << file << "";
    QTest::newRow("class list") << ide + "class_key/main.ini" << file
                                << data + "class_key/main.ini";
    QTest::newRow("completion words")
        << ide + "class_key/key_java.ini" << file << data + "class_key/key_java.ini";
    QTest::newRow("keyword list") << ide + "key_java.ini" << file << data + "key_java.ini";
    QTest::newRow("java options") << ide + "java_par.ini" << file << data + "java_par.ini";
    QTest::newRow("cheat sheet") << ide + "Шпаргалка-Java.html" << file
                                 << data + "Шпаргалка-Java.html";
    QTest::newRow("shared-folder mark") << ide + "shared-install.txt" << file << "";
    QTest::newRow("command on the PATH") << "./usr/bin/vesk-mini"
                                         << "lrwxrwxrwx"
                                         << "../lib/vesk-mini/Vesk-mini";
    QTest::newRow("desktop entry")
        << "./usr/share/applications/vesk-mini.desktop" << file
        << QStringLiteral(VESK_SOURCE_DIR "/cmake/debian/vesk-mini.desktop");
    QTest::newRow("icon") << "./usr/share/icons/hicolor/128x128/apps/vesk-mini.png" << file
                          << data + "Vesk.png";
    QTest::newRow("manual page") << "./usr/share/man/man1/vesk-mini.1.gz" << file << "";
    QTest::newRow("copyright") << "./usr/share/doc/vesk-mini/copyright" << file << "";
    QTest::newRow("changelog") << "./usr/share/doc/vesk-mini/changelog.gz" << file << "";
}

// Guards the installation's layout: the IDE folder in /usr/lib, the command, desktop entry and
// icon where desktops look for them, Debian's documents, and each with its mode and owner.
void DebianPackageTest::packageHoldsTheInstallation() {
    QFETCH(QString, path);
    QFETCH(QString, mode);
    QFETCH(QString, sameAs);
    QVERIFY2(m_entries.contains(path), qPrintable(path));
    const Entry entry = m_entries.value(path);
    QCOMPARE(entry.mode, mode);
    QCOMPARE(entry.owner, QStringLiteral("root/root"));
    if (mode.startsWith(u'l'))
        QCOMPARE(entry.target, sameAs);
    else if (!sameAs.isEmpty())
        QVERIFY(readBytes(m_unpacked + path.mid(1)) == readBytes(sameAs));
}

// Guards the difference from the portable archive: the package takes Qt, QScintilla and the Qt
// texts from the system (no bundled copies to go stale), brings no settings of its own, writes
// nothing outside /usr, and no file in it may be changed by anyone but root.
void DebianPackageTest::nothingBundledNothingWritable() {
    for (const QString& path : m_entries.keys()) {
        QVERIFY2(path == QLatin1String("./") || path.startsWith(QLatin1String("./usr/")),
                 qPrintable(path));
        const Entry entry = m_entries.value(path);
        if (!entry.mode.startsWith(u'l'))
            QVERIFY2(entry.mode[5] != u'w' && entry.mode[8] != u'w', qPrintable(path));
    }
    for (const char* missing : {"lib/", "plugins/", "translations/", "qt.conf", "jdk.ini",
                                "first.java", "Vesk-mini.desktop"})
        QVERIFY2(
            !m_entries.contains(QStringLiteral("./usr/lib/vesk-mini/") + QLatin1String(missing)),
            missing);
}

void DebianPackageTest::controlFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern"); // a regular expression the whole value must match
    QTest::newRow("name") << "Package"
                          << "vesk-mini";
    QTest::newRow("version") << "Version" << VESK_VERSION;
    QTest::newRow("architecture") << "Architecture"
                                  << "amd64";
    QTest::newRow("section") << "Section"
                             << "education";
    QTest::newRow("Qt widgets") << "Depends"
                                << ".*\\blibqt6widgets6 \\(>= [^)]+\\).*";
    QTest::newRow("QScintilla") << "Depends"
                                << ".*\\blibqscintilla2-qt6-15 \\(>= [^)]+\\).*";
    QTest::newRow("a JDK") << "Depends"
                           << ".*\\bdefault-jdk \\| java-sdk\\b.*";
    QTest::newRow("a terminal") << "Depends"
                                << ".*\\bxterm \\| x-terminal-emulator\\b.*";
    QTest::newRow("Russian Qt texts") << "Depends"
                                      << ".*\\bqt6-translations-l10n\\b.*";
    QTest::newRow("Cyrillic in xterm") << "Recommends"
                                       << ".*\\bxfonts-base\\b.*";
    QTest::newRow("description") << "Description"
                                 << "simple school editor for Java programs\\n .*";
}

// Guards the control fields apt installs by: a JDK, a terminal and the libraries must come
// along, or the pupil's first compile fails on a fresh machine.
void DebianPackageTest::controlFields() {
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_deb, field});
    QVERIFY2(fields.exitCode == 0, fields.err.constData());
    const QString value = QString::fromUtf8(fields.out).trimmed();
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(re.match(value).hasMatch(), qPrintable(value));
}

// Guards the menu entry and the file association: the entry is valid for every desktop, sits
// under Development and Education, names the command and its icon, and offers itself for
// .java files ("Открыть с помощью Vesk-mini").
void DebianPackageTest::desktopEntryOpensJavaFiles() {
    const QString entry = m_unpacked + QStringLiteral("/usr/share/applications/vesk-mini.desktop");
    const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
    // Its only hint is the point: the entry is listed under both main categories.
    QVERIFY2(validate.exitCode == 0 && !validate.out.contains("error:") &&
                 !validate.out.contains("warning:"),
             validate.out + validate.err);
    const QStringList lines = readText(entry).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("Exec=vesk-mini %f")));
    QVERIFY(lines.contains(QStringLiteral("MimeType=text/x-java;")));
    QVERIFY(lines.contains(QStringLiteral("Icon=vesk-mini")));
    QVERIFY(lines.contains(QStringLiteral("Name=Vesk-mini")));
    const QString categories = lines.filter(QRegularExpression("^Categories=")).value(0);
    QVERIFY2(categories.contains(QStringLiteral("Development;")) &&
                 categories.contains(QStringLiteral("Education;")),
             qPrintable(categories));
}

// Guards the package against Debian's own checks: lintian reports nothing (the tags it would
// report for good reason are explained in the package's override file).
void DebianPackageTest::lintianFindsNothing() {
    const Run lintian = run(QStringLiteral("lintian"),
                            {QStringLiteral("--fail-on"), QStringLiteral("error,warning,info"),
                             QStringLiteral("--display-info"), m_deb},
                            600000);
    QVERIFY2(lintian.finished && lintian.exitCode == 0, lintian.out + lintian.err);
    QVERIFY2(lintian.out.trimmed().isEmpty(), lintian.out.constData());
}

// Guards "apt install ./vesk-mini_….deb" on a fresh Debian 12: every dependency, down to the
// JDK and the terminal, is found in Debian's archive. apt resolves the package as for a machine
// with nothing installed (an empty package status), without installing anything.
void DebianPackageTest::dependenciesComeFromDebian() {
    if (QDir(QStringLiteral("/var/lib/apt/lists"))
            .entryList({QStringLiteral("*_Packages*")}, QDir::Files)
            .isEmpty())
        QSKIP("apt has no package lists here (apt-get update has not run)");
    const QString status = m_root.filePath(QStringLiteral("empty-status"));
    writeBytes(status, "");
    const Run apt =
        run(QStringLiteral("apt-get"),
            {QStringLiteral("--simulate"), QStringLiteral("--quiet"), QStringLiteral("-o"),
             QStringLiteral("Dir::State::status=") + status, QStringLiteral("-o"),
             QStringLiteral("Debug::NoLocking=1"), QStringLiteral("install"), m_deb});
    QVERIFY2(apt.exitCode == 0, apt.out + apt.err);
    for (const char* package : {"vesk-mini", "libqt6widgets6", "libqscintilla2-qt6-15",
                                "default-jdk", "xterm", "qt6-translations-l10n"})
        QVERIFY2(apt.out.contains("\nInst " + QByteArray(package) + ' '), package);
}

// Guards the school's road end to end: apt installs the package with its dependencies, a pupil
// (an ordinary user) starts the IDE by its command, the administrator's defaults are what the
// pupil sees, the pupil's settings, first.java, launcher and jar land in the pupil's home and
// work, and apt removes the package leaving none of its files.
void DebianPackageTest::installedForAPupil() {
    if (geteuid() != 0)
        QSKIP("installing a package needs root; runs where the tests run as root (CI)");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/x11-session.sh");
    const Run before = run(QStringLiteral("dpkg-query"),
                           {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), kPackage});
    if (before.out.contains("installed") && !before.out.contains("not-installed"))
        QSKIP("vesk-mini is installed on this machine already; the test does not touch it");
    if (QFileInfo::exists(kAdminIni))
        QSKIP("this machine has an administrator's /etc/xdg/Vesk-mini/jdk.ini; not touched");

    // A pupil of the test's own, removed whatever happens.
    QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    const ThrowawayUser pupil(QStringLiteral("vesk-pupil-"),
                              m_root.filePath(QStringLiteral("дом ученика")));
    QVERIFY2(pupil.ok(), pupil.error.constData());
    const QString home = pupil.home;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    bool installed = false;
    Finally cleanUp([&] {
        if (installed)
            run(QStringLiteral("apt-get"),
                {QStringLiteral("remove"), QStringLiteral("-y"), kPackage}, 600000, QString(), env);
        QFile::remove(kAdminIni);
        QDir().rmdir(QFileInfo(kAdminIni).path());
    });
    const Run install = run(QStringLiteral("apt-get"),
                            {QStringLiteral("install"), QStringLiteral("-y"),
                             QStringLiteral("--no-install-recommends"), m_deb},
                            900000, QString(), env);
    installed = true;
    QVERIFY2(install.exitCode == 0, install.out + install.err);
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("vesk-mini")),
             QStringLiteral("/usr/bin/vesk-mini"));
    // Desktops list it under "Открыть с помощью" for .java files.
    QProcessEnvironment gioEnv = env;
    gioEnv.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("gio")));
    gioEnv.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/share"));
    const Run gio =
        run(QStringLiteral("gio"), {QStringLiteral("mime"), QStringLiteral("text/x-java")}, 60000,
            QString(), gioEnv);
    QVERIFY2(gio.out.contains("vesk-mini.desktop"), gio.out + gio.err);

    // The administrator's defaults for every pupil.
    QVERIFY(QDir().mkpath(QFileInfo(kAdminIni).path()));
    writeBytes(kAdminIni, kAdminSettings);

    // The pupil's program, compiled by the pupil.
    const CommandRun javac =
        pupil.run({QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("printf '%s\\n' 'public class Main {' "
                                  "'  public static void main(String[] a) {' "
                                  "'    System.out.println(\"Привет из jar\"); }' '}' "
                                  "> Main.java && javac -encoding UTF-8 Main.java")});
    QVERIFY2(javac.exitCode == 0, javac.err.constData());

    QProcess ide;
    pupil.start(ide, {QStringLiteral("vesk-mini"), QStringLiteral("Main.java")});
    QVERIFY(ide.waitForStarted());
    const QString window = awaitWindowNamed(QStringLiteral("Main\\.java$"), &ide);
    QVERIFY2(!window.isEmpty(), ide.readAllStandardError().constData());

    // "Настройка" → "Параметры", then "Сохранить" (the button before the last one in the
    // window's focus chain): the administrator's settings go to the pupil's own jdk.ini.
    pressKeysIn(window, menuEntryKeys(8, 0));
    const QString settings = awaitWindowNamed(QStringLiteral("^Параметры$"), &ide);
    QVERIFY(!settings.isEmpty());
    pressKeysIn(settings, {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                           QStringLiteral("space")});
    const QString pupilIni = home + QStringLiteral("/.config/Vesk-mini/jdk.ini");
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(pupilIni), kAdminSettings, 20000);
    QFileInfo pupilIniInfo(pupilIni);
    QCOMPARE(pupilIniInfo.ownerId(), pupil.uid);
    QCOMPARE(int(pupilIniInfo.permissions() & 0x0077), 0);

    // "Сборка" → "Cоздать файл настроек (init.ini) для запуска", "Скопировать файл (Запуск) в
    // папку с программой" and "Собрать jar файл".
    pressKeysIn(window, menuEntryKeys(6, 3));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + QStringLiteral("/init.ini")), 20000);
    pressKeysIn(window, menuEntryKeys(6, 5));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home + QStringLiteral("/Запуск")).isExecutable(), 20000);
    pressKeysIn(window, menuEntryKeys(6, 0));
    const QString jar = home + QStringLiteral("/Main.jar");
    QVERIFY(QTest::qWaitFor(
        [&] {
            return QFile::exists(jar) &&
                   pupil.run({QStringLiteral("java"), QStringLiteral("-jar"), jar}).out ==
                       "Привет из jar\n";
        },
        60000));
    const Run launched = pupil.run({home + QStringLiteral("/Запуск")});
    QCOMPARE(QString::fromUtf8(launched.out), QStringLiteral("Привет из jar\n"));

    // The new-file command keeps first.java in the pupil's home.
    pressKeysIn(window, {QStringLiteral("ctrl+n")});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home + QStringLiteral("/first.java")), 20000);
    QCOMPARE(QFileInfo(home + QStringLiteral("/first.java")).ownerId(), pupil.uid);

    QCOMPARE(run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window})
                 .exitCode,
             0);
    QVERIFY(ide.waitForFinished(20000));
    QCOMPARE(ide.exitCode(), 0);

    const Run remove =
        run(QStringLiteral("apt-get"), {QStringLiteral("remove"), QStringLiteral("-y"), kPackage},
            600000, QString(), env);
    QVERIFY2(remove.exitCode == 0, remove.out + remove.err);
    installed = false;
    QVERIFY2(!remove.err.contains("not empty"), remove.err.constData());
    const Run after = run(QStringLiteral("dpkg-query"),
                          {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), kPackage});
    QVERIFY2(!after.out.contains(" installed") && !after.out.contains("config-files"),
             after.out.constData());
    for (const QString& path : m_entries.keys()) {
        const bool ownFolder = path.startsWith(QLatin1String("./usr/lib/vesk-mini")) ||
                               path.startsWith(QLatin1String("./usr/share/doc/vesk-mini"));
        if (!m_entries.value(path).mode.startsWith(u'd') || ownFolder)
            QVERIFY2(!QFileInfo(path.mid(1)).exists() && !QFileInfo(path.mid(1)).isSymLink(),
                     qPrintable(path));
    }
}

QTEST_GUILESS_MAIN(DebianPackageTest)
#include "debian_package_test.moc"

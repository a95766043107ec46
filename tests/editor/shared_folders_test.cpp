// Saving in shared school folders through the IDE's own commands: a saved file stays the file it
// was (its other names, owner, group and ACL), nothing is written into a FIFO, and no file the
// IDE generates follows a symbolic link a pupil planted where it goes. Rows that need another
// user run the row again as one (setpriv); they skip where the test cannot make that user.
#include "core/line_file.h"
#include "editor/editor_lines.h"
#include "support/child_run.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Command)

namespace {

const QStringList kSum = {QStringLiteral("public class Sum {"),
                          QStringLiteral("    public static void main(String[] a) {}"),
                          QStringLiteral("}")};

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class SharedFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveKeepsTheFile_data();
    void saveKeepsTheFile();
    void saveRefusesFifo();
    void generatedFilesReplaceLinks_data();
    void generatedFilesReplaceLinks();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SharedFoldersTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Other users of the child runs must reach the rows' folders.
    QVERIFY(setMode(m_dir->path(), 0755));
}

void SharedFoldersTest::cleanup() {
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    m_dir.reset();
}

// Guards Save in a shared folder: the file is written, not replaced by a new one, where a new
// one would differ: another name of it shows the new text, its ACL entry stays, and the file of
// another user keeps its owner and group (a teacher lost write access to a group file after a
// pupil saved it; root's Save took a pupil's file away from the pupil).
void SharedFoldersTest::saveKeepsTheFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("asPupil"); // saved by an ordinary user (65534), the file root's
    QTest::newRow("hard-linked file") << "hard link" << false;
    QTest::newRow("ACL entry") << "acl" << false;
    QTest::newRow("pupil's file saved by root") << "pupil's file" << false;
    QTest::newRow("teacher's file saved by a pupil, sticky folder") << "teacher's file" << true;
}

void SharedFoldersTest::saveKeepsTheFile() {
    QFETCH(QString, kind);
    QFETCH(bool, asPupil);
    // The pupil's run works on the folder root made for it.
    const QString folder = inChildRun() ? qEnvironmentVariable("VESK_SHARED_FOLDER")
                                        : m_dir->filePath(QStringLiteral("shared"));
    const QString file = folder + QStringLiteral("/Sum.java");
    if (!inChildRun()) {
        QVERIFY(QDir().mkpath(folder));
        writeLineFile(file, kSum);
        if (kind == QLatin1String("hard link")) {
            QVERIFY(::link(QFile::encodeName(file).constData(),
                           QFile::encodeName(folder + QStringLiteral("/Copy.java")).constData()) ==
                    0);
        } else if (kind == QLatin1String("acl")) {
            if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
                QSKIP("setfacl (package acl) is not installed");
            QCOMPARE(QProcess::execute(QStringLiteral("setfacl"),
                                       {QStringLiteral("-m"), QStringLiteral("u:65534:rw"), file}),
                     0);
        } else {
            if (geteuid() != 0)
                QSKIP("only root can make files of two users here");
            if (kind == QLatin1String("pupil's file"))
                QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
            // Writable for all, in a folder where only a file's owner may rename it.
            QVERIFY(setMode(file, 0666) && setMode(folder, 01777));
        }
        if (asPupil) {
            qputenv("VESK_SHARED_FOLDER", QFile::encodeName(folder));
            VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
            QCOMPARE(statOf(file).st_uid, uid_t(0));
            QCOMPARE(statOf(file).st_gid, gid_t(0));
            QCOMPARE(readLineFile(file).last(), QStringLiteral("// saved"));
            return;
        }
    }
    const struct stat before = statOf(file);
    QTemporaryDir ideFolder;
    IdeSession s(ideFolder.path(), {file});
    EditorLines(s.editor()).append(QStringLiteral("// saved"));

    s.trigger(Command::SaveFile);

    QCOMPARE(s.dialogs().messages, QStringList());
    QCOMPARE(readLineFile(file), kSum + QStringList{QStringLiteral("// saved")});
    const struct stat after = statOf(file);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode, before.st_mode);
    if (kind == QLatin1String("hard link")) {
        QCOMPARE(readLineFile(folder + QStringLiteral("/Copy.java")),
                 kSum + QStringList{QStringLiteral("// saved")});
    } else if (kind == QLatin1String("acl")) {
        QProcess getfacl;
        getfacl.start(QStringLiteral("getfacl"),
                      {QStringLiteral("-n"), QStringLiteral("--omit-header"), file});
        QVERIFY(getfacl.waitForFinished());
        QVERIFY2(getfacl.readAllStandardOutput().contains("user:65534:rw-"), "ACL entry lost");
    }
    // No temporary file or copy of the old content is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
             kind == QLatin1String("hard link") ? 2 : 1);
}

// Guards Save as onto a FIFO: refused with a message; the FIFO stays a FIFO (it used to be
// replaced by a regular file) and the editor keeps its text.
void SharedFoldersTest::saveRefusesFifo() {
    const QString fifo = m_dir->filePath(QStringLiteral("pipe.java"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
    QTemporaryDir ideFolder;
    IdeSession s(ideFolder.path());
    EditorLines(s.editor()).set(kSum);
    s.dialogs().answer(fifo);
    s.dialogs().askAnswers = {0}; // "Заменить" the name that is there

    s.trigger(Command::SaveFileAs);

    QCOMPARE(s.dialogs().messages,
             QStringList{QStringLiteral("Не удаётся записать файл «%1»: это не обычный файл, а "
                                        "устройство, канал или сокет; в такой файл Vesk-mini не "
                                        "пишет.")
                             .arg(fifo)});
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));
    QCOMPARE(EditorLines(s.editor()).list(), kSum);
}

// Guards every file the IDE generates against a symbolic link planted where it goes, here to
// the teacher's ~/.bashrc: the link is replaced by the file, the other file stays untouched (a
// pupil's link made the teacher's Compile overwrite .bashrc with the script). Where the folder
// does not let the link be replaced, the command says so and writes nothing.
void SharedFoldersTest::generatedFilesReplaceLinks_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("file"); // in the source folder, or "ide/" + name
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("compile-and-run script")
        << Command::CompileAndRunWithScript << "0_compile_run.sh" << false;
    QTest::newRow("run script") << Command::RunWithScript << "0_file_run.sh" << false;
    QTest::newRow("jdeps script") << Command::ListModulesWithJdeps << "0_jdeps.sh" << false;
    QTest::newRow("Build JAR manifest") << Command::BuildJar << "MYMANIFEST.MF" << false;
    QTest::newRow("Create manifest") << Command::WriteManifest << "META-INF/MANIFEST.MF" << false;
    QTest::newRow("init.ini") << Command::WriteLauncherIni << "init.ini" << false;
    QTest::newRow("init.ini JavaFX") << Command::WriteFxLauncherIni << "init.ini" << false;
    QTest::newRow("launcher copy") << Command::DeployLauncher << "Запуск" << false;
    QTest::newRow("JavaFX launcher copy") << Command::DeployFxLauncher << "Запускfx" << false;
    QTest::newRow("input.txt") << Command::IoSaveInput << "input.txt" << false;
    QTest::newRow("output.txt") << Command::IoSaveInput << "output.txt" << false;
    QTest::newRow("desktop entry, link to no file yet")
        << Command::WriteDesktopShortcut << "ide/Vesk-mini.desktop" << false;
    QTest::newRow("compile-and-run script, read-only folder")
        << Command::CompileAndRunWithScript << "0_compile_run.sh" << true;
    QTest::newRow("launcher copy, read-only folder") << Command::DeployLauncher << "Запуск" << true;
}

void SharedFoldersTest::generatedFilesReplaceLinks() {
    QFETCH(Command, command);
    QFETCH(QString, file);
    QFETCH(bool, readOnlyFolder);
    // A read-only folder stops only an ordinary user.
    if (readOnlyFolder && geteuid() == 0 && !inChildRun()) {
        VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
        return;
    }
    const QString ideFolder = m_dir->filePath(QStringLiteral("ide"));
    const QString folder = m_dir->filePath(QStringLiteral("shared"));
    const QString home = m_dir->filePath(QStringLiteral("teacher"));
    QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(folder + QStringLiteral("/META-INF")) &&
            QDir().mkpath(home));
    for (const char* launcher : {"Запуск0", "Запускfx0"})
        writeBytes(ideFolder + u'/' + QString::fromUtf8(launcher), "\x7f"
                                                                   "ELF launcher\n");
    writeLineFile(folder + QStringLiteral("/Sum.java"), kSum);
    const QString target =
        file.startsWith(QLatin1String("ide/")) ? m_dir->filePath(file) : folder + u'/' + file;
    const QString victim = home + QStringLiteral("/.bashrc");
    const QByteArray victimText = "alias ls='ls --color'\n";
    const bool linkToNothing = command == Command::WriteDesktopShortcut;
    if (!linkToNothing) {
        writeBytes(victim, victimText);
        QVERIFY(setMode(victim, 0644));
    }
    QVERIFY(QFile::link(victim, target));
    if (readOnlyFolder)
        QVERIFY(setMode(folder, 0555));

    IdeSession s(ideFolder, {folder + QStringLiteral("/Sum.java")});
    // The terminal ends at once: only the files matter here.
    s.ide.settings().terminalProgram = QStringLiteral("/bin/true");
    if (command == Command::IoSaveInput) {
        childNamed<QPlainTextEdit>(&s.window(), "inputText")->setPlainText(QStringLiteral("3 4"));
        childNamed<QPlainTextEdit>(&s.window(), "outputText")->setPlainText(QStringLiteral("7"));
    }
    s.trigger(command);
    QVERIFY(s.waitForChildren());

    QCOMPARE(readBytes(victim), linkToNothing ? QByteArray("<missing>") : victimText);
    // Not made executable either.
    if (!linkToNothing)
        QCOMPARE(statOf(victim).st_mode & 07777, mode_t(0644));
    // The launcher copy fails silently, as designed.
    if (readOnlyFolder && command == Command::DeployLauncher) {
        QCOMPARE(s.dialogs().messages, QStringList());
        QVERIFY(QFileInfo(target).isSymLink());
        return;
    }
    if (readOnlyFolder) {
        QCOMPARE(s.dialogs().messages,
                 QStringList{QStringLiteral("Не удаётся записать файл «%1»: на его месте стоит "
                                            "символьная ссылка, а заменить её нельзя (нет права "
                                            "на запись в папку). По ссылке Vesk-mini не пишет.")
                                 .arg(target)});
        QVERIFY(QFileInfo(target).isSymLink());
        return;
    }
    QCOMPARE(s.dialogs().messages, QStringList());
    QVERIFY(!QFileInfo(target).isSymLink());
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(readBytes(target).size() > 0);
}

QTEST_MAIN(SharedFoldersTest)
#include "shared_folders_test.moc"

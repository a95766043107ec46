#include "core/line_file.h"
#include "editor/editor_bytes.h"
#include "editor/editor_lines.h"
#include "editor/keyword_list_window.h"
#include "settings/settings_window.h"
#include "support/child_run.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>
#include <sys/resource.h>

// Source files and settings files that fight back: bytes that are no UTF-8, a file too big to
// type, files and folders that vanish or turn read-only under the IDE, a file-size limit and a
// full disk. Read-only cases run as an ordinary user (setpriv), since permissions do not stop
// root; the full disk is a tiny tmpfs in a mount namespace of the test's own (unshare).

Q_DECLARE_METATYPE(Command)

namespace {

using Session = IdeSession;

// Bytes no UTF-8 decoder accepts, NULs, a lone surrogate and an overlong form, on LF lines.
const char kHostileRaw[] = "class A { // \xff\xfe \xc3\x28 \xa0\xa1\n"
                           "\x00\x00 String s = \"\xf0\x28\x8c\x28\"; \x00\n"
                           "\xed\xa0\x80 \xc0\xaf \xcf\xf0\xe8\xe2\xe5\xf2 }\n"
                           "\n";
const QByteArray kHostileBytes(kHostileRaw, sizeof(kHostileRaw) - 1);

// About 35 MB of such lines.
QByteArray bigFile() {
    QByteArray line = "    int x = 1; // \xcf\xf0\xe8\xe2\xe5\xf2 \xff";
    line += '\0';
    line += " \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n";
    QByteArray bytes;
    bytes.reserve(35 * 1024 * 1024 + line.size());
    while (bytes.size() < 35 * 1024 * 1024)
        bytes += line;
    return bytes;
}

// Every file under `folder`, with its size, so that a half-written or stray file shows.
QStringList listing(const QString& folder) {
    QStringList entries;
    QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        entries << info.fileName() + u' ' + QString::number(info.isDir() ? -1 : info.size());
    return entries;
}

// A row whose file is written from a window of the IDE rather than by a command.
constexpr Command kThroughAWindow = Command::Count;

const QStringList kSum = {QStringLiteral("public class Sum {"),
                          QStringLiteral("    public static void main(String[] a) {}"),
                          QStringLiteral("}")};

// The file-size limit of this process for as long as the guard lives; a write past it fails
// with EFBIG instead of a SIGXFSZ that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Fills the file system of `folder` until not one more block fits.
void fillDisk(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    QFile probe(folder + QStringLiteral("/probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    QVERIFY(probe.write(block) != block.size() || !probe.flush());
    probe.close();
    probe.remove();
}

} // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bytesSurviveOpenAndSave_data();
    void bytesSurviveOpenAndSave();
    void fileChangesBeforeSave_data();
    void fileChangesBeforeSave();
    void writeFaultsKeepOldFile_data();
    void writeFaultsKeepOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void readOnlySourceFolder_data();
    void readOnlySourceFolder();

private:
    void writeFaultRow(bool fullDisk);

    QString m_startDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Where a row puts its folders: the temporary folder, or the tmpfs mounted inside it.
    QString m_root;
};

void HostileFilesTest::init() {
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = m_dir->path();
}

void HostileFilesTest::cleanup() {
    QDir::setCurrent(m_startDir);
    if (m_root != m_dir->path())
        QProcess::execute(QStringLiteral("umount"), {m_root});
    // Read-only folders a failed check left behind must not stop the clean-up.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    m_dir.reset();
}

// Guards the raw byte path of a source file: no decoding, no lost NUL, no size limit, through
// the real Open or the start file, then Save into the vanished file and Save as elsewhere.
void HostileFilesTest::bytesSurviveOpenAndSave_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("startFile");
    QTest::newRow("invalid UTF-8 and NUL, Open") << kHostileBytes << false;
    QTest::newRow("invalid UTF-8 and NUL, start file") << kHostileBytes << true;
    QTest::newRow("35 MB, Open") << bigFile() << false;
    QTest::newRow("35 MB, start file") << bigFile() << true;
}

void HostileFilesTest::bytesSurviveOpenAndSave() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, startFile);
    const QString file = m_dir->filePath(QStringLiteral("A.java"));
    writeBytes(file, bytes);
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("ide"))));
    Session s(m_dir->filePath(QStringLiteral("ide")),
              startFile ? QStringList{file} : QStringList{});
    if (!startFile) {
        s.dialogs().answer(file);
        s.trigger(Command::OpenFile);
    }
    QCOMPARE(s.ide.document().filePath(), file);
    QVERIFY(textBytes(s.editor()) == bytes);

    // Save writes what the editor holds: the file is gone, so an unchanged file cannot pass.
    QVERIFY(QFile::remove(file));
    s.trigger(Command::SaveFile);
    QVERIFY(readBytes(file) == bytes);

    const QString copy = m_dir->filePath(QStringLiteral("B.java"));
    s.dialogs().answer(copy);
    s.trigger(Command::SaveFileAs);
    QVERIFY(readBytes(copy) == bytes);
    QCOMPARE(s.dialogs().messages, QStringList());
}

// Guards the editor's text when its file changes under it: Save recreates a deleted file, writes
// a writable file of a read-only folder in place, or reports the error and keeps both the
// editor's text and whatever is on disk, and a later Save to a usable place still has the text.
// Runs as an ordinary user.
void HostileFilesTest::fileChangesBeforeSave_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("saves");
    QTest::newRow("file deleted") << "delete" << true;
    QTest::newRow("file unreadable, mode 000") << "unreadable" << false;
    QTest::newRow("file read-only") << "read-only" << false;
    QTest::newRow("folder removed") << "remove folder" << false;
    QTest::newRow("folder read-only, file writable") << "read-only folder" << true;
}

void HostileFilesTest::fileChangesBeforeSave() {
    if (geteuid() == 0 && !inChildRun()) {
        VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
        return;
    }
    QFETCH(QString, change);
    QFETCH(bool, saves);
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/A.java");
    writeBytes(file, "class A { /* old */ }\n");
    Session s(m_dir->path(), {file});
    EditorLines(s.editor()).append(QStringLiteral("// typed after opening"));
    const QByteArray typed = textBytes(s.editor());

    if (change == QLatin1String("delete"))
        QVERIFY(QFile::remove(file));
    else if (change == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(file, {}));
    else if (change == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    else if (change == QLatin1String("remove folder"))
        QVERIFY(QDir(folder).removeRecursively());
    else
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = QFileInfo::exists(folder) ? listing(folder) : QStringList();

    s.trigger(Command::SaveFile);

    QCOMPARE(textBytes(s.editor()), typed);
    if (saves) {
        QCOMPARE(s.dialogs().messages, QStringList());
        QCOMPARE(readBytes(file), typed);
        // No temporary file or copy of the old content is left beside it.
        if (!before.isEmpty())
            QCOMPARE(listing(folder).size(), before.size());
        return;
    }
    QCOMPARE(
        s.dialogs().messages,
        QStringList{QStringLiteral(
                        "Не удаётся записать файл «%1»: нет такой папки или нет права на запись.")
                        .arg(file)});
    QCOMPARE(QFileInfo::exists(folder) ? listing(folder) : QStringList(), before);
    // Nothing lost: Save as to a good place writes the text.
    s.dialogs().answer(m_dir->filePath(QStringLiteral("A.java")));
    s.trigger(Command::SaveFileAs);
    QCOMPARE(readBytes(m_dir->filePath(QStringLiteral("A.java"))), typed);
}

// Guards every file the IDE writes against a write that stops half-way (here at the file-size
// limit): the error is reported and the old file stays whole, with no stray file beside it.
void HostileFilesTest::writeFaultsKeepOldFile_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("file"); // relative to the source folder, or "ide/" + name
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<int>("limit");
    const QStringList tiny = {QStringLiteral("class S{}")};
    QTest::newRow("editor Save") << Command::SaveFile << "Sum.java" << kSum << 16;
    QTest::newRow("compile-and-run script")
        << Command::CompileAndRunWithScript << "0_compile_run.sh" << kSum << 200;
    QTest::newRow("run script") << Command::RunWithScript << "0_file_run.sh" << kSum << 200;
    QTest::newRow("jdeps script") << Command::ListModulesWithJdeps << "0_jdeps.sh" << kSum << 16;
    QTest::newRow("Build JAR manifest") << Command::BuildJar << "MYMANIFEST.MF" << tiny << 12;
    QTest::newRow("Create manifest")
        << Command::WriteManifest << "META-INF/MANIFEST.MF" << kSum << 16;
    QTest::newRow("init.ini") << Command::WriteLauncherIni << "init.ini" << kSum << 16;
    QTest::newRow("init.ini JavaFX") << Command::WriteFxLauncherIni << "init.ini" << kSum << 16;
    QTest::newRow("jdk.ini from the settings window")
        << kThroughAWindow << "ide/jdk.ini" << kSum << 8;
    QTest::newRow("keyword list") << kThroughAWindow << "ide/key_java.ini" << kSum << 8;
}

void HostileFilesTest::writeFaultsKeepOldFile() {
    writeFaultRow(false);
}

// The same rows on a full disk: a 256 KiB tmpfs in a mount namespace of the test's own.
void HostileFilesTest::fullDiskKeepsOldFile_data() {
    writeFaultsKeepOldFile_data();
}

void HostileFilesTest::fullDiskKeepsOldFile() {
    if (!inChildRun()) {
        QStringList wrapper = {QStringLiteral("unshare"), QStringLiteral("--mount"),
                               QStringLiteral("--propagation"), QStringLiteral("private")};
        if (geteuid() != 0)
            wrapper << QStringLiteral("--map-root-user");
        if (QProcess::execute(wrapper.first(), wrapper.mid(1) << QStringLiteral("true")) != 0)
            QSKIP("no mount namespace can be made here; the file-size limit rows stand for a "
                  "full disk");
        VESK_RUN_ROW_IN_CHILD(wrapper);
        return;
    }
    const QString disk = m_dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=256k"), QStringLiteral("tmpfs"), disk});
    QVERIFY(mount.waitForFinished(30000));
    if (mount.exitCode() != 0)
        QSKIP("no tmpfs can be mounted here; the file-size limit rows stand for a full disk");
    m_root = disk;
    writeFaultRow(true);
}

void HostileFilesTest::writeFaultRow(bool fullDisk) {
    QFETCH(Command, command);
    QFETCH(QString, file);
    QFETCH(QStringList, source);
    QFETCH(int, limit);
    const QString ideFolder = m_root + QStringLiteral("/ide");
    const QString folder = m_root + QStringLiteral("/src");
    QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(folder + QStringLiteral("/META-INF")));
    const QString sourceFile = folder + QStringLiteral("/Sum.java");
    writeLineFile(sourceFile, source);
    const QString target =
        file.startsWith(QLatin1String("ide/")) ? m_root + u'/' + file : folder + u'/' + file;
    const QByteArray old = "old content that must survive\n";
    writeBytes(target, old);
    Session s(ideFolder, {sourceFile});
    // Terminal and chmod must not matter here: the row ends at the write. A terminal that is
    // there and does nothing, since the settings window refuses one that is not installed.
    s.ide.settings().terminalProgram = QStringLiteral("/bin/false");
    EditorLines(s.editor()).append(QStringLiteral("// a longer text than the limit lets through"));
    if (!file.startsWith(QLatin1String("ide/")))
        EditorLines(s.editor()).set(source);
    const QStringList folderBefore = listing(QFileInfo(target).path());

    std::optional<FileSizeLimit> sizeLimit;
    if (fullDisk)
        fillDisk(m_root);
    else
        sizeLimit.emplace(rlim_t(limit));
    if (command != kThroughAWindow) {
        s.trigger(command);
        QVERIFY(s.waitForChildren());
    } else if (file.endsWith(QLatin1String("jdk.ini"))) {
        SettingsWindow& settings = s.ide.settingsWindow();
        s.whileOpen(&settings, [&] {
            childNamed<QLineEdit>(&settings, "javaOptionsField")
                ->setText(QStringLiteral("-Xmx512m -ea -Dlong.option=value"));
            QTest::mouseClick(childNamed<QPushButton>(&settings, "saveButton"), Qt::LeftButton);
        });
    } else {
        KeywordListWindow& keywords = s.ide.keywordListWindow();
        s.whileOpen(&keywords, [&] {
            childNamed<QListWidget>(&keywords, "wordList")
                ->addItem(QStringLiteral("aLongerWordThanTheLimit"));
            QTest::mouseClick(childNamed<QPushButton>(&keywords, "saveButton"), Qt::LeftButton);
        });
    }
    sizeLimit.reset();

    QCOMPARE(s.dialogs().messages.size(), 1);
    QVERIFY2(s.dialogs().messages[0].startsWith(QStringLiteral("Не удаётся")),
             qPrintable(s.dialogs().messages[0]));
    QCOMPARE(readBytes(target), old);
    QCOMPARE(listing(QFileInfo(target).path()), folderBefore);
}

// Guards a source folder the pupil may not write: the writable source itself is saved in place,
// and each command that would make a new file there reports the error and leaves nothing
// behind, also no half-written file; the launcher copy stays silent as designed. Runs as an
// ordinary user.
void HostileFilesTest::readOnlySourceFolder_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("savesSource");
    QTest::newRow("Save") << Command::SaveFile << false << true;
    QTest::newRow("compile-and-run script") << Command::CompileAndRunWithScript << true << true;
    QTest::newRow("run script") << Command::RunWithScript << true << true;
    QTest::newRow("jdeps script") << Command::ListModulesWithJdeps << true << false;
    QTest::newRow("Create manifest") << Command::WriteManifest << true << false;
    QTest::newRow("Build JAR") << Command::BuildJar << true << true;
    QTest::newRow("init.ini") << Command::WriteLauncherIni << true << false;
    QTest::newRow("init.ini JavaFX") << Command::WriteFxLauncherIni << true << false;
    QTest::newRow("copy launcher") << Command::DeployLauncher << false << false;
}

void HostileFilesTest::readOnlySourceFolder() {
    if (geteuid() == 0 && !inChildRun()) {
        VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
        return;
    }
    QFETCH(Command, command);
    QFETCH(bool, reported);
    QFETCH(bool, savesSource);
    const QString ideFolder = m_dir->filePath(QStringLiteral("ide"));
    const QString folder = m_dir->filePath(QStringLiteral("src"));
    QVERIFY(QDir().mkpath(ideFolder) && QDir().mkpath(folder));
    writeBytes(ideFolder + QStringLiteral("/Запуск0"), "launcher\n");
    writeLineFile(folder + QStringLiteral("/Sum.java"), kSum);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
    Session s(ideFolder, {folder + QStringLiteral("/Sum.java")});
    s.ide.settings().terminalProgram = QStringLiteral("vesk-no-such-terminal");
    EditorLines(s.editor()).append(QStringLiteral("// typed"));
    const QStringList typed = EditorLines(s.editor()).list();

    s.trigger(command);
    QVERIFY(s.waitForChildren());

    QCOMPARE(s.dialogs().messages.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(s.dialogs().messages[0].startsWith(QStringLiteral("Не удаётся")),
                 qPrintable(s.dialogs().messages[0]));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(readLineFile(folder + QStringLiteral("/Sum.java")), savesSource ? typed : kSum);
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"

#include "core/command_error.h"
#include "core/line_file.h"
#include "support/child_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The names in a folder, so that a temporary file or a copy left behind shows.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The message of the CommandError `action` throws; empty when it throws none.
template <class Action> QString errorOf(Action action) {
    try {
        action();
    } catch (const CommandError& error) {
        return error.text();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(WriteTarget)

class LineFileTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the string-list rule: any line end splits, a final break adds no empty line.
    void split_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("one break") << QByteArray("\n") << QStringList{""};
        QTest::newRow("no final break") << QByteArray("a") << QStringList{"a"};
        QTest::newRow("final break") << QByteArray("a\n") << QStringList{"a"};
        QTest::newRow("two breaks") << QByteArray("a\n\n") << QStringList{"a", ""};
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\n\rb\nc") << QStringList{"a", "", "b", "c"};
        QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("blanks kept") << QByteArray("  x  \n\t") << QStringList{"  x  ", "\t"};
    }
    void split() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(bytes), lines);
        // Written back, every line ends with "\n".
        QCOMPARE(splitLines(joinLines(lines)), lines);
    }

    void normalize_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("lf untouched") << QByteArray("a\nb\n") << QByteArray("a\nb\n");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n");
        QTest::newRow("cr") << QByteArray("a\rb") << QByteArray("a\nb");
        QTest::newRow("cr before cr lf") << QByteArray("\r\r\n\n") << QByteArray("\n\n\n");
        QTest::newRow("non-utf8 and nul kept")
            << QByteArray("\xff\x00\xcf\r\n", 5) << QByteArray("\xff\x00\xcf\n", 4);
    }
    void normalize() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QCOMPARE(normalizeLineEnds(in), out);
        // Read in two slices, cut anywhere, the text comes out the same.
        for (qsizetype cut = 0; cut <= in.size(); ++cut) {
            bool crEnded = false;
            QByteArray pieces = normalizeLineEnds(in.left(cut), crEnded);
            pieces += normalizeLineEnds(in.mid(cut), crEnded);
            QVERIFY2(pieces == out, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
    }

    // Guards against a save that leaves the old file truncated, or loosens its permissions.
    void safeWriteReplacesAndKeepsPermissions() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, "old\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeLineFile(path, {"привет", "b"});
        QCOMPARE(readBytes(path), QByteArray("привет\nb\n"));
        QCOMPARE(QFile::permissions(path) & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Guards that a read-only file is refused (also for root) and left as it was.
    void readOnlyFileRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ro.java");
        writeBytes(path, "keep me\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(path, {"new"}));
        QCOMPARE(readBytes(path), QByteArray("keep me\n"));
    }

    void refusedTargets() {
        QTemporaryDir dir;
        // A folder in place of the file, a missing folder, an empty name.
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(dir.path(), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError,
                                 writeLineFile(dir.filePath("no/such/a.java"), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError, writeLineFile(QString(), {"x"}));
        QVERIFY_THROWS_EXCEPTION(CommandError, readLineFile(dir.filePath("missing.ini")));
        QVERIFY_THROWS_EXCEPTION(CommandError, readLineFile(dir.path()));
    }

    // Guards a saved file's identity: it is written, not replaced, whenever a new file could not
    // be the same one: another name of it (a hard link) shows the new text, an ACL entry and an
    // extended attribute survive, another user's file keeps its owner and group; a symbolic link
    // is followed and stays a link. Each used to be lost to a new file taking the name.
    void saveKeepsTheFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("hard link") << "hard link";
        QTest::newRow("ACL entry") << "acl";
        QTest::newRow("extended attribute") << "xattr";
        QTest::newRow("another user's file") << "other user";
        QTest::newRow("symbolic link followed") << "symlink";
        QTest::newRow("own file") << "own";
    }
    void saveKeepsTheFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath("Main.java");
        writeBytes(path, "old text that is longer than the new one\n");
        const QByteArray native = QFile::encodeName(path);
        QString otherName;
        if (kind == "hard link") {
            otherName = dir.filePath("Other.java");
            QVERIFY(::link(native.constData(), QFile::encodeName(otherName).constData()) == 0);
        } else if (kind == "acl") {
            if (QStandardPaths::findExecutable("setfacl").isEmpty())
                QSKIP("setfacl (package acl) is not installed");
            QCOMPARE(QProcess::execute("setfacl", {"-m", "u:65534:rw", path}), 0);
        } else if (kind == "xattr") {
            if (::setxattr(native.constData(), "user.vesk", "1", 1, 0) != 0)
                QSKIP("this file system keeps no user attributes");
        } else if (kind == "other user") {
            if (geteuid() != 0)
                QSKIP("only root can give a file to another user here");
            QVERIFY(::chown(native.constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(native.constData(), 0666) == 0);
        } else if (kind == "symlink") {
            otherName = path;
            path = dir.filePath("Link.java");
            QVERIFY(QFile::link("Main.java", path));
        }
        const QStringList namesBefore = namesIn(dir.path());
        const struct stat before = statOf(path);

        writeFileSafely(path, "new text\n");

        QCOMPARE(readBytes(path), QByteArray("new text\n"));
        if (!otherName.isEmpty())
            QCOMPARE(readBytes(otherName), QByteArray("new text\n"));
        const struct stat after = statOf(path);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_nlink, before.st_nlink);
        // Only the saver's own file of one name may be replaced by a new one.
        if (kind != "own" && kind != "symlink")
            QCOMPARE(after.st_ino, before.st_ino);
        if (kind == "acl") {
            QProcess getfacl;
            getfacl.start("getfacl", {"-n", "--omit-header", path});
            QVERIFY(getfacl.waitForFinished());
            QVERIFY2(getfacl.readAllStandardOutput().contains("user:65534:rw-"), "ACL entry lost");
        } else if (kind == "xattr") {
            char value[8] = {};
            QCOMPARE(::getxattr(native.constData(), "user.vesk", value, sizeof value), ssize_t(1));
            QCOMPARE(value[0], '1');
        } else if (kind == "symlink") {
            QVERIFY(QFileInfo(path).isSymLink());
        }
        QCOMPARE(namesIn(dir.path()), namesBefore);
    }

    // Guards a writable file in a folder the saver may not write (a root-owned or sticky
    // folder, a world-writable jdk.ini of a read-only install): it is written in place (it used
    // to be refused with a misleading message), and a file that cannot be read, so that its old
    // content could not be kept meanwhile, is refused untouched. Runs as an ordinary user.
    void readOnlyFolder_data() {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("saves");
        QTest::newRow("readable file written in place") << 0644 << true;
        QTest::newRow("write-only file refused") << 0200 << false;
    }
    void readOnlyFolder() {
        if (geteuid() == 0 && !inChildRun()) {
            VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
            return;
        }
        QFETCH(int, fileMode);
        QFETCH(bool, saves);
        QTemporaryDir dir;
        const QString folder = dir.filePath("install");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/jdk.ini";
        writeBytes(path, "/opt/jdk\nxterm\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        const ino_t inode = statOf(path).st_ino;

        const QString error = errorOf([&] { writeFileSafely(path, "/usr/lib/jvm/x\n"); });

        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        if (saves) {
            QCOMPARE(error, QString());
            QCOMPARE(readBytes(path), QByteArray("/usr/lib/jvm/x\n"));
        } else {
            QCOMPARE(error, QStringLiteral("Не удаётся записать файл «%1»: не удаётся сохранить "
                                           "копию его прежнего содержимого (нет права на чтение "
                                           "или негде её сохранить); файл не изменён.")
                                .arg(path));
            QCOMPARE(readBytes(path), QByteArray("/opt/jdk\nxterm\n"));
        }
        QCOMPARE(statOf(path).st_ino, inode);
        QCOMPARE(namesIn(folder), QStringList{"jdk.ini"});
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    }

    // Guards the in-place write against a full disk (here the file-size limit): the old content
    // is put back, under both names of a hard-linked file, and its copy is removed.
    void inPlaceWriteFailureKeepsOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Big.java");
        const QString otherName = dir.filePath("Other.java");
        const QByteArray old = "old content\n";
        writeBytes(path, old);
        // A second name makes the write go into the file itself.
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(otherName).constData()) == 0);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        const QString error = errorOf([&] { writeFileSafely(path, QByteArray(100000, 'x')); });
        setrlimit(RLIMIT_FSIZE, &limit);

        QVERIFY2(error.startsWith(QStringLiteral("Не удаётся записать файл")), qPrintable(error));
        QCOMPARE(readBytes(path), old);
        QCOMPARE(readBytes(otherName), old);
        QCOMPARE(namesIn(dir.path()), (QStringList{"Big.java", "Other.java"}));
    }

    // Guards against writing into something that is no file: a FIFO (directly or through a
    // link), a device. Each is refused with its own message and stays what it was; a FIFO used
    // to be replaced by a regular file.
    void nonRegularTargetsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a FIFO") << "link";
        QTest::newRow("character device") << "device";
    }
    void nonRegularTargetsRefused() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString fifo = dir.filePath("pipe.java");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
        QString path = fifo;
        if (kind == "link") {
            path = dir.filePath("Link.java");
            QVERIFY(QFile::link(fifo, path));
        } else if (kind == "device") {
            path = "/dev/null";
        }
        const QString error = errorOf([&] { writeFileSafely(path, "text\n"); });
        QCOMPARE(error, QStringLiteral("Не удаётся записать файл «%1»: это не обычный файл, а "
                                       "устройство, канал или сокет; в такой файл Vesk-mini не "
                                       "пишет.")
                            .arg(path));
        QVERIFY(S_ISFIFO(statOf(fifo).st_mode));
        QVERIFY(S_ISCHR(statOf("/dev/null").st_mode));
    }

    // Guards the files the IDE generates against a planted symbolic link: the link is replaced
    // by the file and its target stays untouched (a link to ~/.bashrc used to turn a compile
    // into an overwrite of it); a document, in contrast, is written through its link.
    void generatedFileReplacesLink_data() {
        QTest::addColumn<WriteTarget>("target");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("generated file") << WriteTarget::Generated << false;
        QTest::newRow("generated program") << WriteTarget::GeneratedProgram << false;
        QTest::newRow("generated file, link to nothing yet") << WriteTarget::Generated << true;
        QTest::newRow("private file") << WriteTarget::Private << false;
        QTest::newRow("document") << WriteTarget::Document << false;
    }
    void generatedFileReplacesLink() {
        QFETCH(WriteTarget, target);
        QFETCH(bool, dangling);
        QTemporaryDir dir, elsewhere;
        const QString victim = elsewhere.filePath(".bashrc");
        if (!dangling)
            writeBytes(victim, "alias ls='ls --color'\n");
        const QString path = dir.filePath("0_compile_run.sh");
        QVERIFY(QFile::link(victim, path));

        writeFileSafely(path, "#!/bin/bash\n", target);

        QCOMPARE(readBytes(path), QByteArray("#!/bin/bash\n"));
        if (target == WriteTarget::Document) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(readBytes(victim), QByteArray("#!/bin/bash\n"));
            return;
        }
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readBytes(victim),
                 dangling ? QByteArray("<missing>") : QByteArray("alias ls='ls --color'\n"));
        QCOMPARE(namesIn(dir.path()), QStringList{"0_compile_run.sh"});
    }

    // Guards a file the IDE keeps for the user alone (settings in the user's folder): on a
    // computer pupils share it is readable by its owner only, whatever the umask or the mode of
    // the file it replaces.
    void privateFileIsTheOwnersAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath("jdk.ini");
        writeBytes(path, "old\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        writeFileSafely(path, "new\n", WriteTarget::Private);
        QCOMPARE(readBytes(path), QByteArray("new\n"));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0600));
        QCOMPARE(namesIn(dir.path()), QStringList{"jdk.ini"});
    }

    // Guards a generated program's mode, set as it is written (no chmod started after it): 755,
    // executable by all and writable by its owner alone, whatever the umask or the old file.
    void generatedProgramIsExecutable_data() {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<int>("umask");
        QTest::newRow("new file, umask 022") << false << 022;
        QTest::newRow("new file, umask 077") << false << 077;
        QTest::newRow("over a world-writable file") << true << 022;
    }
    void generatedProgramIsExecutable() {
        QFETCH(bool, oldFile);
        QFETCH(int, umask);
        QTemporaryDir dir;
        const QString path = dir.filePath("0_compile_run.sh");
        if (oldFile) {
            writeBytes(path, "old\n");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        }
        const mode_t before = ::umask(mode_t(umask));
        writeFileSafely(path, "#!/bin/bash\n", WriteTarget::GeneratedProgram);
        ::umask(before);
        QCOMPARE(readBytes(path), QByteArray("#!/bin/bash\n"));
        QCOMPARE(statOf(path).st_mode & 07777, mode_t(0755));
        QCOMPARE(namesIn(dir.path()), QStringList{"0_compile_run.sh"});
    }

    // Guards reading settings, word lists and start files: only regular files are read, so a
    // FIFO (which would wait for a writer) and /dev/zero (which never ends) are refused at once,
    // and a file above the limit is refused rather than read without end.
    void readRefusesWhatNeverEnds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the path
        const QString notRegular = QStringLiteral(
            "Не удаётся открыть файл «%1»: это не обычный файл, а устройство, канал или сокет.");
        QTest::newRow("FIFO") << "fifo" << notRegular;
        QTest::newRow("/dev/zero") << "zero" << notRegular;
        QTest::newRow("link to /dev/zero") << "link" << notRegular;
        QTest::newRow("folder") << "folder"
                                << QStringLiteral("Не удаётся открыть файл «%1»: это папка, а не "
                                                  "файл.");
        QTest::newRow("above the limit")
            << "big" << QStringLiteral("Файл «%1» не прочитан: он больше 1 МБ.");
    }
    void readRefusesWhatNeverEnds() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath("jdk.ini");
        if (kind == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
        else if (kind == "zero")
            path = "/dev/zero";
        else if (kind == "link")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            writeBytes(path, QByteArray(1024 * 1024 + 1, 'x'));
        QCOMPARE(errorOf([&] { readFileBytes(path, 1024 * 1024); }), message.arg(path));
    }

    // Guards against what a save killed half-way leaves (kill -9 during a 50 MB save): the
    // hidden new content, or the copy of the old content, beside the file is removed by the next
    // save of that file (it used to stay for good). Names that only look alike, a link, a folder,
    // a FIFO, another file's, another user's and a live saver's files stay.
    void killedSaveLeavesNothingAfterTheNext_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("new content taking the name") << false;
        QTest::newRow("copy of the old content") << true;
    }
    void killedSaveLeavesNothingAfterTheNext() {
        if (inChildRun()) {
            // The saver that gets killed: 50 MB saves, one after another.
            const QString path = qEnvironmentVariable("VESK_SAVED_FILE");
            QVERIFY(!path.isEmpty());
            const QByteArray big(50 * 1024 * 1024, 'x');
            for (;;)
                writeFileSafely(path, big);
        }
        QFETCH(bool, inPlace);
        QTemporaryDir dir, elsewhere;
        const QString path = dir.filePath("Main.java");
        writeBytes(path, "old\n");
        if (inPlace) // a second name makes the save write into the file itself
            QVERIFY(::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(dir.filePath("Other.java")).constData()) == 0);
        for (const char* name : {".Main.java.abc12345", ".Main.java.ABCDEFG", ".Main.java.копия",
                                 "Main.java.копия-abc1234", ".Sum.java.xxxxxxx", "Keep.txt"})
            writeBytes(dir.filePath(name), "keep\n");
        writeBytes(elsewhere.filePath("target"), "target\n");
        QVERIFY(QFile::link(elsewhere.filePath("target"), dir.filePath(".Main.java.zzzzzzz")));
        QVERIFY(QDir(dir.path()).mkdir(".Main.java.yyyyyyy"));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(".Main.java.fifo000")).constData(), 0600) ==
                0);
        QVERIFY(::link(QFile::encodeName(dir.filePath("Keep.txt")).constData(),
                       QFile::encodeName(dir.filePath(".Main.java.2linked")).constData()) == 0);
        if (geteuid() == 0) {
            writeBytes(dir.filePath(".Main.java.0ther00"), "keep\n");
            QVERIFY(::chown(QFile::encodeName(dir.filePath(".Main.java.0ther00")).constData(),
                            65534, 65534) == 0);
        }
        // One a live saver holds: this test, through a descriptor of its own.
        writeBytes(dir.filePath(".Main.java.1locked"), "keep\n");
        const int held = ::open(QFile::encodeName(dir.filePath(".Main.java.1locked")).constData(),
                                O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
        const QStringList kept = namesIn(dir.path());

        QStringList left;
        for (int attempt = 0; attempt < 20 && left.isEmpty(); ++attempt) {
            QProcess saver;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VESK_CHILD_RUN", "1");
            env.insert("VESK_SAVED_FILE", path);
            saver.setProcessEnvironment(env);
            saver.start(QCoreApplication::applicationFilePath(),
                        {QString(QTest::currentTestFunction()) + ':' + QTest::currentDataTag()});
            QVERIFY(saver.waitForStarted());
            // Killed as soon as a working file of its save shows.
            while (saver.state() == QProcess::Running && namesIn(dir.path()) == kept)
                ::usleep(200);
            ::kill(pid_t(saver.processId()), SIGKILL);
            saver.waitForFinished();
            for (const QString& name : namesIn(dir.path()))
                if (!kept.contains(name))
                    left << name;
        }
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.front().startsWith(inPlace ? ".Main.java.копия-" : ".Main.java."),
                 qPrintable(left.front()));

        writeFileSafely(path, "final\n");

        QCOMPARE(readBytes(path), QByteArray("final\n"));
        if (inPlace)
            QCOMPARE(readBytes(dir.filePath("Other.java")), QByteArray("final\n"));
        QCOMPARE(namesIn(dir.path()), kept);
        QCOMPARE(readBytes(elsewhere.filePath("target")), QByteArray("target\n"));
        ::close(held);
    }

    // Guards the full-disk case: a write that hits the file-size limit reports an error and
    // leaves the old file whole, also when the text is small enough to wait in a buffer.
    void sizeLimitKeepsOldFile_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("larger than a buffer") << 100000;
        QTest::newRow("buffered until commit") << 5000;
    }
    void sizeLimitKeepsOldFile() {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("Big.java");
        writeBytes(path, "old content\n");
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        bool threw = false;
        try {
            writeFileSafely(path, QByteArray(size, 'x'));
        } catch (const CommandError&) {
            threw = true;
        }
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(threw);
        QCOMPARE(readBytes(path), QByteArray("old content\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Big.java"});
    }
};

QTEST_GUILESS_MAIN(LineFileTest)
#include "line_file_test.moc"

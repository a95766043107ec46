// The files the IDE keeps for the user: the small settings file and the recovery copies.
#include "core/command_error.h"
#include "core/recovery_copy.h"
#include "core/user_folders.h"
#include "core/user_settings.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class UserFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the settings file's reading: newest first, ten at most, no repeats, and a broken
    // or foreign line never stops the IDE.
    void settingsText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<int>("fontSize"); // 0: none
        QTest::newRow("empty") << QByteArray() << QStringList{} << 0;
        QTest::newRow("both") << QByteArray(
                                     "recent=/a/Sum.java\nrecent=/b/Привет.java\nfontSize=14\n")
                              << QStringList{"/a/Sum.java", "/b/Привет.java"} << 14;
        QTest::newRow("crlf, repeats and junk")
            << QByteArray("junk\r\nrecent=/a\r\nrecent=/a\r\nrecent=\r\nfontSize=big\r\n")
            << QStringList{"/a"} << 0;
        QTest::newRow("negative size kept") << QByteArray("fontSize=-3") << QStringList{} << -3;
        QByteArray many;
        QStringList ten;
        for (int i = 0; i < 12; ++i) {
            many += "recent=/f" + QByteArray::number(i) + "\n";
            if (i < 10)
                ten << "/f" + QString::number(i);
        }
        QTest::newRow("ten at most") << many << ten << 0;
    }
    void settingsText() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, recent);
        QFETCH(int, fontSize);
        const UserSettings settings = userSettingsFromText(text);
        QCOMPARE(settings.recentFiles, recent);
        QCOMPARE(settings.fontSize.value_or(0), fontSize);
        // What is written reads back the same.
        QCOMPARE(userSettingsFromText(userSettingsText(settings)), settings);
    }

    // Guards the recent list: a file comes first once, the oldest falls off after ten, and a
    // name with a line break is not written (it would read back as two entries).
    void recentList() {
        QStringList list;
        for (int i = 0; i < 12; ++i)
            list = withRecentFile(list, "/f" + QString::number(i));
        QCOMPARE(list.size(), kRecentFileCount);
        QCOMPARE(list.first(), QString("/f11"));
        QCOMPARE(list.last(), QString("/f2"));
        list = withRecentFile(list, "/f5");
        QCOMPARE(list.size(), kRecentFileCount);
        QCOMPARE(list.mid(0, 2), (QStringList{"/f5", "/f11"}));
        QCOMPARE(list.count("/f5"), 1);
        UserSettings odd;
        odd.recentFiles = {"/a\n/b", "/c"};
        QCOMPARE(userSettingsText(odd), QByteArray("recent=/c\n"));
    }

    // Guards the settings file's place (the user's config folder) and a missing or unreadable
    // file counting as none.
    void settingsFile() {
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        const QString path = userSettingsPath();
        QCOMPARE(path, home.path() + "/Vesk-mini/user.ini");
        QCOMPARE(loadUserSettings(path), UserSettings{});
        UserSettings settings;
        settings.recentFiles = {"/x/Sum.java"};
        settings.fontSize = 12;
        saveUserSettings(path, settings);
        QCOMPARE(loadUserSettings(path), settings);
        QCOMPARE(readBytes(path), QByteArray("recent=/x/Sum.java\nfontSize=12\n"));
        QCOMPARE(loadUserSettings(home.path()), UserSettings{});
    }

    // Guards the modes of what the IDE keeps for the user: on a computer pupils share, a folder
    // or file another user may enter or read would show one pupil's settings, recent files and
    // unsaved text to the next. A folder an older version left open is closed.
    void userFilesArePrivate() {
        QTemporaryDir home;
        const QString config = home.filePath("config/Vesk-mini");
        QVERIFY(QDir().mkpath(config));
        QVERIFY(QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
        saveUserSettings(userSettingsPath(), UserSettings{{"/a/Sum.java"}, 12});
        RecoverySlot slot(recoveryFolder());
        slot.write({"/a/Sum.java", "class Sum {}"});
        const QString temporary = privateTemporaryFolder();
        QCOMPARE(temporary, home.filePath("cache/Vesk-mini"));
        for (const QString& path :
             {config, userSettingsPath(), home.filePath("data/Vesk-mini"), recoveryFolder(),
              slot.path(), slot.path() + ".lock", temporary}) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(path).constData(), &st) == 0, qPrintable(path));
            QVERIFY2((st.st_mode & 077) == 0, qPrintable(path));
        }
        slot.remove();
    }

    // Guards a user folder that cannot be made (a file stands in its way, a read-only home): the
    // writer learns why instead of writing into a folder that is not there.
    void privateFolderThatCannotBeMade() {
        QTemporaryDir home;
        const QString blocked = home.filePath("config");
        writeBytes(blocked, "a file, not a folder");
        const QString folder = blocked + "/Vesk-mini";
        QString error;
        try {
            makePrivateFolder(folder);
        } catch (const CommandError& e) {
            error = e.text();
        }
        QCOMPARE(error,
                 QStringLiteral("Не удаётся создать папку «%1»: нет права на запись.").arg(folder));
        QCOMPARE(readBytes(blocked), QByteArray("a file, not a folder"));
    }

    // Guards the recovery copy's bytes: the text exactly (no line end added or folded) and any
    // file name, also one with a line break or a percent sign.
    void recoveryCopyText_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain") << "/home/p/Sum.java" << QByteArray("class Sum {}");
        QTest::newRow("no file yet, crlf and NUL") << "" << QByteArray("a\r\nb\0c\n\n", 9);
        QTest::newRow("odd name") << "/tmp/50% \nПривет.java" << QByteArray("\n");
        QTest::newRow("empty text") << "/a.java" << QByteArray();
    }
    void recoveryCopyText() {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        const RecoveryCopy copy{file, text};
        const QByteArray bytes = recoveryCopyBytes(copy);
        QVERIFY(bytes.endsWith(text));
        QCOMPARE(bytes.count('\n'), text.count('\n') + 1);
        QCOMPARE(recoveryCopyFromBytes(bytes), std::optional<RecoveryCopy>(copy));
    }
    void damagedRecoveryCopy() {
        QCOMPARE(recoveryCopyFromBytes("no header\ntext"), std::nullopt);
        QCOMPARE(recoveryCopyFromBytes("file=/a.java"), std::nullopt);
    }

    // Guards which copies the next start offers: those whose IDE no longer runs, never the copy
    // of an IDE that still runs; removing one deletes it.
    void orphanedCopies() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("recovery");
        RecoverySlot running(folder);
        running.write({"/a.java", "mine"});
        QVERIFY(running.exists());
        QCOMPARE(OrphanedCopies(folder).paths(), QStringList{});
        {
            // An IDE that ended without discarding its copy (as a crash would).
            RecoverySlot ended(folder);
            ended.write({"/b.java", "left behind"});
        }
        // A copy whose lock file names a process that is gone (kill -9 leaves it so).
        writeBytes(folder + "/4242-dead.copy", recoveryCopyBytes({"/c.java", "dead"}));
        writeBytes(folder + "/4242-dead.copy.lock",
                   "4194303\n" + QCoreApplication::applicationName().toUtf8() + '\n' +
                       QSysInfo::machineHostName().toUtf8() + '\n');
        OrphanedCopies orphans(folder);
        QStringList names;
        for (const QString& path : orphans.paths())
            names << QFileInfo(path).fileName();
        QCOMPARE(names.size(), 2);
        QVERIFY(!orphans.paths().contains(running.path()));
        QVERIFY(names.contains("4242-dead.copy"));
        for (const QString& path : orphans.paths())
            orphans.remove(path);
        QCOMPARE(QDir(folder).entryList({"*.copy"}, QDir::Files),
                 QStringList{QFileInfo(running.path()).fileName()});
        running.remove();
        QVERIFY(!running.exists());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{});
    }
};

QTEST_MAIN(UserFilesTest)
#include "user_files_test.moc"

// Two pupils on one computer at once, under a real X server: one IDE folder owned by root, as
// an installed package or a school's share is, and two ordinary users made for the test, each
// running the IDE from it at the same time. Each keeps separate settings, recent files,
// recovery copies and compiler checker; neither can read or change the other's files, though
// their homes are open to everyone; and nothing is written into the shared folder. Needs root
// to make the users.
#include "support/test_files.h"
#include "support/throwaway_user.h"
#include "support/x11_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The compiler checkers running now: their owner and the temporary folder each was given.
QList<QPair<uint, QString>> runningCheckers() {
    QList<QPair<uint, QString>> checkers;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        if (std::none_of(words.begin(), words.end(),
                         [](const QByteArray& word) { return word.endsWith("/VeskChecker.jar"); }))
            continue;
        QString temporary;
        for (const QByteArray& word : words)
            if (word.startsWith("-Djava.io.tmpdir="))
                temporary = QString::fromUtf8(word.mid(17));
        checkers << qMakePair(uint(statOf(QStringLiteral("/proc/") + pid).st_uid), temporary);
    }
    return checkers;
}

// One pupil at the computer: the user, the IDE it runs and its main window.
struct Pupil {
    std::unique_ptr<ThrowawayUser> user;
    QString file; // the program the IDE was started with
    QProcess ide;
    QString window;

    QString config() const { return user->home + QStringLiteral("/.config/Vesk-mini"); }
    QString recovery() const {
        return user->home + QStringLiteral("/.local/share/Vesk-mini/recovery");
    }
    QString cache() const { return user->home + QStringLiteral("/.cache/Vesk-mini"); }

    // The IDE holds unsaved text: it is ended as a crash would end it.
    ~Pupil() {
        ide.kill();
        ide.waitForFinished();
    }
};

} // namespace

class TwoPupilsX11Test : public QObject {
    Q_OBJECT
private slots:
    void twoPupilsAtOnce();
};

// Guards a classroom: two pupils running one installed IDE at the same time must not share or
// see each other's settings, recent files, unsaved text or checker, and the IDE folder they
// share must stay exactly as the administrator installed it.
void TwoPupilsX11Test::twoPupilsAtOnce() {
    if (geteuid() != 0)
        QSKIP("making two users needs root; runs where the tests run as root (CI)");
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/x11-session.sh");
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));

    // The IDE folder as installed: root's, everyone may read and run it, no one else write it.
    const QString shared = root.filePath(QStringLiteral("школа/vesk-mini"));
    QVERIFY(QDir().mkpath(QFileInfo(shared).path()));
    QCOMPARE(runCommand(QStringLiteral("cp"),
                        {QStringLiteral("-r"), QStringLiteral(VESK_STAGE_DIR), shared})
                 .exitCode,
             0);
    for (const char* own : {"jdk.ini", "first.java", "Vesk-mini.desktop"})
        QFile::remove(shared + u'/' + QLatin1String(own));
    QCOMPARE(runCommand(QStringLiteral("chmod"),
                        {QStringLiteral("-R"), QStringLiteral("u+rwX,go+rX,go-w"),
                         root.filePath(QStringLiteral("школа"))})
                 .exitCode,
             0);
    const QStringList before = treeListing(shared);

    Pupil pupils[2];
    const char* names[] = {"Anna", "Boris"};
    for (int i = 0; i < 2; ++i) {
        pupils[i].user = std::make_unique<ThrowawayUser>(
            QStringLiteral("vesk-pupil-"), root.filePath(QStringLiteral("дом ") + names[i]));
        QVERIFY2(pupils[i].user->ok(), pupils[i].user->error.constData());
        pupils[i].file = QLatin1String(names[i]) + QStringLiteral(".java");
        const CommandRun written = pupils[i].user->run(
            {QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("printf 'public class %1 {}\\n' > %1.java").arg(names[i])});
        QCOMPARE(written.exitCode, 0);
    }
    // Both at once.
    for (Pupil& pupil : pupils)
        pupil.user->start(pupil.ide, {shared + QStringLiteral("/Vesk-mini"), pupil.file});
    for (Pupil& pupil : pupils) {
        QVERIFY(pupil.ide.waitForStarted());
        pupil.window = awaitWindowNamed(QRegularExpression::escape(pupil.file) + u'$');
        QVERIFY2(!pupil.window.isEmpty(), pupil.ide.readAllStandardError().constData());
    }
    for (Pupil& pupil : pupils) {
        // "Настройка" (the ninth menu) → "Параметры", then "Сохранить" (the button before the
        // last in the window's focus chain).
        pressKeysIn(pupil.window, menuEntryKeys(8, 0));
        const QString settings = awaitWindowNamed(QStringLiteral("^Параметры$"));
        QVERIFY(!settings.isEmpty());
        pressKeysIn(settings, {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                               QStringLiteral("space")});
        // The built-in defaults, as six lines in the pupil's own folder.
        QTRY_COMPARE_WITH_TIMEOUT(readBytes(pupil.config() + QStringLiteral("/jdk.ini")),
                                  QByteArray("\n\n\nfalse\nfalse\n\n"), 20000);
        // Unsaved text: a recovery copy, and a check by the pupil's own checker.
        pressKeysIn(pupil.window,
                    {QStringLiteral("End"), QStringLiteral("space"), QStringLiteral("x")});
    }
    for (Pupil& pupil : pupils)
        QTRY_VERIFY_WITH_TIMEOUT(
            !QDir(pupil.recovery()).entryList({QStringLiteral("*.copy")}, QDir::Files).isEmpty(),
            20000);
    QList<QPair<uint, QString>> checkers;
    QTRY_VERIFY_WITH_TIMEOUT(
        (checkers = runningCheckers())
                .contains(qMakePair(pupils[0].user->uid, pupils[0].cache())) &&
            checkers.contains(qMakePair(pupils[1].user->uid, pupils[1].cache())),
        30000);

    for (int i = 0; i < 2; ++i) {
        const Pupil& pupil = pupils[i];
        const Pupil& other = pupils[1 - i];
        const uint uid = pupil.user->uid;
        // Each pupil's own files, owned by the pupil and open to no one else.
        const QString copy =
            pupil.recovery() + u'/' +
            QDir(pupil.recovery()).entryList({QStringLiteral("*.copy")}, QDir::Files).value(0);
        for (const QString& path : {pupil.config(), pupil.config() + QStringLiteral("/jdk.ini"),
                                    pupil.config() + QStringLiteral("/user.ini"), pupil.recovery(),
                                    copy, pupil.cache()}) {
            const struct stat st = statOf(path);
            QVERIFY2(st.st_uid == uid, qPrintable(path));
            QVERIFY2((st.st_mode & 077) == 0, qPrintable(path));
        }
        // Recent files and the recovery copy name the pupil's own program.
        const QString program = pupil.user->home + u'/' + pupil.file;
        QCOMPARE(readText(pupil.config() + QStringLiteral("/user.ini")),
                 QStringLiteral("recent=%1\n").arg(program));
        QVERIFY(readBytes(copy).startsWith("file=" + program.toUtf8().toPercentEncoding("/")));
        // One checker each, as the pupil, with its temporary files in the pupil's own folder.
        QCOMPARE(checkers.count(qMakePair(uid, pupil.cache())), 1);

        // The other pupil can neither read nor change any of it.
        for (const QStringList& attempt :
             {QStringList{QStringLiteral("cat"), pupil.config() + QStringLiteral("/jdk.ini")},
              QStringList{QStringLiteral("ls"), pupil.recovery()},
              QStringList{QStringLiteral("cat"), copy},
              QStringList{QStringLiteral("touch"), pupil.config() + QStringLiteral("/user.ini")},
              QStringList{QStringLiteral("ls"), pupil.cache()}}) {
            const CommandRun tried = other.user->run(attempt);
            QVERIFY2(tried.exitCode != 0 && tried.out.isEmpty(), qPrintable(attempt.join(u' ')));
        }
    }
    QCOMPARE(treeListing(shared), before);
}

QTEST_MAIN(TwoPupilsX11Test)
#include "two_pupils_x11_test.moc"

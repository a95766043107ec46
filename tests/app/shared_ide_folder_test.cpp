// An IDE folder that many users share (the Debian package's /usr/lib/vesk-mini, a school's
// share mounted read-only): what the IDE writes for a pupil goes to the pupil's own folders,
// settings are read from the pupil's file, else the administrator's, else the folder's, else
// the built-in defaults, and the folder stays as it was. A folder the pupil may write behaves
// as a portable copy: its own files first, written in place. Read-only folders are made for an
// ordinary user (setpriv), since permissions do not stop root.
#include "core/line_file.h"
#include "core/user_folders.h"
#include "editor/editor_bytes.h"
#include "editor/keyword_list_window.h"
#include "package/desktop_entry.h"
#include "settings/settings_window.h"
#include "support/child_run.h"
#include "support/golden_files.h"
#include "support/ide_session.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

enum class Action { SaveSettings, SaveKeywords, NewFirstJava, TemplateSavedAs, DesktopShortcut };

struct Session : IdeSession {
    using IdeSession::IdeSession;
    // Opens the keyword window as the pupil does (it reads its list when it becomes active),
    // acts in it, and gives the words it showed.
    QStringList withKeywordWindow(const std::function<void(QListWidget*)>& action = {}) {
        KeywordListWindow& window = ide.keywordListWindow();
        auto* list = childNamed<QListWidget>(&window, "wordList");
        QStringList shown;
        whileOpen(&window, [&] {
            window.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
                qWarning("the keyword window did not become active");
            for (int row = 0; row < list->count(); ++row)
                shown << list->item(row)->text();
            if (action)
                action(list);
        });
        return shown;
    }
};

// The rights of a file or folder for its group and others (0 when private).
int rightsOfOthers(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 077);
}

const QByteArray kSchoolJdkIni = "/opt/school-jdk\n\n-ea\nfalse\nfalse\n-g\n";

} // namespace

Q_DECLARE_METATYPE(Action)

class SharedIdeFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesGoToThePupil_data();
    void writesGoToThePupil();
    void readingOrder_data();
    void readingOrder();
    void settingsWindowNamesItsFiles_data();
    void settingsWindowNamesItsFiles();
    void sharedFolderIsRecognised_data();
    void sharedFolderIsRecognised();

private:
    // An IDE folder with the files a school puts there: settings, keyword and class lists.
    QString makeIdeFolder(const QString& folder);
    // Takes every write right on the folder and what it holds.
    void makeReadOnly(const QString& folder);

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_configDirs;
};

void SharedIdeFolderTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_configDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir->filePath(QStringLiteral("etc/xdg"))));
}

void SharedIdeFolderTest::cleanup() {
    qputenv("XDG_CONFIG_DIRS", m_configDirs);
    // Read-only folders must not stop the clean-up.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    m_dir.reset();
}

QString SharedIdeFolderTest::makeIdeFolder(const QString& folder) {
    QDir().mkpath(folder + QStringLiteral("/class_key"));
    writeBytes(folder + QStringLiteral("/jdk.ini"), kSchoolJdkIni);
    writeBytes(folder + QStringLiteral("/key_java.ini"), "alpha\nbeta\n");
    writeBytes(folder + QStringLiteral("/class_key/key_java.ini"), "alpha\nbeta\n");
    writeBytes(folder + QStringLiteral("/class_key/main.ini"), "String\n");
    return folder;
}

void SharedIdeFolderTest::makeReadOnly(const QString& folder) {
    QCOMPARE(QProcess::execute(QStringLiteral("chmod"),
                               {QStringLiteral("-R"), QStringLiteral("a-w"), folder}),
             0);
}

void SharedIdeFolderTest::writesGoToThePupil_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("written");  // in the pupil's folders
    QTest::addColumn<QByteArray>("bytes"); // empty: the editor's text
    QTest::addColumn<bool>("pupilOnly");   // readable by the pupil alone
    QTest::newRow("settings") << Action::SaveSettings << "config/Vesk-mini/jdk.ini"
                              << QByteArray("/opt/school-jdk\n\n-Xmx256m\nfalse\nfalse\n-g\n")
                              << true;
    QTest::newRow("keyword list") << Action::SaveKeywords << "config/Vesk-mini/key_java.ini"
                                  << QByteArray("alpha\nbeta\ngamma\n") << true;
    QTest::newRow("new-file command")
        << Action::NewFirstJava << "home/first.java"
        << goldenBytes(QStringLiteral("editor/newFirstJava.txt")) << false;
    QTest::newRow("template, then Save as")
        << Action::TemplateSavedAs << "home/Программа.java" << QByteArray() << false;
    QTest::newRow("desktop shortcut")
        << Action::DesktopShortcut << "config/Vesk-mini/Vesk-mini.desktop" << QByteArray() << false;
}

// Guards a pupil's work in a folder the pupil may not write: each command used to fail there
// (or write into the folder all pupils share); now its file lands in the pupil's own folders,
// the IDE folder is left as it was, and the settings kept for the pupil are the pupil's alone.
void SharedIdeFolderTest::writesGoToThePupil() {
    if (geteuid() == 0 && !inChildRun()) {
        VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
        return;
    }
    QFETCH(Action, action);
    QFETCH(QString, written);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pupilOnly);
    const QString ide = makeIdeFolder(m_dir->filePath(QStringLiteral("школа/vesk-mini")));
    makeReadOnly(ide);
    const QStringList before = treeListing(ide);
    const QString pupil = m_dir->filePath(QStringLiteral("pupil"));
    const QString target = pupil + u'/' + written;

    Session s(ide, {}, pupil);
    QVERIFY(s.ide.paths().sharedFolder());
    // Start-up reads the folder's files while the pupil has none of their own.
    QCOMPARE(s.settingsLines(), splitLines(kSchoolJdkIni));
    switch (action) {
    case Action::SaveSettings: {
        SettingsWindow& settings = s.ide.settingsWindow();
        s.whileOpen(&settings, [&] {
            childNamed<QLineEdit>(&settings, "javaOptionsField")->setText("-Xmx256m");
            QTest::mouseClick(childNamed<QPushButton>(&settings, "saveButton"), Qt::LeftButton);
        });
        break;
    }
    case Action::SaveKeywords:
        QCOMPARE(s.withKeywordWindow([&](QListWidget* list) {
            list->addItem(QStringLiteral("gamma"));
            QTest::mouseClick(childNamed<QPushButton>(list->window(), "saveButton"),
                              Qt::LeftButton);
        }),
                 (QStringList{"alpha", "beta"}));
        break;
    case Action::NewFirstJava:
        s.trigger(Command::NewFirstJava);
        QCOMPARE(s.ide.document().filePath(), target);
        QCOMPARE(s.ide.document().ioFolder(), pupil + QStringLiteral("/home/"));
        // The pupil learns where the file is, since it is not beside the IDE.
        QCOMPARE(s.outputLine(), QStringLiteral("Файл «%1» — в вашей домашней папке.").arg(target));
        break;
    case Action::TemplateSavedAs:
        s.trigger(Command::NewConsoleProgram);
        s.dialogs().answer(target);
        s.trigger(Command::SaveFileAs);
        bytes = textBytes(s.editor());
        QVERIFY(bytes.contains("class"));
        break;
    case Action::DesktopShortcut:
        s.trigger(Command::WriteDesktopShortcut);
        bytes = joinLines(desktopEntry(ide + u'/'));
        QCOMPARE(s.outputLine(), QStringLiteral("Записан ярлык «%1». Скопируйте его на рабочий "
                                                "стол или в папку ~/.local/share/applications.")
                                     .arg(target));
        break;
    }
    QCOMPARE(s.dialogs().messages, QStringList());
    QCOMPARE(readBytes(target), bytes);
    QCOMPARE(treeListing(ide), before);
    if (pupilOnly) {
        QCOMPARE(rightsOfOthers(target), 0);
        QCOMPARE(rightsOfOthers(QFileInfo(target).path()), 0);
    }

    // Started again, the IDE reads what the pupil saved, not the folder's file.
    Session again(ide, {}, pupil);
    switch (action) {
    case Action::SaveSettings:
        QCOMPARE(again.settingsLines(), splitLines(bytes));
        break;
    case Action::SaveKeywords:
        QCOMPARE(again.withKeywordWindow(), (QStringList{"alpha", "beta", "gamma"}));
        break;
    case Action::NewFirstJava:
        // The pupil's own first.java is opened as it is, not made again.
        writeBytes(target, "class first { /* mine */ }\n");
        again.trigger(Command::NewFirstJava);
        QCOMPARE(textBytes(again.editor()), QByteArray("class first { /* mine */ }\n"));
        break;
    case Action::TemplateSavedAs:
    case Action::DesktopShortcut:
        // "Уже есть": the shortcut is found where it was written.
        if (action == Action::DesktopShortcut) {
            again.trigger(Command::WriteDesktopShortcut);
            QVERIFY(
                again.outputLine().startsWith(QStringLiteral("Ярлык «%1» уже есть.").arg(target)));
        }
        break;
    }
    QCOMPARE(again.dialogs().messages, QStringList());
    QCOMPARE(treeListing(ide), before);
}

void SharedIdeFolderTest::readingOrder_data() {
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QStringList>("places"); // which hold their own jdk.ini and key_java.ini
    QTest::addColumn<QString>("jdk");        // the settings' JDK: "/jdk/" + the place it came from
    QTest::addColumn<QString>("word");       // the keyword window's list: the place it came from
    const QStringList all{"pupil", "administrator", "folder"};
    QTest::newRow("shared, nothing: built-in defaults") << true << QStringList{} << ""
                                                        << "";
    QTest::newRow("shared, the folder's") << true << QStringList{"folder"} << "/jdk/folder"
                                          << "folder";
    QTest::newRow("shared, the administrator's over the folder's")
        << true << QStringList{"administrator", "folder"} << "/jdk/administrator"
        << "folder";
    QTest::newRow("shared, the pupil's over both") << true << all << "/jdk/pupil"
                                                   << "pupil";
    QTest::newRow("shared, the pupil's over the administrator's")
        << true << QStringList{"pupil", "administrator"} << "/jdk/pupil"
        << "pupil";
    QTest::newRow("portable, its own over the administrator's") << false << all << "/jdk/folder"
                                                                << "folder";
    QTest::newRow("portable, the administrator's when it has none")
        << false << QStringList{"pupil", "administrator"} << "/jdk/administrator"
        << "";
}

// Guards the order in which settings and the keyword list are read: a pupil's saved file must
// win in a shared folder, the administrator's defaults must reach every pupil who saved none,
// and a portable folder must keep reading its own files first, ignoring a config folder that
// another installation left in the home.
void SharedIdeFolderTest::readingOrder() {
    QFETCH(bool, shared);
    QFETCH(QStringList, places);
    QFETCH(QString, jdk);
    QFETCH(QString, word);
    const QString ide = m_dir->filePath(QStringLiteral("vesk-mini"));
    QVERIFY(QDir().mkpath(ide + QStringLiteral("/class_key")));
    // The mark stands for a folder that cannot be written: it makes one shared even for root.
    if (shared)
        writeBytes(ide + u'/' + names::sharedFolderMark, "");
    const QString pupil = m_dir->filePath(QStringLiteral("pupil"));
    const QMap<QString, QString> folders{
        {"pupil", pupil + QStringLiteral("/config/Vesk-mini")},
        {"administrator", m_dir->filePath(QStringLiteral("etc/xdg/Vesk-mini"))},
        {"folder", ide}};
    for (const QString& place : places) {
        QVERIFY(QDir().mkpath(folders[place]));
        writeLineFile(folders[place] + QStringLiteral("/jdk.ini"),
                      {"/jdk/" + place, "", "", "false", "false", ""});
        if (place != QLatin1String("administrator"))
            writeLineFile(folders[place] + QStringLiteral("/key_java.ini"), {place});
    }

    Session s(ide, {}, pupil);
    QCOMPARE(s.ide.paths().sharedFolder(), shared);
    QCOMPARE(s.ide.settings().jdkPath, jdk);
    const QStringList shown = s.withKeywordWindow();
    if (word.isEmpty()) {
        // No list anywhere: the window says which file it looked for, beside the IDE.
        QCOMPARE(s.dialogs().messages, QStringList{cannotOpenText(ide + "/key_java.ini")});
    } else {
        QCOMPARE(shown, QStringList{word});
        QCOMPARE(s.dialogs().messages, QStringList());
    }
}

void SharedIdeFolderTest::settingsWindowNamesItsFiles_data() {
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("shownFile"); // "pupil", "administrator", "folder" or "" (defaults)
    QTest::addColumn<QString>("savedFile");
    QTest::newRow("portable, no file yet") << false << ""
                                           << "folder";
    QTest::newRow("portable, its own file") << false << "folder"
                                            << "folder";
    QTest::newRow("shared, the administrator's") << true << "administrator"
                                                 << "pupil";
    QTest::newRow("shared, the pupil's own") << true << "pupil"
                                             << "pupil";
}

// Guards a teacher's question "which settings am I looking at, and where does Save put them":
// the window names both files, and after Save it shows the pupil's file; the administrator's
// stays as it was.
void SharedIdeFolderTest::settingsWindowNamesItsFiles() {
    QFETCH(bool, shared);
    QFETCH(QString, shownFile);
    QFETCH(QString, savedFile);
    const QString ide = m_dir->filePath(QStringLiteral("vesk-mini"));
    QVERIFY(QDir().mkpath(ide));
    if (shared)
        writeBytes(ide + u'/' + names::sharedFolderMark, "");
    const QString pupil = m_dir->filePath(QStringLiteral("pupil"));
    const QMap<QString, QString> files{
        {"pupil", pupil + QStringLiteral("/config/Vesk-mini/jdk.ini")},
        {"administrator", m_dir->filePath(QStringLiteral("etc/xdg/Vesk-mini/jdk.ini"))},
        {"folder", ide + QStringLiteral("/jdk.ini")}};
    if (!shownFile.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(files[shownFile]).path()));
        writeBytes(files[shownFile], kSchoolJdkIni);
    }

    Session s(ide, {}, pupil);
    SettingsWindow& settings = s.ide.settingsWindow();
    auto* label = childNamed<QLabel>(&settings, "settingsFileLabel");
    const QString saveLine =
        QStringLiteral("«Сохранить» записывает их в файл «%1».").arg(files[savedFile]);
    s.whileOpen(&settings, [&] {
        QCOMPARE(label->text(),
                 (shownFile.isEmpty()
                      ? QStringLiteral("Показаны настройки по умолчанию: файла настроек нет.")
                      : QStringLiteral("Показаны настройки из файла «%1».").arg(files[shownFile])) +
                     u'\n' + saveLine);
        QTest::mouseClick(childNamed<QPushButton>(&settings, "saveButton"), Qt::LeftButton);
    });
    QCOMPARE(s.dialogs().messages, QStringList());
    s.whileOpen(&settings, [&] {
        QCOMPARE(label->text(),
                 QStringLiteral("Показаны настройки из файла «%1».").arg(files[savedFile]) + u'\n' +
                     saveLine);
    });
    // Six lines, as a portable folder's jdk.ini has always had.
    QCOMPARE(readLineFile(files[savedFile]).size(), 6);
    if (shownFile == QLatin1String("administrator"))
        QCOMPARE(readBytes(files[shownFile]), kSchoolJdkIni);
}

void SharedIdeFolderTest::sharedFolderIsRecognised_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shared");
    QTest::newRow("writable folder") << "writable" << false;
    QTest::newRow("folder with the mark") << "mark" << true;
    QTest::newRow("read-only folder") << "read-only" << true;
    QTest::newRow("missing folder") << "missing" << true;
}

// Guards the decision that sends every write elsewhere: a portable copy taken for a shared one
// would hide its files; a shared one taken for a portable copy would be written by whoever can
// (root, a teacher with rights on the share).
void SharedIdeFolderTest::sharedFolderIsRecognised() {
    QFETCH(QString, kind);
    QFETCH(bool, shared);
    if (kind == QLatin1String("read-only") && geteuid() == 0 && !inChildRun()) {
        VESK_RUN_ROW_IN_CHILD(unprivilegedWrapper());
        return;
    }
    const QString ide = m_dir->filePath(QStringLiteral("ide"));
    if (kind != QLatin1String("missing"))
        QVERIFY(QDir().mkpath(ide));
    if (kind == QLatin1String("mark"))
        writeBytes(ide + u'/' + names::sharedFolderMark, "");
    if (kind == QLatin1String("read-only"))
        makeReadOnly(ide);
    UserFolders user;
    const IdePaths paths = idePathsFor(ide + QStringLiteral("/Vesk-mini"), m_dir->path());
    QCOMPARE(paths.sharedFolder(), shared);
    QCOMPARE(paths.settingsDir,
             shared ? user.path + QStringLiteral("/config/Vesk-mini/") : ide + u'/');
    QCOMPARE(paths.newFileDir, shared ? user.path + QStringLiteral("/home/") : ide + u'/');
}

QTEST_MAIN(SharedIdeFolderTest)
#include "shared_ide_folder_test.moc"

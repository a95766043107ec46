// The packaging commands inside the IDE: what they write, start and show. No terminal can run
// in this offscreen test: the only terminal the runner can detect on PATH is /bin/true, a real
// program that ignores its arguments, so Build JAR's start is seen but packs nothing; the X11
// road test runs the real jar in xterm.
#include "core/line_file.h"
#include "core/process_runner.h"
#include "editor/editor_lines.h"
#include "package/jar_plus_window.h"
#include "support/golden_files.h"
#include "support/ide_session.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

Q_DECLARE_METATYPE(Command)

namespace {
QString cwd() {
    return QDir::currentPath();
}

} // namespace

class PackageCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyEditorDoesNothing_data();
    void emptyEditorDoesNothing();
    void initIni_data();
    void initIni();
    void copiesLauncher_data();
    void copiesLauncher();
    void failedCopyIsSilent();
    void createManifest();
    void buildJarPreparesJar_data();
    void buildJarPreparesJar();
    void jarPlusWindow();
    void jarPlusReloadsOnShow();
    void jarPlusChooserListsEveryFile();
    void desktopShortcut();
    void desktopShortcutStartsIde_data();
    void desktopShortcutStartsIde();

private:
    Ide& ide() { return m_session->ide; }
    ScriptedDialogs& dialogs() { return m_session->dialogs(); }
    void openSource(const QString& name, const QStringList& lines);
    // What the Jar+ window's list shows.
    QStringList jarPlusItems();

    QTemporaryDir m_root;
    QString m_bin;
    QString m_ideDir; // with a blank, ends in "/"
    QString m_source; // with a blank
    QString m_gio;
    QString m_validate;
    std::unique_ptr<IdeSession> m_session;
    std::unique_ptr<QSignalSpy> m_started;
};

void PackageCommandsTest::initTestCase() {
    QVERIFY(m_root.isValid());
    m_gio = QStandardPaths::findExecutable("gio");
    m_validate = QStandardPaths::findExecutable("desktop-file-validate");
    QVERIFY(!m_gio.isEmpty() && !m_validate.isEmpty());
    // Only the stand-in terminal can be found: deployment works without any other program, and
    // jar never runs.
    m_bin = m_root.filePath("bin");
    QVERIFY(QDir().mkpath(m_bin));
    QVERIFY(QFile::link(QStandardPaths::findExecutable("true"), m_bin + "/x-terminal-emulator"));
    qputenv("PATH", m_bin.toLocal8Bit());
    qunsetenv("DESKTOP_SESSION");
    // The IDEs the shortcuts start, and gio, keep their files in the test's own folders.
    const QString home = m_root.filePath("home");
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + "/.cache"));

    m_ideDir = m_root.filePath("моя ide") + "/";
    m_source = m_root.filePath("my src");
    QVERIFY(QDir().mkpath(m_ideDir) && QDir().mkpath(m_source));
    for (const QString name : {"Запуск0", "Запускfx0"})
        QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/") + name, m_ideDir + name));
    m_session = std::make_unique<IdeSession>(m_ideDir.chopped(1));
    QCOMPARE(ide().paths().appDir, m_ideDir);
}

void PackageCommandsTest::init() {
    QVERIFY(QDir::setCurrent(m_root.path()));
    dialogs().messages.clear();
    dialogs().answers.clear();
    ide().settings().jdkPath.clear();
    ide().settings().javaOptions.clear();
    m_started = std::make_unique<QSignalSpy>(&ide().processes(), &ProcessRunner::started);
}

void PackageCommandsTest::cleanup() {
    QVERIFY(m_session->waitForChildren());
    m_started.reset();
}

void PackageCommandsTest::openSource(const QString& name, const QStringList& lines) {
    ide().document().setFilePath(m_source + "/" + name);
    EditorLines(m_session->editor()).set(lines);
}

QStringList PackageCommandsTest::jarPlusItems() {
    const auto* list = childNamed<QListWidget>(&ide().jarPlusWindow(), "itemList");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void PackageCommandsTest::emptyEditorDoesNothing_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("Create manifest") << Command::WriteManifest;
    QTest::newRow("Build JAR") << Command::BuildJar;
    QTest::newRow("init.ini") << Command::WriteLauncherIni;
    QTest::newRow("init.ini JavaFX") << Command::WriteFxLauncherIni;
    QTest::newRow("copy launcher") << Command::DeployLauncher;
    QTest::newRow("copy JavaFX launcher") << Command::DeployFxLauncher;
}

// Guards the empty-editor rule: nothing written, nothing started, nothing said.
void PackageCommandsTest::emptyEditorDoesNothing() {
    QFETCH(Command, command);
    QTemporaryDir folder;
    ide().document().setFilePath(folder.filePath("Sum.java"));
    EditorLines(m_session->editor()).clear();
    m_session->trigger(command);
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(m_started->size(), 0);
}

void PackageCommandsTest::initIni_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("javaParams");
    QTest::addColumn<QString>("packageLine");
    QTest::addColumn<QString>("golden");
    QTest::newRow("launcher, empty JDK, package school.tasks")
        << Command::WriteLauncherIni << ""
        << "-Da=1"
        << "package school.tasks;"
        << "package/init-launcher-empty-jdk.ini";
    QTest::newRow("launcher, JDK with slash, no package")
        << Command::WriteLauncherIni << "/opt/jdk 17/"
        << ""
        << "int x;"
        << "package/init-launcher-jdk-with-blank.ini";
    QTest::newRow("JavaFX, several options")
        << Command::WriteFxLauncherIni << "/opt/jdk-17"
        << "--module-path /usr/share/openjfx/lib --add-modules javafx.controls"
        << "package demo;"
        << "package/init-fx-module-path.ini";
    QTest::newRow("JavaFX, empty JDK and options") << Command::WriteFxLauncherIni << ""
                                                   << ""
                                                   << "class Main {}"
                                                   << "package/init-fx-empty.ini";
}

// Guards both init.ini variants byte for byte, from the editor's unsaved text, beside the file.
void PackageCommandsTest::initIni() {
    QFETCH(Command, command);
    QFETCH(QString, jdk);
    QFETCH(QString, javaParams);
    QFETCH(QString, packageLine);
    QFETCH(QString, golden);
    ide().settings().jdkPath = jdk;
    ide().settings().javaOptions = javaParams;
    writeBytes(m_source + "/init.ini", "old init.ini that is longer than the new one\n");
    openSource("Main.java", {"// first", packageLine, "class Main {}"});
    m_session->trigger(command);
    QCOMPARE(dialogs().messages, QStringList{});
    VESK_COMPARE_GOLDEN(readBytes(m_source + "/init.ini"), golden);
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(ide().lastBuiltFile(), QString("Main.java"));
    QVERIFY(!QFile::exists(m_source + "/Main.java")); // the editor is not saved
    QCOMPARE(m_session->outputLine(), "Записан файл «" + m_source + "/init.ini»");
}

void PackageCommandsTest::copiesLauncher_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("deployed");
    QTest::newRow("Запуск") << Command::DeployLauncher << "Запуск0"
                            << "Запуск";
    QTest::newRow("Запускfx") << Command::DeployFxLauncher << "Запускfx0"
                              << "Запускfx";
}

// Guards the deployment: an old copy is replaced and the new one is executable, yet not
// writable by others, as soon as it is written, with no program started for it.
void PackageCommandsTest::copiesLauncher() {
    QFETCH(Command, command);
    QFETCH(QString, stored);
    QFETCH(QString, deployed);
    const QString target = m_source + "/" + deployed;
    writeBytes(target, "old copy");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    openSource("Main.java", {"class Main {}"});
    m_session->trigger(command);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(readBytes(target), readBytes(m_ideDir + stored));
    QCOMPARE(m_session->outputLine(),
             "Скопирован файл «" + m_ideDir + stored + "» в «" + target + "»");
    QCOMPARE(startedChildren(*m_started), QList<QStringList>{});
    const auto mode755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             mode755);
}

// Guards the failure without a message box: no launcher in the IDE folder leaves an old copy
// alone, and the output line says that nothing was copied.
void PackageCommandsTest::failedCopyIsSilent() {
    QTemporaryDir folder;
    openSource("Main.java", {"class Main {}"});
    ide().document().setFilePath(folder.filePath("Main.java"));
    QVERIFY(QFile::rename(m_ideDir + "Запуск0", m_ideDir + "hidden"));
    writeBytes(folder.filePath("Запуск"), "old copy");
    m_session->trigger(Command::DeployLauncher);
    QVERIFY(QFile::rename(m_ideDir + "hidden", m_ideDir + "Запуск0"));
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(readBytes(folder.filePath("Запуск")), QByteArray("old copy"));
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(m_session->outputLine(),
             "Файл «" + m_ideDir + "Запуск0» не скопирован в «" + folder.filePath("Запуск") + "»");
}

// Guards the manifest's bytes, the output line naming it, the working folder left alone and a
// second run over an existing folder.
void PackageCommandsTest::createManifest() {
    ide().showOutput("unchanged");
    openSource("Sum.java", {"package demo;", "class Sum {}"});
    m_session->trigger(Command::WriteManifest);
    QCOMPARE(dialogs().messages, QStringList{});
    VESK_COMPARE_GOLDEN(readBytes(m_source + "/META-INF/MANIFEST.MF"),
                        "package/MANIFEST-demo.Sum.MF");
    QCOMPARE(cwd(), m_root.path());

    openSource("Sum.java", {"class Sum {}"});
    m_session->trigger(Command::WriteManifest);
    QCOMPARE(dialogs().messages, QStringList{});
    VESK_COMPARE_GOLDEN(readBytes(m_source + "/META-INF/MANIFEST.MF"), "package/MANIFEST-Sum.MF");
    QCOMPARE(m_session->outputLine(), "Записан файл «" + m_source + "/META-INF/MANIFEST.MF»");
    QCOMPARE(cwd(), m_root.path());
    QVERIFY(!QFile::exists(m_source + "/Sum.java"));
    QCOMPARE(m_started->size(), 0);
}

void PackageCommandsTest::buildJarPreparesJar_data() {
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QByteArray>("fileDirIni"); // "-" for none
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("manifest");
    QTest::newRow("no package, list from file_dir.ini with an empty line")
        << QStringList{"class Sum {}"} << QByteArray("data.txt\r\n\r\nimages\r\n")
        << QStringList{"-cvfm",          "Sum.jar",     "MYMANIFEST.MF",
                       "Sum.class",      "Sum$1.class", "Sum$11.class",
                       "Sum$Node.class", "data.txt",    "",
                       "images"}
        << "%1/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class data.txtimages"
        << "package/MYMANIFEST-Sum.MF";
    QTest::newRow("package com.school.tasks, list kept from the window")
        << QStringList{"package com.school.tasks;", "class Sum {}"} << QByteArray("-")
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "com", "kept"}
        << "%1/bin/jar -cvfm Sum.jar MYMANIFEST.MF comkept"
        << "package/MYMANIFEST-com.school.tasks.Sum.MF";
}

// Guards Build JAR up to the start: the saved source, the manifest, the list reloaded from the
// source folder, the jar arguments in the detected terminal and the shown text; a terminal that
// never ran jar (the stand-in ends at once) is not reported as a JAR made.
void PackageCommandsTest::buildJarPreparesJar() {
    QFETCH(QStringList, source);
    QFETCH(QByteArray, fileDirIni);
    QFETCH(QStringList, parameters);
    QFETCH(QString, shown);
    QFETCH(QString, manifest);
    QTemporaryDir folder(m_root.filePath("jar XXXXXX"));
    for (const QString name :
         {"Sum.class", "Sum$1.class", "Sum$11.class", "Sum$Node.class", "Other.class", "Sum.txt"})
        writeBytes(folder.filePath(name), "class");
    if (fileDirIni != "-")
        writeBytes(folder.filePath("file_dir.ini"), fileDirIni);
    // A list in the working folder belongs to no source here.
    writeBytes(m_root.filePath("file_dir.ini"), "from the working folder\n");
    ide().jarPlusList().items = QStringList{"kept"};
    // A JDK of which only jar is there; the stand-in terminal never runs it.
    const QString jdk = m_root.filePath("jdk");
    QVERIFY(QDir().mkpath(jdk + "/bin"));
    writeBytes(jdk + "/bin/jar", "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(jdk + "/bin/jar", QFile::ReadOwner | QFile::ExeOwner));
    ide().settings().jdkPath = jdk;
    ide().document().setFilePath(folder.filePath("Sum.java"));
    EditorLines(m_session->editor()).set(source);
    m_session->trigger(Command::BuildJar);
    QFile::remove(m_root.filePath("file_dir.ini"));

    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(cwd(), m_root.path());
    QCOMPARE(readBytes(folder.filePath("Sum.java")), joinLines(source).constData());
    VESK_COMPARE_GOLDEN(readBytes(folder.filePath("MYMANIFEST.MF")), manifest);
    const QList<QStringList> started = startedChildren(*m_started);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].value(0), m_bin + "/x-terminal-emulator");
    // jar runs through the shell that holds the terminal open after a failure.
    QCOMPARE(started[0].mid(1, 3), QStringList({"-e", "/bin/bash", "-c"}));
    const QStringList jar = started[0].mid(started[0].indexOf(jdk + "/bin/jar"));
    QCOMPARE(jar, QStringList({jdk + "/bin/jar"}) + parameters);
    QCOMPARE(m_session->outputLine(), shown.arg(jdk));
    QVERIFY(m_session->waitForChildren());
    QCOMPARE(m_session->outputLine(), shown.arg(jdk) + "\nСборка jar файла завершилась с ошибкой.");
}

// Guards the Jar+ buttons: names without folders, cancel, removal, saving beside the source.
void PackageCommandsTest::jarPlusWindow() {
    JarPlusWindow& form = ide().jarPlusWindow();
    QCOMPARE(form.windowTitle(), QString("Jar+"));
    ide().jarPlusList().items.clear();
    ide().document().setFilePath(m_source + "/Sum.java");
    QFile::remove(m_source + "/file_dir.ini");
    dialogs().answer("/somewhere/else/data.txt");
    dialogs().answer(m_root.filePath("pictures/images") + "/");
    dialogs().cancel();
    dialogs().cancel();
    QStringList seen;
    const auto button = [&form](const char* name) { return childNamed<QPushButton>(&form, name); };
    auto* list = childNamed<QListWidget>(&form, "itemList");
    dialogs().whileModal = [&](QDialog* window) {
        QCOMPARE(window, &form);
        button("addFileButton")->click();
        button("addFolderButton")->click();
        button("addFileButton")->click();   // cancelled
        button("addFolderButton")->click(); // cancelled
        seen = jarPlusItems();
        list->clearSelection();
        button("removeButton")->click(); // nothing selected: nothing removed
        list->setCurrentRow(0);
        button("removeButton")->click();
        button("saveButton")->click();
        button("closeButton")->click();
        QVERIFY(!form.isVisible());
    };
    m_session->trigger(Command::ShowJarPlusFromToolbar);
    dialogs().whileModal = nullptr;
    QCOMPARE(seen, (QStringList{"data.txt", "images"}));
    QCOMPARE(jarPlusItems(), QStringList{"images"});
    QCOMPARE(ide().jarPlusList().items, QStringList{"images"});
    QCOMPARE(readBytes(m_source + "/file_dir.ini"), QByteArray("images\n"));
    QVERIFY(!QFile::exists(m_root.filePath("file_dir.ini")));
    QCOMPARE(dialogs().shownDialogs.size(), 4);
    QCOMPARE(dialogs().shownDialogs[0].initialDir, m_source);
    QCOMPARE(dialogs().shownDialogs[0].filter, QString("Файлы (*.*)"));
    QCOMPARE(dialogs().shownDialogs[1].kind, FileDialog::Folder);
    QCOMPARE(dialogs().shownDialogs[1].initialDir, m_source);
    QCOMPARE(dialogs().messages, QStringList{});
    QFile::remove(m_source + "/file_dir.ini");
}

// Guards the "+ Файл" chooser showing every file of the folder, those without a dot too (the
// deployed "Запуск"): the real file dialog, set up as the button sets it up, is read while open.
void PackageCommandsTest::jarPlusChooserListsEveryFile() {
    QTemporaryDir folder;
    const QStringList files = {"Sum.class", "data.txt", "Запуск"};
    for (const QString& name : files)
        writeBytes(folder.filePath(name), "x");
    ide().document().setFilePath(folder.filePath("Sum.java"));
    const qsizetype shownBefore = dialogs().shownDialogs.size();
    dialogs().whileModal = [&](QDialog* form) {
        childNamed<QPushButton>(form, "addFileButton")->click();
    };
    m_session->trigger(Command::ShowJarPlus);
    dialogs().whileModal = nullptr;
    QCOMPARE(dialogs().shownDialogs.size(), shownBefore + 1);
    FileDialog chooser = dialogs().shownDialogs.last();
    QCOMPARE(chooser.initialDir, folder.path());

    QStringList listed;
    QString filterShown;
    QTimer::singleShot(0, [&] {
        QFileDialog* box = nullptr;
        const auto opened = [&] {
            box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return box != nullptr;
        };
        if (!QTest::qWaitFor(opened))
            return;
        const auto* view = box->findChild<QListView*>(QStringLiteral("listView"));
        const auto listedNow = [&] {
            listed.clear();
            for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            listed.sort();
            return listed.size() >= files.size();
        };
        // The folder is read in the background: wait for all of it (or as much as is shown,
        // which the comparison below then reports).
        static_cast<void>(QTest::qWaitFor(listedNow, 10000));
        if (const auto* types = box->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            filterShown = types->currentText();
        box->reject();
    });
    QtDialogs().choose(nullptr, chooser);
    QCOMPARE(listed, files);
    QCOMPARE(filterShown, QStringLiteral("Файлы (*.*)"));
}

// Guards the reload: on showing, file_dir.ini beside the source replaces the list (when it
// exists; one in the working folder does not count), and an item added while the window is
// open is not replaced when the chooser closes.
void PackageCommandsTest::jarPlusReloadsOnShow() {
    ide().jarPlusList().items = QStringList{"mine"};
    QTemporaryDir folder;
    ide().document().setFilePath(folder.filePath("Sum.java"));
    writeBytes(m_root.filePath("file_dir.ini"), "from the working folder\n");
    QStringList shown;
    dialogs().whileModal = [&](QDialog*) { shown = jarPlusItems(); };
    m_session->trigger(Command::ShowJarPlus);
    QFile::remove(m_root.filePath("file_dir.ini"));
    QCOMPARE(shown, QStringList{"mine"});

    writeBytes(folder.filePath("file_dir.ini"), "a\r\n\rb\n");
    dialogs().answer("/x/added.txt");
    dialogs().whileModal = [&](QDialog* window) {
        shown = jarPlusItems();
        childNamed<QPushButton>(window, "addFileButton")->click();
    };
    m_session->trigger(Command::ShowJarPlus);
    dialogs().whileModal = nullptr;
    QCOMPARE(shown, (QStringList{"a", "", "b"}));
    QCOMPARE(jarPlusItems(), (QStringList{"a", "", "b", "added.txt"}));
    QCOMPARE(dialogs().messages, QStringList{});
}

// Guards the shortcut: exact lines for a folder with blanks, an execute bit so that desktops
// start it, the output line naming it, written only once; and what desktop-file-validate says
// of it.
void PackageCommandsTest::desktopShortcut() {
    const QString file = m_ideDir + "Vesk-mini.desktop";
    QFile::remove(file);
    ide().showOutput("old text");
    m_session->trigger(Command::WriteDesktopShortcut);
    QCOMPARE(dialogs().messages, QStringList{});
    QCOMPARE(m_session->outputLine(),
             "Записан ярлык «" + file +
                 "». Скопируйте его на рабочий стол или в папку ~/.local/share/applications.");
    QCOMPARE(cwd(), m_root.path());
    // The golden entry is for "/home/pupil/my ide/"; this IDE folder needs the same quoting
    // (it has a blank) and no escapes.
    QVERIFY(m_ideDir.contains(' '));
    for (const char c : {'"', '\\', '$', '`', '%', '\n'})
        QVERIFY(!m_ideDir.contains(QLatin1Char(c)));
    const QByteArray expected = goldenBytes("package/desktop-folder-with-blanks.desktop")
                                    .replace("/home/pupil/my ide/", m_ideDir.toUtf8());
    QCOMPARE(readBytes(file), expected);
    QVERIFY(QFile::permissions(file) & QFile::ExeOwner);
    QCOMPARE(bool(QFile::permissions(file) & QFile::ExeOther),
             bool(QFile::permissions(file) & QFile::ReadOther));

    QProcess validate;
    validate.start(m_validate, {file});
    QVERIFY(validate.waitForFinished(30000));
    const QString said =
        QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    qInfo("desktop-file-validate: %s", qPrintable(said.trimmed()));
    QCOMPARE(validate.exitCode(), 0);
    QVERIFY2(!said.contains("error"), qPrintable(said));

    writeBytes(file, "edited by hand\n");
    ide().showOutput("again");
    m_session->trigger(Command::WriteDesktopShortcut);
    QCOMPARE(readBytes(file), QByteArray("edited by hand\n"));
    QCOMPARE(m_session->outputLine(),
             "Ярлык «" + file + "» уже есть. Чтобы записать его заново, удалите этот файл.");
    QCOMPARE(cwd(), m_root.path());
}

void PackageCommandsTest::desktopShortcutStartsIde_data() {
    QTest::addColumn<QString>("folderName");
    QTest::newRow("blanks and Cyrillic") << "моя ide";
    QTest::newRow("percent, blanks, quotes, Cyrillic") << "100% проект \"x\"";
    QTest::newRow("apostrophe, dollar, backslash") << "it's $HOME \\ `x`";
}

// Guards the Exec line whatever the folder's name: the desktop (gio launch, as GLib-based
// desktops start a shortcut) really starts the IDE from it.
void PackageCommandsTest::desktopShortcutStartsIde() {
    QFETCH(QString, folderName);
    const QString ideDir = m_root.filePath(folderName) + "/";
    QVERIFY(QDir().mkpath(ideDir));
    const QString file = ideDir + "Vesk-mini.desktop";
    const QString ide = ideDir + "Vesk-mini";
    QFile::remove(file);
    QFile::remove(ide);
    QVERIFY(QFile::copy(QStringLiteral(VESK_STAGE_DIR "/Vesk-mini"), ide));
    {
        IdeSession session(ideDir.chopped(1));
        session.trigger(Command::WriteDesktopShortcut);
        QCOMPARE(session.dialogs().messages, QStringList{});
    }
    QProcess validate;
    validate.start(m_validate, {file});
    QVERIFY(validate.waitForFinished(30000));
    QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    // The IDE gio starts inherits gio's output: a file, since a pipe closed once gio ends would
    // end the IDE (SIGPIPE) at its first message.
    const QString said = m_root.filePath("gio.txt");
    QProcess gio;
    gio.setStandardOutputFile(said);
    gio.setStandardErrorFile(said);
    gio.start(m_gio, {"launch", file});
    QVERIFY(gio.waitForFinished(30000));
    QVERIFY2(gio.exitCode() == 0, readBytes(said).constData());
    // The started IDE is found by its executable; it runs offscreen like this test.
    qint64 pid = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                if (QFileInfo("/proc/" + entry + "/exe").symLinkTarget() == ide)
                    pid = entry.toLongLong();
            }
            return pid > 0;
        }(),
        20000);
    const QString startedIn = QFileInfo(QString("/proc/%1/cwd").arg(pid)).symLinkTarget();
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    QCOMPARE(startedIn + "/", ideDir);
}

QTEST_MAIN(PackageCommandsTest)
#include "package_commands_test.moc"

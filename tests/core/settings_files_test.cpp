#include "core/command_line.h"
#include "core/javafx_options.h"
#include "core/jdk_folder.h"
#include "core/line_file.h"
#include "core/settings.h"
#include "support/settings_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
IdePaths pathsIn(const QTemporaryDir& dir) {
    return idePathsFor(dir.filePath(QStringLiteral("Vesk-mini")), dir.path());
}
QByteArray jdkIniBytes(const QTemporaryDir& dir) {
    QFile file(dir.filePath(QStringLiteral("jdk.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class SettingsFilesTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("jdkFolder");
        QTest::addColumn<QString>("terminal");
        QTest::addColumn<QString>("javaOptions");
        QTest::addColumn<bool>("showJdk");
        QTest::addColumn<bool>("showJava");
        QTest::addColumn<QString>("javacOptions");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::newRow("typical") << "/usr/lib/jvm/java-17-openjdk-amd64"
                                 << "xterm"
                                 << "--enable-preview" << true << false << "-Xlint:all"
                                 << QByteArray("/usr/lib/jvm/java-17-openjdk-amd64\nxterm\n"
                                               "--enable-preview\ntrue\nfalse\n-Xlint:all\n");
        QTest::newRow("all empty")
            << ""
            << ""
            << "" << false << false << "" << QByteArray("\n\n\nfalse\nfalse\n\n");
        QTest::newRow("blanks kept") << " /opt/jdk "
                                     << "  "
                                     << " -ea" << false << true << "--release 8 "
                                     << QByteArray(" /opt/jdk \n  \n -ea\nfalse\ntrue\n"
                                                   "--release 8 \n");
        QTest::newRow("Cyrillic folder")
            << "/home/ученик/jdk 21"
            << "mate-terminal"
            << "" << false << true << ""
            << QString("/home/ученик/jdk 21\nmate-terminal\n\nfalse\ntrue\n\n").toUtf8();
    }
    // Guards against a value that does not come back the same after a restart (trimmed blanks,
    // lost empty lines at the end, lines in the wrong order), and against writing the settings'
    // own JDK path instead of the folder the window shows.
    void roundTrip() {
        QFETCH(QString, jdkFolder);
        QFETCH(QString, terminal);
        QFETCH(QString, javaOptions);
        QFETCH(bool, showJdk);
        QFETCH(bool, showJava);
        QFETCH(QString, javacOptions);
        QFETCH(QByteArray, fileBytes);
        QTemporaryDir dir;
        const IdePaths paths = pathsIn(dir);
        Settings written;
        written.jdkPath = QStringLiteral("/stale/jdk");
        written.terminalProgram = terminal;
        written.javaOptions = javaOptions;
        written.showJdkVersion = showJdk;
        written.showJavaVersion = showJava;
        written.javacOptions = javacOptions;
        saveJdkIni(paths, jdkIniLines(jdkFolder, written));
        QCOMPARE(jdkIniBytes(dir), fileBytes);

        Settings expected = written;
        expected.jdkPath = jdkFolder;
        QCOMPARE(loadSettings(paths), expected);
    }

    // Guards the version switches of a jdk.ini edited by hand: only the exact word "true"
    // switches one on, and the next save writes what the IDE understood.
    void versionSwitchWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("TRUE") << "TRUE" << false;
        QTest::newRow("trailing blank") << "true " << false;
        QTest::newRow("one") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void versionSwitchWords() {
        QFETCH(QString, word);
        QFETCH(bool, on);
        QTemporaryDir dir;
        const IdePaths paths = pathsIn(dir);
        writeLineFile(dir.filePath(QStringLiteral("jdk.ini")),
                      {"/opt/jdk", "xterm", "-ea", word, word, "-g"});
        const Settings read = loadSettings(paths);
        QCOMPARE(read.showJdkVersion, on);
        QCOMPARE(read.showJavaVersion, on);
        saveJdkIni(paths, jdkIniLines(read.jdkPath, read));
        const QByteArray flag = on ? "true" : "false";
        QCOMPARE(jdkIniBytes(dir), "/opt/jdk\nxterm\n-ea\n" + flag + '\n' + flag + "\n-g\n");
    }

    // Guards against an option list that merges with the built-in one instead of replacing it,
    // or drops its empty entries.
    void optionListReplacesFallback() {
        QTemporaryDir dir;
        const IdePaths paths = pathsIn(dir);
        const QStringList fallback{"", "--a", "--b", "--c"};
        QCOMPARE(optionList(paths, QStringLiteral("java_par.ini"), fallback), fallback);
        writeLineFile(dir.filePath(QStringLiteral("java_par.ini")), {"-ea", "", "--x y"});
        QCOMPARE(optionList(paths, QStringLiteral("java_par.ini"), fallback),
                 (QStringList{"-ea", "", "--x y"}));
        // A folder of that name is no list.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("javac_par.ini")));
        QCOMPARE(optionList(paths, QStringLiteral("javac_par.ini"), fallback), fallback);
    }

    void javaFxFolder_data() {
        QTest::addColumn<QStringList>("controls"); // folders holding javafx.controls.jar
        QTest::addColumn<QStringList>("emptyFolders");
        QTest::addColumn<QString>("found");
        QTest::newRow("SDK beside the JDK") << QStringList{"jvm/javafx-sdk-17.0.2/lib", "openjfx"}
                                            << QStringList{} << "jvm/javafx-sdk-17.0.2/lib";
        QTest::newRow("newest SDK of several")
            << QStringList{"jvm/javafx-sdk-17.0.2/lib", "jvm/javafx-sdk-21.0.1/lib"}
            << QStringList{} << "jvm/javafx-sdk-21.0.1/lib";
        QTest::newRow("SDK without the controls: the system's")
            << QStringList{"openjfx"} << QStringList{"jvm/javafx-sdk-21/lib"} << "openjfx";
        QTest::newRow("only the system's") << QStringList{"openjfx"} << QStringList{} << "openjfx";
        QTest::newRow("none") << QStringList{} << QStringList{"openjfx", "jvm/javafx-sdk-21/lib"}
                              << "";
    }
    // Guards the JavaFX lookup for the JDK in use: an SDK beside that JDK first (the newest),
    // else the system's openjfx; only a folder with the controls module counts.
    void javaFxFolder() {
        QFETCH(QStringList, controls);
        QFETCH(QStringList, emptyFolders);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("jvm/jdk-17/bin")));
        for (const QString& folder : emptyFolders)
            QVERIFY(QDir().mkpath(dir.filePath(folder)));
        for (const QString& folder : controls) {
            QVERIFY(QDir().mkpath(dir.filePath(folder)));
            writeLineFile(dir.filePath(folder + "/javafx.controls.jar"), {"PK"});
        }
        QCOMPARE(javaFxLibFolder(dir.filePath("jvm/jdk-17"), dir.filePath("openjfx")),
                 found.isEmpty() ? QString() : dir.filePath(found));
    }

    // Guards the offered options: one word for the module path whatever the folder's name, as
    // bash and the direct commands' splitting read it.
    void javaFxOptionWords_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("options");
        QTest::newRow("Debian's") << "/usr/share/openjfx/lib"
                                  << "--module-path /usr/share/openjfx/lib --add-modules "
                                     "javafx.controls";
        QTest::newRow("blanks and Cyrillic") << "/home/учитель/my jdk/javafx-sdk-21/lib"
                                             << "--module-path '/home/учитель/my jdk/javafx-sdk-"
                                                "21/lib' --add-modules javafx.controls";
    }
    void javaFxOptionWords() {
        QFETCH(QString, folder);
        QFETCH(QString, options);
        QCOMPARE(javaFxOptions(folder), options);
        QCOMPARE(splitCommandLine(options),
                 (QStringList{"--module-path", folder, "--add-modules", "javafx.controls"}));
    }

    // Guards the options a program without JavaFX gets: JavaFX's words go (with it the JVM
    // would load the JavaFX modules before every console program), everything else stays as
    // typed, and a module path or module list that is not JavaFX's alone stays whole.
    void optionsWithoutJavaFx_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("kept");
        const QString offered = javaFxOptions("/usr/share/openjfx/lib");
        QTest::newRow("the offered entry") << offered << "";
        QTest::newRow("with options of the teacher's")
            << "-Xmx64m " + offered + " -ea -Dprism.order=sw"
            << "-Xmx64m -ea -Dprism.order=sw";
        QTest::newRow("a folder with blanks in quotes")
            << javaFxOptions("/home/учитель/my jdk/javafx-sdk-21/lib") + " --enable-preview"
            << " --enable-preview";
        QTest::newRow("written with =")
            << "--module-path=/opt/javafx-sdk-21/lib --add-modules=javafx.controls,javafx.fxml -ea"
            << " -ea";
        QTest::newRow("native access for JavaFX")
            << "--enable-native-access=javafx.graphics --enable-preview"
            << " --enable-preview";
        QTest::newRow("a module path of the pupil's own stays")
            << "--module-path /usr/share/openjfx/lib:mods --add-modules javafx.controls"
            << "--module-path /usr/share/openjfx/lib:mods";
        QTest::newRow("another module stays") << "--add-modules java.sql -ea"
                                              << "--add-modules java.sql -ea";
        QTest::newRow("no options") << ""
                                    << "";
        QTest::newRow("no JavaFX") << "  -ea  -Xmx64m"
                                   << "  -ea  -Xmx64m";
    }
    void optionsWithoutJavaFx() {
        QFETCH(QString, options);
        QFETCH(QString, kept);
        QCOMPARE(withoutJavaFxOptions(options), kept);
    }

    // Guards which programs get JavaFX's options: those whose source names JavaFX, by an
    // import or a full class name; a console program gets the rest of the options.
    void settingsForProgram_data() {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<bool>("javaFx");
        QTest::newRow("console") << QStringList{"import java.util.Scanner;", "class Sum {}"}
                                 << false;
        QTest::newRow("JavaFX import")
            << QStringList{"import javafx.application.Application;", "class A {}"} << true;
        QTest::newRow("JavaFX by full name")
            << QStringList{"class A extends javafx.application.Application {}"} << true;
        QTest::newRow("a word that only starts alike")
            << QStringList{"class A { int myjavafx = 1; String javafxName; }"} << false;
    }
    void settingsForProgram() {
        QFETCH(QStringList, source);
        QFETCH(bool, javaFx);
        Settings settings;
        settings.jdkPath = "/opt/jdk";
        settings.javaOptions = javaFxOptions("/usr/share/openjfx/lib") + " -ea";
        settings.javacOptions = javaFxOptions("/usr/share/openjfx/lib");
        Settings expected = settings;
        if (!javaFx) {
            expected.javaOptions = " -ea";
            expected.javacOptions.clear();
        }
        QCOMPARE(::settingsForProgram(settings, source), expected);
        QCOMPARE(usesJavaFx(source), javaFx);
    }

    // Guards the check of a chosen JDK folder: a folder with bin/javac passes; any other says
    // what is missing, a Java without compiler as such, and names the JDK inside a folder of
    // several.
    void jdkFolderCheck_data() {
        QTest::addColumn<QStringList>("programs"); // made executable below the folder
        QTest::addColumn<QString>("chosen");       // below the folder; "" the folder itself
        QTest::addColumn<QString>("problem");      // %1: the chosen folder, %2: the folder
        QTest::newRow("a JDK") << QStringList{"bin/javac", "bin/java"} << ""
                               << "";
        QTest::newRow("an empty folder")
            << QStringList{} << ""
            << "В папке «%1» нет компилятора bin/javac: это не папка JDK.";
        QTest::newRow("a Java without compiler")
            << QStringList{"bin/java"} << ""
            << "В папке «%1» есть bin/java, но нет компилятора bin/javac: это Java без "
               "компилятора (JRE), а нужен JDK.";
        QTest::newRow("the folder above the JDKs")
            << QStringList{"java-17-openjdk-amd64/bin/javac"} << ""
            << "В папке «%1» нет компилятора bin/javac: это не папка JDK. JDK есть в папке "
               "«%2/java-17-openjdk-amd64»: выберите её.";
        QTest::newRow("a folder that is not there") << QStringList{} << "gone"
                                                    << "Папки «%1» нет.";
    }
    void jdkFolderCheck() {
        QFETCH(QStringList, programs);
        QFETCH(QString, chosen);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        for (const QString& program : programs) {
            QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(program)).path()));
            writeLineFile(dir.filePath(program), {"#!/bin/sh"});
            QVERIFY(QFile::setPermissions(dir.filePath(program),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString folder = chosen.isEmpty() ? dir.path() : dir.filePath(chosen);
        QCOMPARE(jdkFolderProblem(folder), QString(problem).arg(folder, dir.path()));
    }
};

QTEST_APPLESS_MAIN(SettingsFilesTest)
#include "settings_files_test.moc"

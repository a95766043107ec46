#include "app/line_file.h"
#include "app/startup.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class SettingsFilesTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("typical") << QStringList{"/usr/lib/jvm/java-17-openjdk-amd64",
                                                "xterm",
                                                "--enable-preview",
                                                "true",
                                                "false",
                                                "-Xlint:all"};
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""};
        QTest::newRow("blanks kept")
            << QStringList{" /opt/jdk ", "  ", " -ea", "True", "true ", "--release 8 "};
        QTest::newRow("Cyrillic folder")
            << QStringList{"/home/ученик/jdk 21", "mate-terminal", "", "false", "true", ""};
    }
    // Guards against a value that does not come back the same after a restart (trimmed blanks,
    // lost empty lines at the end, lines in the wrong order).
    void roundTrip() {
        QFETCH(QStringList, values);
        QTemporaryDir dir;
        SharedState written;
        written.AppDir = dir.path() + u'/';
        written.TerminalProgram = values[1];
        written.JavaParams = values[2];
        written.ShowJdkVersion = values[3];
        written.ShowJavaVersion = values[4];
        written.JavacParams = values[5];
        saveJdkIni(written, jdkIniLines(values[0], written));

        QFile file(dir.filePath(QStringLiteral("jdk.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), values.join(u'\n').toUtf8() + '\n');

        SharedState read;
        read.AppDir = written.AppDir;
        setDefaultSettings(read);
        loadSettings(read);
        QCOMPARE((QStringList{read.JdkPath, read.TerminalProgram, read.JavaParams,
                              read.ShowJdkVersion, read.ShowJavaVersion, read.JavacParams}),
                 values);
    }

    // Guards against an option list that merges with the built-in one instead of replacing it,
    // or drops its empty entries.
    void optionListReplacesFallback() {
        QTemporaryDir dir;
        SharedState st;
        st.AppDir = dir.path() + u'/';
        const QStringList fallback{"", "--a", "--b", "--c"};
        QCOMPARE(optionList(st, QStringLiteral("java_par.ini"), fallback), fallback);
        writeLineFile(dir.filePath(QStringLiteral("java_par.ini")), {"-ea", "", "--x y"});
        QCOMPARE(optionList(st, QStringLiteral("java_par.ini"), fallback),
                 (QStringList{"-ea", "", "--x y"}));
        // A folder of that name is no list.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("javac_par.ini")));
        QCOMPARE(optionList(st, QStringLiteral("javac_par.ini"), fallback), fallback);
    }
};

QTEST_APPLESS_MAIN(SettingsFilesTest)
#include "settings_files_test.moc"

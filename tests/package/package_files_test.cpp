// Pure builders of the packaging commands: the jar command and the desktop entry.
#include "core/line_file.h"
#include "package/desktop_entry.h"
#include "package/init_ini.h"
#include "package/jar_arguments.h"
#include "package/manifests.h"
#include "support/golden_files.h"

#include <QTest>

namespace {
// Reads an Exec value back as the Desktop Entry rules say: first the string escapes, then the
// quoting of the arguments.
QStringList parseExec(const QString& value) {
    // The first pass undoes the string escapes: a backslash before s, n, t or r gives a blank,
    // line feed, tab or carriage return, and before any other character gives that character. A
    // backslash at the very end is kept as it is. For example, the file text
    // `"/opt/a\\$b/Vesk-mini"` becomes `"/opt/a\$b/Vesk-mini"` here.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u's'   ? QChar(u' ')
                         : next == u'n' ? QChar(u'\n')
                         : next == u't' ? QChar(u'\t')
                         : next == u'r' ? QChar(u'\r')
                                        : next;
        } else {
            unescaped += value[i];
        }
    }
    // The second pass splits on blanks. `any` records that an argument has begun even while it is
    // still empty, so a quoted "" yields an empty argument, while several blanks in a row yield
    // none.
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        // "%%" is tested before the quote state, so it turns into one "%" both inside and outside
        // quotes.
        if (c == u'%' && i + 1 < unescaped.size() && unescaped[i + 1] == u'%') {
            // Expanded wherever it stands, as desktops do before they split the line.
            current += u'%';
            ++i;
            any = true;
        } else if (inQuotes) {
            // Inside quotes a backslash takes the next character literally. This turns
            // `"/opt/a\$b/Vesk-mini"` into the single argument `/opt/a$b/Vesk-mini`.
            if (c == u'\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == u'"')
                inQuotes = false;
            else
                current += c;
        } else if (c == u'"') {
            // An opening quote counts as the start of an argument, so that a pair of quotes with
            // nothing inside still gives an empty argument.
            inQuotes = any = true;
        } else if (c == u' ') {
            // A blank outside quotes ends the current argument only if one has begun.
            if (any)
                arguments << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last argument has no blank after it, so it is added here.
    if (any)
        arguments << current;
    return arguments;
}
} // namespace

class PackageFilesTest : public QObject {
    Q_OBJECT
private slots:
    void jarCommand_data();
    void jarCommand();
    void execValue_data();
    void execValue();
    void generatedFiles_data();
    void generatedFiles();
};

// Each row gives the JDK folder, the package, the files present beside the source, the Jar+ items,
// the expected jar arguments and the shown text. The shown text joins the items with nothing
// between them: "data.txt" and "images" give "data.txtimages". With no package it keeps the
// literal "*.class " with its trailing blank.
void PackageFilesTest::jarCommand_data() {
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("shown");

    // The expected order differs from the order of the present files. Sum.class comes first, then
    // the numbered classes by value, so $2 comes before $10.
    QTest::newRow("no package: class and its anonymous classes, $11 too")
        << "/opt/jdk-17"
        << ""
        << QStringList{"Sum$10.class", "Sum.class", "Sum$1.class", "Sum$11.class", "Sum$2.class"}
        << QStringList{"data.txt", "images"}
        << QStringList{"-cvfm",       "Sum.jar",      "MYMANIFEST.MF", "Sum.class", "Sum$1.class",
                       "Sum$2.class", "Sum$10.class", "Sum$11.class",  "data.txt",  "images"}
        << "/opt/jdk-17/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class data.txtimages";
    // Without Sum$Node.class the JAR stops with NoClassDefFoundError.
    QTest::newRow("no package: named inner and nested classes, nothing else")
        << ""
        << ""
        << QStringList{"Summary.class",    "Sum$Node.class", "Sum.java",  "Other.class",
                       "Sum$Node$1.class", "Sum$1.txt",      "Sum.class", "Sum$Tree$Leaf.class"}
        << QStringList{}
        << QStringList{"-cvfm",          "Sum.jar",          "MYMANIFEST.MF",      "Sum.class",
                       "Sum$Node.class", "Sum$Node$1.class", "Sum$Tree$Leaf.class"}
        << "/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class ";
    // With no class file, the arguments end at the manifest, yet the shown text still reads
    // "*.class ".
    QTest::newRow("no package and no class yet")
        << ""
        << "" << QStringList{} << QStringList{} << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF"}
        << "/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class ";
    // With a package, the class files present are not listed; the top package folder is packed
    // instead.
    QTest::newRow("package demo packs its folder")
        << ""
        << "demo" << QStringList{"Sum.class"} << QStringList{}
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "demo"}
        << "/bin/jar -cvfm Sum.jar MYMANIFEST.MF demo";
    // Three parts: the folder to pack is the top one, "com", not "com.school".
    QTest::newRow("long package packs its top folder")
        << "/jdk/"
        << "com.school.tasks" << QStringList{} << QStringList{"in.txt"}
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "com", "in.txt"}
        << "/jdk//bin/jar -cvfm Sum.jar MYMANIFEST.MF comin.txt";
    // An empty item stays an empty argument, but it leaves no trace in the shown text, which reads
    // "demoab".
    QTest::newRow("empty list item is an empty argument")
        << ""
        << "demo" << QStringList{} << QStringList{"a", "", "b"}
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "demo", "a", "", "b"}
        << "/bin/jar -cvfm Sum.jar MYMANIFEST.MF demoab";
    // "-C /etc ." would pack another folder: names that start with a dash stay files.
    QTest::newRow("items starting with a dash stay files")
        << ""
        << "" << QStringList{"Sum.class"} << QStringList{"-C", "/etc", ".", "a-b", "--x"}
        << QStringList{"-cvfm", "Sum.jar", "MYMANIFEST.MF", "Sum.class", "./-C",
                       "/etc",  ".",       "a-b",           "./--x"}
        << "/bin/jar -cvfm Sum.jar MYMANIFEST.MF *.class ./-C/etc.a-b./--x";
}

// Guards the jar tool's arguments and the text shown for them.
void PackageFilesTest::jarCommand() {
    QFETCH(QString, jdk);
    QFETCH(QString, package);
    QFETCH(QStringList, present);
    QFETCH(QStringList, items);
    QFETCH(QStringList, parameters);
    QFETCH(QString, shown);
    // The program is the JDK string with "/bin/jar" appended and no path cleanup. "/jdk/" gives
    // "/jdk//bin/jar", and an empty JDK gives "/bin/jar".
    const JarArguments command = jarArguments({jdk, "Sum", package, items, {}}, present);
    QCOMPARE(command.program, jdk + "/bin/jar");
    QCOMPARE(command.arguments, parameters);
    QCOMPARE(command.shownText, shown);
}

// The values are C++ literals, so each backslash in the file is written twice here. A path with a
// percent sign is not quoted directly. Instead it follows `/bin/sh -c "exec \"$0\""` as the
// shell's $0, with each % doubled.
void PackageFilesTest::execValue_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain path unquoted") << "/home/pupil/ide/Vesk-mini"
                                         << "/home/pupil/ide/Vesk-mini";
    QTest::newRow("Cyrillic unquoted") << "/home/ученик/ide/Vesk-mini"
                                       << "/home/ученик/ide/Vesk-mini";
    QTest::newRow("blanks quoted") << "/home/pupil/my ide/Vesk-mini"
                                   << "\"/home/pupil/my ide/Vesk-mini\"";
    QTest::newRow("percent: doubled, started by the shell")
        << "/opt/100%/Vesk-mini"
        << "/bin/sh -c \"exec \\\\\"\\\\$0\\\\\"\" /opt/100%%/Vesk-mini";
    QTest::newRow("percent with blanks and quotes")
        << "/home/p/100% проект \"x\"/Vesk-mini"
        << "/bin/sh -c \"exec \\\\\"\\\\$0\\\\\"\" "
           "\"/home/p/100%% проект \\\\\"x\\\\\"/Vesk-mini\"";
    QTest::newRow("dollar escaped twice") << "/opt/a$b/Vesk-mini"
                                          << "\"/opt/a\\\\$b/Vesk-mini\"";
    // One backslash in the path becomes four in the file. Quoting doubles it, and the string
    // escape rule doubles it again.
    QTest::newRow("backslash becomes four") << "/opt/a\\b/Vesk-mini"
                                            << "\"/opt/a\\\\\\\\b/Vesk-mini\"";
    QTest::newRow("double quote and apostrophe") << "/opt/\"x\" 'y'/Vesk-mini"
                                                 << "\"/opt/\\\\\"x\\\\\" 'y'/Vesk-mini\"";
}

// Guards the Exec line: a path with blanks or shell characters must come back as one program;
// with a percent sign, as the program the shell starts.
void PackageFilesTest::execValue() {
    QFETCH(QString, program);
    QFETCH(QString, value);
    QCOMPARE(desktopExecValue(program), value);
    // This is the round trip: parsing the Exec value must give the program back as one argument.
    // For a path with a percent sign it must give the shell command with the program as its last
    // argument.
    const QStringList shell{"/bin/sh", "-c", "exec \"$0\""};
    QCOMPARE(parseExec(value),
             program.contains('%') ? shell + QStringList{program} : QStringList{program});
}

void PackageFilesTest::generatedFiles_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("golden");
    QTest::newRow("launcher init.ini, empty JDK")
        << launcherInitIni("", "school.tasks.Main") << "package/init-launcher-empty-jdk.ini";
    QTest::newRow("JavaFX init.ini, JDK with slash, several options")
        << fxLauncherInitIni("/opt/jdk-17/", "Main", "--add-modules javafx.controls -Da=b")
        << "package/init-fx-jdk-with-slash.ini";
    QTest::newRow("META-INF manifest")
        << standaloneManifest("demo.Sum") << "package/MANIFEST-demo.Sum.MF";
    QTest::newRow("jar tool manifest ends in two line feeds")
        << jarToolManifest("Sum") << "package/MYMANIFEST-Sum.MF";
    QTest::newRow("desktop entry, folder with blanks")
        << desktopEntry("/home/pupil/my ide/") << "package/desktop-folder-with-blanks.desktop";
    // A line break in the folder must not end the line and start a key of its own.
    QTest::newRow("desktop entry, folder with a line break and a backslash")
        << desktopEntry("/tmp/a\nExec=x\\y/") << "package/desktop-folder-with-line-break.desktop";
}

// Guards every generated file byte for byte as it is written (each line ended by "\n").
void PackageFilesTest::generatedFiles() {
    QFETCH(QStringList, lines);
    QFETCH(QString, golden);
    // The golden files hold the exact bytes. Any change to a builder's output, even a missing
    // final line feed, makes this comparison fail.
    VESK_COMPARE_GOLDEN(joinLines(lines), golden);
}

// The builders need no event loop or widgets, so the test runs without creating an application
// object.
QTEST_APPLESS_MAIN(PackageFilesTest)
#include "package_files_test.moc"

/*
 * Unit tests of the launcher's settings code, run without starting any process. javaCommand is
 * checked for the exact java argument list built from a JDK folder, main class and option line in
 * both option modes. readLaunchSettings is checked for reading the first three lines of init.ini
 * from a FILE*, and parseLaunchSettings must give the same result from memory. folderWithSlash and
 * launchProblem are checked for the class path base and for refusing NUL bytes. Every file-based
 * case goes through the local parse helper.
 */
#include "launch_settings.h"

#include <QTest>

namespace {
// Turns the result into a QStringList so that QCOMPARE prints both lists on a mismatch.
QStringList toList(const std::vector<std::string>& words) {
    QStringList list;
    for (const std::string& word : words)
        list << QString::fromStdString(word);
    return list;
}

// A literal with its NUL bytes kept.
template <size_t N> QByteArray withNuls(const char (&text)[N]) {
    // N - 1 drops only the literal's own terminating NUL; the const char* constructor would stop
    // at the first embedded NUL. For example, withNuls("a\0b") holds 3 bytes.
    return QByteArray(text, N - 1);
}

LaunchSettings parse(const QByteArray& bytes) {
    // fmemopen needs a writable buffer that outlives the stream; the copy lives until after
    // fclose.
    QByteArray copy = bytes;
    std::FILE* file = fmemopen(copy.data(), static_cast<size_t>(copy.size()), "rb");
    // For empty input the stream is /dev/null instead, which is at end of file at once; fmemopen
    // may refuse a zero-sized buffer.
    if (copy.isEmpty())
        file = std::fopen("/dev/null", "rb");
    LaunchSettings settings = readLaunchSettings(file);
    std::fclose(file);
    return settings;
}
} // namespace

class LaunchSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void javaCommand_data();
    void javaCommand();
    void readsThreeLines_data();
    void readsThreeLines();
    void launcherFolderEndsInSlash();
    void nulBytesRefused_data();
    void nulBytesRefused();
};

// Every row uses "/home/pupil/java/" as the launcher folder. The class path is that folder with
// one more "/" appended, hence "/home/pupil/java//".
void LaunchSettingsTest::javaCommand_data() {
    QTest::addColumn<QString>("jdk");
    QTest::addColumn<QString>("mainClass");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QStringList>("expected");

    // An empty JDK folder gives the bare name "java", for the system to look up.
    QTest::newRow("no JDK folder: java from the PATH")
        << ""
        << "Sum"
        << "" << false << QStringList{"java", "-classpath", "/home/pupil/java//", "Sum"};
    QTest::newRow("JDK folder without slash")
        << "/opt/jdk-21"
        << "demo.Sum"
        << "" << false
        << QStringList{"/opt/jdk-21/bin/java", "-classpath", "/home/pupil/java//", "demo.Sum"};
    // The folder's own trailing slash is not doubled before "bin/java".
    QTest::newRow("JDK folder with slash: no doubled slash")
        << "/opt/jdk-21/"
        << "Sum"
        << "" << false
        << QStringList{"/opt/jdk-21/bin/java", "-classpath", "/home/pupil/java//", "Sum"};
    // Blanks around both values are kept, so " /opt/jdk " becomes " /opt/jdk /bin/java".
    QTest::newRow("JDK folder kept byte for byte")
        << " /opt/jdk "
        << "Sum "
        << "" << false
        << QStringList{" /opt/jdk /bin/java", "-classpath", "/home/pupil/java//", "Sum "};
    QTest::newRow("one option before the class")
        << ""
        << "Sum"
        << "-Xmx64m" << false
        << QStringList{"java", "-classpath", "/home/pupil/java//", "-Xmx64m", "Sum"};
    QTest::newRow("two options stay one argument")
        << ""
        << "Sum"
        << "-Da=1 -Db=2" << false
        << QStringList{"java", "-classpath", "/home/pupil/java//", "-Da=1 -Db=2", "Sum"};
    // In Whole mode a non-empty option line is passed even if it is only blanks.
    QTest::newRow("blank option line is still an argument")
        << ""
        << "Sum"
        << " " << false << QStringList{"java", "-classpath", "/home/pupil/java//", " ", "Sum"};
    QTest::newRow("empty main class is an empty argument")
        << ""
        << ""
        << "" << false << QStringList{"java", "-classpath", "/home/pupil/java//", ""};
    // SplitAtBlanks splits at runs of spaces and tabs: the double space and the tab yield no empty
    // arguments.
    QTest::newRow("JavaFX: options split at blanks")
        << ""
        << "Fx"
        << "--module-path /usr/share/openjfx/lib  --add-modules\tjavafx.controls" << true
        << QStringList{"java",
                       "-classpath",
                       "/home/pupil/java//",
                       "--module-path",
                       "/usr/share/openjfx/lib",
                       "--add-modules",
                       "javafx.controls",
                       "Fx"};
    // Blanks alone split into nothing, so no option argument is added.
    QTest::newRow("JavaFX: blanks only give no option")
        << ""
        << "Fx"
        << "   " << true << QStringList{"java", "-classpath", "/home/pupil/java//", "Fx"};
}

// Guards the exact java argument list: order, the doubled slash, one-argument option.
void LaunchSettingsTest::javaCommand() {
    QFETCH(QString, jdk);
    QFETCH(QString, mainClass);
    QFETCH(QString, option);
    QFETCH(bool, split);
    QFETCH(QStringList, expected);
    const LaunchSettings settings{jdk.toStdString(), mainClass.toStdString(), option.toStdString()};
    // The global qualifier reaches the free function, which this slot of the same name would
    // otherwise hide.
    QCOMPARE(toList(::javaCommand("/home/pupil/java/", settings,
                                  split ? OptionMode::SplitAtBlanks : OptionMode::Whole)),
             expected);
}

void LaunchSettingsTest::readsThreeLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LF") << QByteArray("/opt/jdk\ndemo.Sum\n-Xmx8m\n\n#\n")
                        << QStringList{"/opt/jdk", "demo.Sum", "-Xmx8m"};
    // "\r\n" counts as one line end, so the third line is empty rather than "\r".
    QTest::newRow("CRLF leaves no CR") << QByteArray("/opt/jdk\r\ndemo.Sum\r\n\r\n\r\n")
                                       << QStringList{"/opt/jdk", "demo.Sum", ""};
    QTest::newRow("CR only") << QByteArray("a\rb\rc\r") << QStringList{"a", "b", "c"};
    QTest::newRow("empty first line") << QByteArray("\nSum\n") << QStringList{"", "Sum", ""};
    QTest::newRow("blanks kept") << QByteArray(" a \n b\t\n c ")
                                 << QStringList{" a ", " b\t", " c "};
    // Only the first three lines are read; later lines have no effect.
    QTest::newRow("lines after the third ignored")
        << QByteArray("a\nb\nc\nd\ne\n") << QStringList{"a", "b", "c"};
    // Missing lines come back as empty strings.
    QTest::newRow("short file") << QByteArray("only") << QStringList{"only", "", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", ""};
    QTest::newRow("UTF-8 bytes unchanged") << QByteArray("/opt/мой jdk\nпакет.Сумма\n")
                                           << QStringList{"/opt/мой jdk", "пакет.Сумма", ""};
}

// Guards line-end handling: a CR left in the class name makes java fail to find it.
void LaunchSettingsTest::readsThreeLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    const LaunchSettings settings = parse(bytes);
    // The extra parentheses keep the braced list's commas from splitting the macro's arguments.
    QCOMPARE((QStringList{QString::fromStdString(settings.jdkFolder),
                          QString::fromStdString(settings.mainClass),
                          QString::fromStdString(settings.javaOption)}),
             expected);
    // The reading from memory (used by the fuzz target) must agree with the file reading.
    const LaunchSettings fromMemory =
        parseLaunchSettings(std::string_view(bytes.constData(), size_t(bytes.size())));
    QVERIFY(fromMemory.jdkFolder == settings.jdkFolder);
    QVERIFY(fromMemory.mainClass == settings.mainClass);
    QVERIFY(fromMemory.javaOption == settings.javaOption);
}

// Guards the class path base: the folder must keep its final "/" and nothing of the file name.
void LaunchSettingsTest::launcherFolderEndsInSlash() {
    // Cuts after the last "/", keeping it. A launcher at the root gives just "/".
    QCOMPARE(folderWithSlash("/home/pupil/my java/Запуск"), std::string("/home/pupil/my java/"));
    QCOMPARE(folderWithSlash("/Запуск"), std::string("/"));
    // A null FILE*, as when init.ini cannot be opened, gives all three settings empty.
    const LaunchSettings none = readLaunchSettings(nullptr);
    QVERIFY(none.jdkFolder.empty() && none.mainClass.empty() && none.javaOption.empty());
}

void LaunchSettingsTest::nulBytesRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // empty: the settings can be passed as they are
    QTest::newRow("plain lines") << QByteArray("/opt/jdk\nSum\n-ea\n") << QString();
    // The NUL sits after the three lines read, so it never reaches a setting.
    QTest::newRow("NUL after the three lines") << withNuls("a\nb\nc\n\0\n") << QString();
    // Lines are numbered from 1, in the order JDK folder, class, option.
    QTest::newRow("NUL in the JDK folder")
        << withNuls("/opt/jdk\0/x\nSum\n") << "line 1 of \"init.ini\" holds a NUL byte";
    QTest::newRow("NUL in the class")
        << withNuls("\nSu\0m\n") << "line 2 of \"init.ini\" holds a NUL byte";
    QTest::newRow("NUL alone as the option")
        << withNuls("\nSum\n\0\n") << "line 3 of \"init.ini\" holds a NUL byte";
}

// Guards against a NUL cutting an argument short: "/opt/jdk\0/x" would start the program
// /opt/jdk instead of naming the JDK folder as written.
void LaunchSettingsTest::nulBytesRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    // launchProblem returns an empty string when the settings can be used.
    const std::string found = launchProblem(parse(bytes));
    if (problem.isEmpty())
        QCOMPARE(QString::fromStdString(found), QString());
    else
        QVERIFY2(QString::fromStdString(found).startsWith(problem), found.c_str());
}

// No application object is needed for these pure functions.
QTEST_APPLESS_MAIN(LaunchSettingsTest)
#include "launch_settings_test.moc"

/*
 * Checks the catalogue of example programs from four sides: that titles select their examples in
 * order, that the benchmark text is exact to the byte, that each example has its expected shape,
 * and that each one compiles with the real javac. Every test slot reads exampleTitles() and
 * exampleTexts() afresh and shares no state with the others. The compile test needs javac on the
 * PATH, and for the JavaFX example also the openjfx libraries at kJavaFxLib; if either is missing
 * it fails rather than skips.
 */
#include "templates/example_texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The JavaFX jars passed as a module path when compiling the example at index 3; if this folder is
// missing, that row fails with "openjfx is not installed".
const QString kJavaFxLib = QStringLiteral("/usr/share/openjfx/lib");
}

class ExampleTextsTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the catalogue order: each title selects the example of the same number.
    void titlesSelectTheirExamples() {
        const QStringList titles = exampleTitles();
        // Five titles, all distinct: with a duplicate, exampleLines could not tell two examples
        // apart by title.
        QCOMPARE(titles.size(), 5);
        QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), 5);
        // Pins the exact title at index 2, so reordering the catalogue fails here and not only in
        // the loop below.
        QCOMPARE(titles.at(2), QString("Проверка быстродействия компьютера (Benchmark) (Console)"));
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(exampleLines(titles.at(i)), exampleTexts().at(i).lines);
        // Only an equal title selects: a prefix or another case does not.
        QVERIFY(exampleLines(titles.at(2).chopped(1)).isEmpty());
        // An upper-cased title must not match, so the lookup compares titles with case taken into
        // account.
        QVERIFY(exampleLines(titles.at(2).toUpper()).isEmpty());
    }

    // Guards the benchmark text byte for byte, trailing blanks and the "\n" escapes included.
    void benchmarkBytes() {
        // Inside this C++ literal, "\\n" becomes the two characters backslash and n in the Java
        // source, so Java prints two newlines there; a real line break at that point would fail
        // the comparison.
        const QByteArray expected =
            "//Проверка быстродействия компьютера (Benchmark)\n"
            "import java.util.Scanner;\n"
            "import java.text.DecimalFormat;\n"
            "public class Benchmark{\n"
            "   public static void main(String[] args){\n"
            "\n"
            "      //Ваш код\n"
            "      long st = System.currentTimeMillis();\n"
            "      long et = st + 10000;\n"
            "      long index =0;\n"
            "      System.out.println(\"\\n\\n\");\n"
            "      System.out.println(\"Проверка быстродействия компьютера\");\n"
            "      System.out.println(\"Ждите...\");\n"
            "      while (true) {\n"
            "          double x = Math.sqrt(index);\n"
            "          long now = System.currentTimeMillis();\n"
            "          if (now >et) {break;}\n"
            "          index++;\n"
            "      }\n"
            "      System.out.println();\n"
            "      System.out.println(new DecimalFormat( \"###,###\" ).format(index/10) + \" "
            "циклов за одну секунду\");\n"
            "      //Остановка закрытия окна \n"
            "      Scanner s = new Scanner(System.in);\n"
            "      s.nextLine();\n"
            "   } \n"
            "}\n";
        const QStringList lines = exampleTexts().at(2).lines;
        // The expected text ends each of its 26 lines with a line break, so joining with '\n' and
        // adding one final '\n' rebuilds it exactly; a lost line or a lost trailing space both
        // change the bytes.
        QCOMPARE(lines.size(), 26);
        QCOMPARE((lines.join('\n') + '\n').toUtf8(), expected);
    }

    // Guards the described shape of each example: title, size, first and last lines, names.
    void shape_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("titleStart");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<QStringList>("fragments");
        // Each row gives the example's index, the start of its title up to the source credit, its
        // line count, its first lines, its last lines, and fragments that must appear somewhere in
        // its text.
        QTest::newRow("buttons") << 0 << "Демонстрация работы кнопок (Swing, " << 68
                                 << QStringList{"// Демонстрация работы кнопок."}
                                 << QStringList{"}"}
                                 << QStringList{"class ButtonDemo implements ActionListener",
                                                "setSize(300, 100)",
                                                "new FlowLayout()",
                                                "EXIT_ON_CLOSE",
                                                "new JButton(\"Первый\")",
                                                "new JButton(\"Второй\")",
                                                "setActionCommand(\"First\")",
                                                "SwingUtilities.invokeLater"};
        QTest::newRow("adapters") << 1 << "Использование адаптеров вместо интерфейсов (Swing, "
                                  << 38
                                  << QStringList{"// Adapters.java",
                                                 "// Использование адаптеров вместо интерфейсов"}
                                  << QStringList{"}"}
                                  << QStringList{"class Adapters extends JFrame",
                                                 "class MouseL extends MouseAdapter",
                                                 "mouseClicked",
                                                 "\"Нажатие мыши\"",
                                                 "INFORMATION_MESSAGE",
                                                 "setSize(300, 300)",
                                                 "setLocation(200, 200)",
                                                 "SwingUtilities.invokeLater"};
        // The tail shows that this example ends with "}" followed by two lines of 16 spaces; these
        // trailing blank lines belong to the example and must be kept.
        QTest::newRow("text node")
            << 3 << "Пример текстового узела в JavaFX (JavaFX) (" << 49 << QStringList{"/*"}
            << QStringList{"}", QString(16, ' '), QString(16, ' ')}
            << QStringList{"Пример текстового узела в JavaFX",
                           "TextExample.java",
                           "class TextExample extends Application",
                           "\"Привет, как дела\"",
                           "setX(50)",
                           "setY(50)",
                           "new Group(",
                           "600, 300",
                           "setTitle(",
                           "launch(args)"};
        // This example likewise ends with "}" and then two lines holding a single space each.
        QTest::newRow("label") << 4 << "Пример swing JLabel. (Swing) (Swing, " << 43
                               << QStringList{"// Пример swing JLabel.", "import javax.swing.*;"}
                               << QStringList{"}", " ", " "}
                               << QStringList{
                                      "public class SwingDemo", "setSize(400, 100)",
                                      "setLocation(100, 100)",  "EXIT_ON_CLOSE",
                                      "SwingConstants.CENTER",  "SwingUtilities.invokeLater"};
    }
    void shape() {
        QFETCH(int, index);
        QFETCH(QString, titleStart);
        QFETCH(int, lineCount);
        QFETCH(QStringList, head);
        QFETCH(QStringList, tail);
        QFETCH(QStringList, fragments);
        const ExampleText& example = exampleTexts().at(index);
        QVERIFY2(example.title.startsWith(titleStart), qPrintable(example.title));
        QVERIFY(example.title.endsWith(')'));
        QCOMPARE(example.lines.size(), lineCount);
        // Compares the first head.size() lines; for "adapters" that is the two comment lines.
        QCOMPARE(example.lines.mid(0, head.size()), head);
        // Compares the last lines: with 38 lines and one tail entry, mid(37) is the final "}".
        QCOMPARE(example.lines.mid(lineCount - tail.size()), tail);
        const QString text = example.lines.join('\n');
        for (const QString& fragment : fragments)
            QVERIFY2(text.contains(fragment), qPrintable(fragment));
        // The source credit in parentheses must not let a filter word through.
        const QString credit = example.title.mid(titleStart.size());
        // Both spellings of "Swing" are listed because the window's filter is case-sensitive, so
        // either one could let an example through wrongly.
        for (const char* word : {"Swing", "swing", "Console", "Benchmark", "JavaFX"})
            QVERIFY2(!credit.contains(QLatin1String(word)), word);
    }

    // Guards that every example is a complete program the real compiler accepts, saved under
    // its public class's name.
    void compiles_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("javaFx");
        // The class name must be the name of the public class, since javac rejects a public class
        // saved in a file with another name.
        QTest::newRow("buttons") << 0 << "ButtonDemo" << false;
        QTest::newRow("adapters") << 1 << "Adapters" << false;
        QTest::newRow("benchmark") << 2 << "Benchmark" << false;
        QTest::newRow("text node") << 3 << "TextExample" << true;
        QTest::newRow("label") << 4 << "SwingDemo" << false;
    }
    void compiles() {
        QFETCH(int, index);
        QFETCH(QString, className);
        QFETCH(bool, javaFx);
        // An empty path means javac is not on the PATH; the test then fails instead of being
        // skipped.
        const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
        QVERIFY2(!javac.isEmpty(), "javac is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile source(dir.filePath(className + ".java"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        // Written as UTF-8 with a final line break, to match the "-encoding UTF-8" below; any
        // other encoding would misread the Cyrillic strings.
        source.write((exampleTexts().at(index).lines.join('\n') + '\n').toUtf8());
        source.close();
        QStringList args{"-encoding", "UTF-8", "-d", dir.filePath("classes")};
        if (javaFx) {
            QVERIFY2(QDir(kJavaFxLib).exists(), "openjfx is not installed");
            // JavaFX is not part of the JDK, so Application, Group and the text node resolve only
            // through this module path with javafx.controls added.
            args << "--module-path" << kJavaFxLib << "--add-modules"
                 << "javafx.controls";
        }
        args << source.fileName();
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(javac, args);
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAll().constData());
        // The class file directly under classes/ proves that the class has the expected name and
        // no package.
        QVERIFY(QFile::exists(dir.filePath("classes/" + className + ".class")));
    }
};

// Runs without a QApplication, as these tests create no widgets.
QTEST_APPLESS_MAIN(ExampleTextsTest)
#include "example_texts_test.moc"

/*
 * Runs novice Java programs through the staged checker and checks what the pupil is told: the
 * place, the Russian text, the quick fix and what the source looks like after the fix. It also
 * tests the pure helpers for class renaming, bracket slips, simple type names and the summary
 * line. Most test functions follow one path: check, then at or expectAt, then applyFix, then check
 * again; checkRow shares that path among the table-driven tests. m_checker and m_messages are
 * shared by every test, and initTestCase must fill the message table before any check or direct
 * diagnosticsOf call uses it. The helpers in the anonymous namespace only filter, find or print
 * diagnostics for failure output.
 */
#include "compile/bracket_check.h"
#include "compile/class_rename.h"
#include "compile/compile_checker.h"
#include "compile/diagnostic.h"
#include "compile/java_tokens.h"
#include "core/line_file.h"
#include "support/staged_checker.h"
#include "support/test_files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A single letter from these ranges is enough, so a text mixing English with one Russian word
// passes. The pattern is built once and reused on each call.
bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯёЁ]"));
    return cyrillic.match(text).hasMatch();
}

// Formats every diagnostic as line:column [code] text, adding {fix: caption} when a fix exists,
// one diagnostic per line; for example 3:17 [code] Пропущена точка с запятой {fix: Вставить «;»}.
// It is used only in failure output.
QString describe(const QList<Diagnostic>& diagnostics) {
    QStringList lines;
    for (const Diagnostic& d : diagnostics)
        lines << QStringLiteral("%1:%2 [%3] %4%5")
                     .arg(d.range.line)
                     .arg(d.range.column)
                     .arg(d.code, d.text,
                          d.fix ? QStringLiteral(" {fix: ") + d.fix->caption + u'}' : QString());
    return lines.join(u'\n');
}

// Takes the first diagnostic of the checked file itself (an empty file name) at exactly this line
// and column. Columns are 1-based characters, so printIn after eight spaces and System.out. is
// column 20. The pointer points into the list and is valid only while the list lives.
const Diagnostic* at(const QList<Diagnostic>& diagnostics, int line, int column) {
    for (const Diagnostic& d : diagnostics)
        if (d.file.isEmpty() && d.range.line == line && d.range.column == column)
            return &d;
    return nullptr;
}

// Keeps only Error severity, dropping hints and warnings, so a test can demand that one slip
// leaves exactly one error.
QList<Diagnostic> errorsOf(const QList<Diagnostic>& diagnostics) {
    QList<Diagnostic> errors;
    for (const Diagnostic& d : diagnostics)
        if (d.severity == Diagnostic::Severity::Error)
            errors << d;
    return errors;
}

// A pupil's program in a class Main, as a few lines of its main method.
QByteArray mainWith(const QByteArray& body, const QByteArray& head = {}) {
    return head + "public class Main {\n    public static void main(String[] args) {\n" + body +
           "    }\n}\n";
}

} // namespace

// What the pupil is told about a compile: every compiler message explained in Russian with its
// cause and names, the slips javac's cascade comes from, the mistakes javac accepts, and fixes.
// The checks run through the real checker JVM of the IDE folder with the JDK on the PATH.
class DiagnosticsTest : public QObject {
    Q_OBJECT
private:
    // One checker and one message table serve every test function; m_messages stays empty until
    // initTestCase loads it.
    CompileChecker m_checker;
    CompilerMessages m_messages;

    // An empty folder and no options are the defaults. lintWarningGivesWayToTheHint passes
    // -Xlint:all, and errorInAnotherFileOfTheFolder passes a folder holding another class.
    QList<Diagnostic> check(const QString& fileName, const QByteArray& source,
                            const QString& folder = QString(), const QStringList& options = {}) {
        return checkedByStagedChecker(m_checker, m_messages, fileName, source, folder, options);
    }

    // The diagnostic at a place, its text holding a fragment; fails the test otherwise.
    const Diagnostic* expectAt(const QList<Diagnostic>& diagnostics, int line, int column,
                               const QString& fragment) {
        const Diagnostic* d = at(diagnostics, line, column);
        if (!d) {
            // Prints all that was told, so a failing row shows where the diagnostics actually
            // landed; the caller's QVERIFY on the null result then fails the test.
            qWarning("nothing at %d:%d; told:\n%s", line, column,
                     qPrintable(describe(diagnostics)));
            return nullptr;
        }
        // A plain substring test: the fragment may be any part of the text, not only its start.
        if (!d->text.contains(fragment)) {
            qWarning("at %d:%d: %s", line, column, qPrintable(d->text));
            return nullptr;
        }
        return d;
    }

    // Adds the columns of a table of source → mark, text and fix.
    static void addTableColumns() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("caption"); // empty: no fix is offered
        // The whole expected source after applyFix, compared byte for byte; empty in rows without
        // a fix.
        QTest::addColumn<QByteArray>("fixed");
    }

    // Checks one row: the mark and its text, the fix's caption and result, and that the fixed
    // source no longer has the problem (for errors: it compiles).
    void checkRow() {
        // The row's own test function must have called addTableColumns in its _data twin, or these
        // fetches find no columns.
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, fragment);
        QFETCH(QString, caption);
        QFETCH(QByteArray, fixed);
        const QList<Diagnostic> diagnostics = check(fileName, source);
        const Diagnostic* d = expectAt(diagnostics, line, column, fragment);
        QVERIFY(d);
        // Every matched diagnostic must carry Russian text, even when the fragment checked is only
        // Latin, such as import java.util.Scanner;.
        QVERIFY2(hasCyrillic(d->text), qPrintable(d->text));
        // A row with no caption asserts that no fix is offered and stops there; its fixed column
        // is not read.
        if (caption.isEmpty()) {
            QVERIFY2(!d->fix, qPrintable(d->fix ? d->fix->caption : QString()));
            return;
        }
        QVERIFY2(d->fix, qPrintable(describe(diagnostics)));
        QCOMPARE(d->fix->caption, caption);
        // applyFix works on the byte source, and the result must equal fixed exactly, so spacing
        // around the edit counts too.
        const QByteArray result = applyFix(source, *d->fix);
        QCOMPARE(result, fixed);
        // The fixed source is checked again under the same file name. The same code may not
        // reappear on the same line, whatever its column, and a fixed error must leave no errors
        // at all; hints are held only to the same-code rule.
        const QList<Diagnostic> after = check(fileName, result);
        for (const Diagnostic& other : after)
            QVERIFY2(other.code != d->code || other.range.line != line,
                     qPrintable(describe(after)));
        if (d->severity == Diagnostic::Severity::Error)
            QVERIFY2(errorsOf(after).isEmpty(), qPrintable(describe(after)));
    }

private slots:
    // QtTest runs this before every other slot, so the table read from the stage folder is in
    // place for each check and each direct diagnosticsOf call.
    void initTestCase() {
        m_messages =
            CompilerMessages(readLineFile(QStringLiteral(VESK_STAGE_DIR "/compiler_messages.txt")));
    }

    // Guards every explanation of the novice corpus: each program's mistake is noticed, each
    // diagnostic says in Russian what is wrong (never javac's English alone, never the text kept
    // for what the table lacks), has its place in the text, and a fix changes the text.
    void noviceCorpus() {
        const QDir corpus(QStringLiteral(VESK_SOURCE_DIR "/tests/data/compile/novice"));
        const QStringList programs = corpus.entryList({QStringLiteral("*.java")}, QDir::Files);
        QVERIFY(!programs.isEmpty());
        QStringList faults;
        int told = 0;
        int fixes = 0;
        for (const QString& program : programs) {
            // "name@Sum.java" is checked as Sum.java, any other as Main.java.
            const QString base = program.chopped(5);
            const QString fileName = base.contains(u'@')
                                         ? base.section(u'@', 1) + QStringLiteral(".java")
                                         : QStringLiteral("Main.java");
            const QByteArray source = readBytes(corpus.filePath(program));
            const QList<Diagnostic> diagnostics = check(fileName, source);
            // A corpus program that draws no diagnostic at all is a fault, since each program
            // holds a mistake.
            if (diagnostics.isEmpty())
                faults << program + QStringLiteral(": nothing said");
            for (const Diagnostic& d : diagnostics) {
                ++told;
                const QString where = QStringLiteral("%1:%2: ").arg(program).arg(d.range.line);
                // The first line of javac's own text; if the shown text contains it, javac's
                // English came through as it was.
                const QString javacFirstLine = d.original.section(u'\n', 0, 0);
                // The emptiness test matters: every string contains the empty string, so a
                // diagnostic without javac's text would otherwise always count as a fault.
                if (!hasCyrillic(d.text) || d.text == unexplainedText() ||
                    (!javacFirstLine.isEmpty() && d.text.contains(javacFirstLine)))
                    faults << where + d.code + QStringLiteral(": ") + d.text;
                // Only diagnostics of the checked file need a place. from and to must be byte
                // offsets inside source with to not before from, and line and column must be at
                // least 1. Diagnostics of other files carry from -1.
                if (d.file.isEmpty() &&
                    (d.range.from < 0 || d.range.to < d.range.from || d.range.to > source.size() ||
                     d.range.line < 1 || d.range.column < 1))
                    faults << where + QStringLiteral("no place for ") + d.code;
                if (d.fix) {
                    ++fixes;
                    // A fix must hold edits, must change the source when applied and must have a
                    // Russian caption.
                    if (d.fix->edits.isEmpty() || applyFix(source, *d.fix) == source ||
                        !hasCyrillic(d.fix->caption))
                        faults << where + QStringLiteral("empty fix ") + d.fix->caption;
                }
            }
        }
        // %lld matches the qsizetype that size() returns.
        qInfo("%lld programs, %d diagnostics, %d with a fix", programs.size(), told, fixes);
        // Faults are collected over the whole corpus first, so one run lists every failing program
        // instead of stopping at the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Guards texts that name the cause: the catch-alls split by what javac reports, the names
    // put in (the misspelt one, where it was looked for, the one meant), the class to import.
    void namesTheCause_data() {
        addTableColumns();
        const QString main = QStringLiteral("Main.java");
        // Column 20 is the p of printIn: eight spaces plus System.out. take 19 characters.
        QTest::newRow("printIn") << main << mainWith("        System.out.printIn(\"Привет\");\n")
                                 << 3 << 20
                                 << "Метод printIn у System.out не найден. Может быть, println?"
                                 << "Исправить на println"
                                 << mainWith("        System.out.println(\"Привет\");\n");
        QTest::newRow("a letter left out rather than one added")
            << main << mainWith("        System.out.printn(\"Привет\");\n") << 3 << 20
            << "Метод printn у System.out не найден. Может быть, println?"
            << "Исправить на println" << mainWith("        System.out.println(\"Привет\");\n");
        QTest::newRow("a Scanner method with letters left out")
            << main
            << mainWith("        Scanner sc = new Scanner(System.in);\n"
                        "        String s = sc.nextln();\n",
                        "import java.util.Scanner;\n\n")
            << 6 << 23 << "Может быть, nextLine?"
            << "Исправить на nextLine"
            << mainWith("        Scanner sc = new Scanner(System.in);\n"
                        "        String s = sc.nextLine();\n",
                        "import java.util.Scanner;\n\n");
        // For a one-letter name nothing near is suggested and no fix is offered.
        QTest::newRow("a one-letter name has no near names")
            << main << mainWith("        int x = 1;\n        System.out.println(y);\n") << 4 << 28
            << "Переменная y не объявлена"
            << "" << QByteArray();
        QTest::newRow("nextint") << main
                                 << mainWith("        Scanner sc = new Scanner(System.in);\n"
                                             "        int n = sc.nextint();\n",
                                             "import java.util.Scanner;\n\n")
                                 << 6 << 20 << "Метод nextint у sc не найден. Может быть, nextInt?"
                                 << "Исправить на nextInt"
                                 << mainWith("        Scanner sc = new Scanner(System.in);\n"
                                             "        int n = sc.nextInt();\n",
                                             "import java.util.Scanner;\n\n");
        // string in lower case is a class name that is not found. Column 9 is its first letter
        // after the eight spaces of indentation.
        QTest::newRow("string") << main << mainWith("        string s = \"a\";\n") << 3 << 9
                                << "Класс string не найден. Может быть, String?"
                                << "Исправить на String" << mainWith("        String s = \"a\";\n");
        QTest::newRow("Sting") << main << mainWith("        Sting s = \"a\";\n") << 3 << 9
                               << "Может быть, String?"
                               << "Исправить на String" << mainWith("        String s = \"a\";\n");
        // system gets its own text about the capital letter rather than the general not-found
        // text.
        QTest::newRow("system") << main << mainWith("        system.out.println(1);\n") << 3 << 9
                                << "System пишется с заглавной буквы"
                                << "Исправить на System"
                                << mainWith("        System.out.println(1);\n");
        // Column 19 is the l of lenght right after s..
        QTest::newRow("lenght")
            << main << mainWith("        String s = \"да\";\n        int n = s.lenght();\n") << 4
            << 19 << "Метод lenght у s не найден. Может быть, length?"
            << "Исправить на length"
            << mainWith("        String s = \"да\";\n        int n = s.length();\n");
        // Column 9 is suma at the start of its line, and summa, declared one line above, is the
        // suggested name.
        QTest::newRow("a variable of the method, misspelt")
            << main << mainWith("        int summa = 0;\n        suma = 5;\n") << 4 << 9
            << "Переменная suma не найдена. Может быть, summa?"
            << "Исправить на summa" << mainWith("        int summa = 0;\n        summa = 5;\n");
        QTest::newRow("a variable of another block")
            << main
            << mainWith("        if (args.length > 0) {\n            int b = 2;\n        }\n"
                        "        System.out.println(b);\n")
            << 6 << 28 << "Переменная b здесь не видна: она объявлена в строке 4"
            << "" << QByteArray();
        QTest::newRow("text without quotes")
            << main << mainWith("        System.out.println(Привет);\n") << 3 << 28
            << "Если это текст, возьмите его в кавычки: \"Привет\""
            << "" << QByteArray();
        QTest::newRow("Scanner to import")
            << main << mainWith("        Scanner sc = new Scanner(System.in);\n") << 3 << 9
            << "Класс Scanner не подключён: добавьте в начало файла import java.util.Scanner;"
            << "Добавить import java.util.Scanner;"
            << mainWith("        Scanner sc = new Scanner(System.in);\n",
                        "import java.util.Scanner;\n\n");
        QTest::newRow("Scanner to import after the imports")
            << main
            << mainWith("        Scanner sc = new Scanner(System.in);\n",
                        "import java.util.Random;\n\n")
            << 5 << 9 << "import java.util.Scanner;"
            << "Добавить import java.util.Scanner;"
            << mainWith("        Scanner sc = new Scanner(System.in);\n",
                        "import java.util.Random;\nimport java.util.Scanner;\n\n");
        // Column 16 is the value 5 after return.
        QTest::newRow("unexpected return value")
            << main
            << QByteArray("public class Main {\n    static void f() {\n        return 5;\n    }\n"
                          "    public static void main(String[] args) {\n    }\n}\n")
            << 3 << 16 << "объявлен как void и ничего не возвращает"
            << "" << QByteArray();
        // Column 9 is the return keyword itself, which stands without a value.
        QTest::newRow("missing return value")
            << main
            << QByteArray("public class Main {\n    static int f() {\n        return;\n    }\n"
                          "    public static void main(String[] args) {\n    }\n}\n")
            << 3 << 9 << "после return напишите, что он возвращает"
            << "" << QByteArray();
        // The text lists the needed and the passed parameter types, each joined by commas: int,int
        // against int.
        QTest::newRow("argument count")
            << main
            << QByteArray("public class Main {\n    static int sum(int a, int b) {\n"
                          "        return a + b;\n    }\n"
                          "    public static void main(String[] args) {\n"
                          "        System.out.println(sum(1));\n    }\n}\n")
            << 6 << 28
            << "Методу sum передано аргументов не столько, сколько нужно: нужно int,int, "
               "передано int."
            << "" << QByteArray();
        // twice is overloaded, yet the expected text names a single awaited type, int, for the one
        // String argument.
        QTest::newRow("argument type")
            << main
            << QByteArray("public class Main {\n    static int twice(int a) {\n"
                          "        return a * 2;\n    }\n"
                          "    static int twice(int a, int b) {\n        return a * b;\n    }\n"
                          "    public static void main(String[] args) {\n"
                          "        System.out.println(twice(\"4\"));\n    }\n}\n")
            << 9 << 34 << "Аргумент \"4\" метода twice не подходит: это String, а метод ждёт int"
            << "" << QByteArray();
        // s.length without parentheses is told as a string method, and the fix adds the ().
        QTest::newRow("length() of a string")
            << main << mainWith("        String s = \"да\";\n        int n = s.length;\n") << 4
            << 19 << "У строки длина — это метод: пишите length() со скобками."
            << "Добавить скобки: length()"
            << mainWith("        String s = \"да\";\n        int n = s.length();\n");
        // For an array it is the reverse: the fix removes the parentheses after length.
        QTest::newRow("length of an array")
            << main << mainWith("        int[] a = {1};\n        int n = a.length();\n") << 4 << 19
            << "У массива длина — это поле, а не метод: пишите length без скобок."
            << "Убрать скобки: length"
            << mainWith("        int[] a = {1};\n        int n = a.length;\n");
        QTest::newRow("a missing new")
            << main
            << mainWith("        Scanner sc = Scanner(System.in);\n", "import java.util.Scanner;\n")
            << 4 << 22 << "Пропущено слово new: объект создают так: new Scanner(…)."
            << "Добавить new"
            << mainWith("        Scanner sc = new Scanner(System.in);\n",
                        "import java.util.Scanner;\n");
        QTest::newRow("a missing new of an array")
            << main << mainWith("        int[] a = int[5];\n") << 3 << 22
            << "Массив создают словом new"
            << "Добавить new" << mainWith("        int[] a = new int[5];\n");
        // Only a fragment is required: the text must point to Integer.parseInt, and no fix is
        // offered.
        QTest::newRow("a String where an int is needed")
            << main << mainWith("        int n = \"5\";\n") << 3 << 17 << "Integer.parseInt"
            << "" << QByteArray();
        QTest::newRow("a lossy conversion names both types")
            << main << mainWith("        int n = 3.5;\n") << 3 << 17
            << "Значение типа double может не поместиться в int"
            << "" << QByteArray();
        // hello is an instance method called from static main; column 9 is its name.
        QTest::newRow("a method of the class called from main")
            << main
            << QByteArray("public class Main {\n    void hello() {\n    }\n"
                          "    public static void main(String[] args) {\n        hello();\n"
                          "    }\n}\n")
            << 5 << 9 << "нельзя вызвать метод hello без объекта"
            << "" << QByteArray();
        // Column 42 is money, right after the dot following new Account().
        QTest::newRow("private access names the class")
            << main
            << QByteArray("class Account {\n    private int money;\n}\n\npublic class Main {\n"
                          "    public static void main(String[] args) {\n"
                          "        System.out.println(new Account().money);\n    }\n}\n")
            << 7 << 42 << "money — закрытая (private) часть класса Account"
            << "" << QByteArray();
        QTest::newRow("a statement javac calls not one")
            << main << mainWith("        int x = 5;\n        x == 6;\n") << 4 << 9
            << "«x == 6» — это сравнение, а не команда"
            << "" << QByteArray();
        // Column 17 is the 5, the last character before the line end where the ; is missing.
        QTest::newRow("a missing ; at the line end")
            << main << mainWith("        int x = 5\n") << 3 << 17 << "Пропущена точка с запятой"
            << "Вставить «;»" << mainWith("        int x = 5;\n");
        // The mark is at column 24, the ) closing sum(a, a), and the fix inserts the ; right after
        // it.
        QTest::newRow("a missing ; after a call at the line end is no method header")
            << main
            << QByteArray("public class Main {\n    static int twice(int a) {\n"
                          "        return sum(a, a)\n    }\n"
                          "    static int sum(int a, int b) {\n        return a + b;\n    }\n"
                          "    public static void main(String[] args) {\n    }\n}\n")
            << 3 << 24 << "Пропущена точка с запятой"
            << "Вставить «;»"
            << QByteArray("public class Main {\n    static int twice(int a) {\n"
                          "        return sum(a, a);\n    }\n"
                          "    static int sum(int a, int b) {\n        return a + b;\n    }\n"
                          "    public static void main(String[] args) {\n    }\n}\n");
        // Column 35 counts characters, not bytes. Each Cyrillic letter counts once, which puts the
        // mark on the closing quote after Привет.
        QTest::newRow("a missing ) before the ;")
            << main << mainWith("        System.out.println(\"Привет\";\n") << 3 << 35
            << "Не хватает закрывающей круглой скобки «)»"
            << "Вставить «)»" << mainWith("        System.out.println(\"Привет\");\n");
        // javac's request for a ; before b is told, yet the row expects no fix, since a ; is not
        // what is missing there.
        QTest::newRow("a ; not missing where javac asks for it: no fix")
            << main << mainWith("        int a = 1, b = 2;\n        int c = a b;\n") << 4 << 17
            << "Компилятор ждал «;» перед «b»"
            << "" << QByteArray();
        QTest::newRow("commas in the for header")
            << main << mainWith("        for (int i = 0, i < 5, i++) {\n        }\n") << 3 << 25
            << "три части разделяют точкой с запятой"
            << "" << QByteArray();
        // Column 42 is the ) closing the main header; the fix adds a space and { after it on the
        // same line.
        QTest::newRow("a method header without its {")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args)\n"
                          "        System.out.println(1);\n    }\n}\n")
            << 2 << 42 << "После заголовка метода должна открываться фигурная скобка «{»"
            << "Вставить «{»"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "        System.out.println(1);\n    }\n}\n");
    }
    void namesTheCause() { checkRow(); }

    // Guards the keyboard-layout slips: the word and the letter of the other layout are named
    // and underlined, the compiler's messages they cause are left out, and the fix types the
    // word as meant.
    void layoutSlips_data() {
        addTableColumns();
        const QString main = QStringLiteral("Main.java");
        // Column 8 is the Russian с itself, right after public and a space.
        QTest::newRow("a Russian с in class")
            << main
            << QByteArray("public сlass Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n")
            << 1 << 8 << "В слове «сlass» буква «с» — русская. Переключите раскладку."
            << "Исправить на class"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n");
        // The declared name cоunt holds a Russian о at column 14, while the later count++ is
        // Latin; the fix makes the declaration match the use.
        QTest::newRow("a Russian о in a declared name used in Latin")
            << main << mainWith("        int cоunt = 0;\n        count++;\n") << 3 << 14
            << "В слове «cоunt» буква «о» — русская."
            << "Исправить на count" << mainWith("        int count = 0;\n        count++;\n");
        QTest::newRow("a Russian х for x")
            << main << mainWith("        int х = 5;\n        System.out.println(x);\n") << 3 << 13
            << "В слове «х» буква «х» — русская."
            << "Исправить на x" << mainWith("        int x = 5;\n        System.out.println(x);\n");
        // With several Russian letters, the mark is on the first of them, у at column 10.
        QTest::newRow("several Russian letters")
            << main << mainWith("        Sуstеm.out.println(1);\n") << 3 << 10
            << "В слове «Sуstеm» буквы «у», «е» — русские"
            << "Исправить на System" << mainWith("        System.out.println(1);\n");
        // ж is the last character of its line, at column 18; the fix replaces it with ; and
        // changes nothing else.
        QTest::newRow("ж for ;") << main
                                 << mainWith("        int x = 5ж\n        System.out.println(x);\n")
                                 << 3 << 18
                                 << "В конце строки стоит «ж»: в русской раскладке это клавиша «;»"
                                 << "Заменить «ж» на «;»"
                                 << mainWith(
                                        "        int x = 5;\n        System.out.println(x);\n");
        QTest::newRow("б for ,") << main
                                 << mainWith("        int[] a = {1, 2б\n                   3};\n")
                                 << 3 << 24
                                 << "В конце строки стоит «б»: в русской раскладке это клавиша «,»"
                                 << "Заменить «б» на «,»"
                                 << mainWith("        int[] a = {1, 2,\n                   3};\n");
        QTest::newRow("ю for .") << main
                                 << mainWith("        String s = \"да\"ю\n            trim();\n")
                                 << 3 << 24 << "«ю»: в русской раскладке это клавиша «.»"
                                 << "Заменить «ю» на «.»"
                                 << mainWith("        String s = \"да\".\n            trim();\n");
        // Not a layout slip but checked the same way: the mark is at column 1, and the fix
        // lower-cases the word.
        QTest::newRow("a keyword with a capital")
            << main
            << QByteArray("Public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n")
            << 1 << 1 << "Слово «Public» пишется строчными буквами: public."
            << "Исправить на public"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n");
    }
    void layoutSlips() {
        checkRow();
        // One slip, one message: what javac says because of it is left out.
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        // checkRow's QFETCH variables are local to it, so the row is fetched again here and the
        // source checked a second time.
        const QList<Diagnostic> errors = errorsOf(check(fileName, source));
        // Exactly one error must remain, and its code must start with vesk., unlike the compiler.*
        // keys that javac's messages carry in this file.
        QVERIFY2(errors.size() == 1 && errors[0].code.startsWith(QStringLiteral("vesk.")),
                 qPrintable(describe(errors)));
    }

    // Guards brackets: before javac's cascade the pupil learns which "{" was left open (where
    // it opened) or which "}" is extra, and javac's follow-on messages of that one slip are left
    // out.
    void bracketSlips_data() {
        addTableColumns();
        const QString main = QStringLiteral("Main.java");
        // Column 30 is the { of the if. The } lines that follow sit at the method's and the
        // class's indentation, so the if is reported as open rather than the class.
        QTest::newRow("an if block left open")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "        if (args.length > 0) {\n"
                          "            System.out.println(1);\n"
                          "        System.out.println(2);\n    }\n}\n")
            << 3 << 30 << "Фигурная скобка «{» из строки 3 не закрыта"
            << "" << QByteArray();
        QTest::newRow("a method left open before the next")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "        int x = 5;\n\n    static void hello() {\n    }\n}\n")
            << 2 << 44 << "Фигурная скобка «{» из строки 2 не закрыта"
            << "" << QByteArray();
        QTest::newRow("the class left open")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n")
            << 1 << 19 << "Фигурная скобка «{» из строки 1 не закрыта"
            << "" << QByteArray();
        // The fix removes the whole line of the extra }, its indentation and newline included.
        QTest::newRow("an extra } between methods")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n    }\n\n    static void hello() {\n    }\n}\n")
            << 4 << 5 << "Лишняя закрывающая скобка «}»"
            << "Удалить лишнюю «}»"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n\n    static void hello() {\n    }\n}\n");
        QTest::newRow("an extra } at the end")
            << main
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n}\n")
            << 5 << 1 << "Лишняя закрывающая скобка «}»"
            << "Удалить лишнюю «}»"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n");
        QTest::newRow("an extra )") << main << mainWith("        System.out.println(1));\n") << 3
                                    << 30 << "Лишняя закрывающая скобка «)»"
                                    << "" << QByteArray();
        QTest::newRow("braces in strings, chars, comments and text blocks do not count")
            << main
            << QByteArray(
                   "public class Main {\n    // }\n    /* { */\n"
                   "    public static void main(String[] args) {\n"
                   "        String s = \"}\" + '{' + \"\"\"\n            }}\n            \"\"\";\n"
                   "        if (s.isEmpty()) {\n            s = \"{\";\n    }\n}\n")
            << 8 << 26 << "Фигурная скобка «{» из строки 8 не закрыта"
            << "" << QByteArray();
    }
    void bracketSlips() {
        checkRow();
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        const QList<Diagnostic> errors = errorsOf(check(fileName, source));
        QVERIFY2(errors.size() == 1 && errors[0].code.startsWith(QStringLiteral("vesk.")),
                 qPrintable(describe(errors)));
        // javac's own text stays on the diagnostic in original, even though only the vesk. message
        // is shown.
        QVERIFY2(!errors[0].original.isEmpty(), "javac's messages stay on demand");
    }

    // Guards what javac accepts but the pupil does not mean: told as a hint in Russian at the
    // place, with a fix that removes it.
    void hints_data() {
        addTableColumns();
        const QString main = QStringLiteral("Main.java");
        const QByteArray answer = "        String a = args[0];\n";
        // Column 13 is the a on the left of ==; the fix turns the comparison into an equals call
        // on that left operand.
        QTest::newRow("== on strings")
            << main << mainWith(answer + "        if (a == \"да\") {\n        }\n") << 4 << 13
            << "Строки сравнивают методом equals, а не «==»"
            << "Сравнить строки через equals"
            << mainWith(answer + "        if (a.equals(\"да\")) {\n        }\n");
        // For != the fix negates the call: !a.equals("нет").
        QTest::newRow("!= on strings")
            << main << mainWith(answer + "        while (a != \"нет\") {\n        }\n") << 4 << 16
            << "а не «!=»"
            << "Сравнить строки через equals"
            << mainWith(answer + "        while (!a.equals(\"нет\")) {\n        }\n");
        // The ; is at column 29; removing it leaves the following block as the if's body.
        QTest::newRow("; after if")
            << main << mainWith("        if (args.length > 5); {\n        }\n") << 3 << 29
            << "Точка с запятой сразу после if(…)"
            << "Убрать «;» после if" << mainWith("        if (args.length > 5) {\n        }\n");
        QTest::newRow("; after for")
            << main << mainWith("        for (int i = 0; i < 3; i++);\n") << 3 << 36
            << "сразу после for(…)"
            << "Убрать «;» после for" << mainWith("        for (int i = 0; i < 3; i++)\n");
        // Removing the ; makes the next line, i++, the loop body.
        QTest::newRow("; after while")
            << main << mainWith("        int i = 0;\n        while (i < 3);\n        i++;\n") << 4
            << 22 << "сразу после while(…)"
            << "Убрать «;» после while"
            << mainWith("        int i = 0;\n        while (i < 3)\n        i++;\n");
        QTest::newRow("an ignored String result")
            << main << mainWith(answer + "        a.toUpperCase();\n") << 4 << 9
            << "Результат a.toUpperCase() никуда не записан"
            << "Записать результат в a" << mainWith(answer + "        a = a.toUpperCase();\n");
        QTest::newRow("= in a condition")
            << main
            << mainWith("        boolean done = false;\n        if (done = true) {\n        }\n")
            << 4 << 13 << "В условии стоит присваивание «=»: done получает новое значение"
            << "Заменить «=» на «==»"
            << mainWith("        boolean done = false;\n        if (done == true) {\n        }\n");
        // Column 26 is sum, the left operand. The fix casts only that operand, (double) sum / n,
        // so the division is done in double.
        QTest::newRow("integer division into a double")
            << main << mainWith("        int sum = 7, n = 2;\n        double average = sum / n;\n")
            << 4 << 26 << "sum / n — деление целых чисел"
            << "Делить с дробной частью: (double)"
            << mainWith(
                   "        int sum = 7, n = 2;\n        double average = (double) sum / n;\n");
        // Column 17 is the name main, and the fix inserts static after public.
        QTest::newRow("main without static")
            << main
            << QByteArray("public class Main {\n    public void main(String[] args) {\n    }\n}\n")
            << 2 << 17 << "Метод main без static: программа не запустится"
            << "Добавить static"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n");
        // Column 24 is again the name main, and the fix fills the empty parameter list with
        // String[] args.
        QTest::newRow("main without String[]")
            << main
            << QByteArray("public class Main {\n    public static void main() {\n    }\n}\n") << 2
            << 24 << "должен быть параметр String[] args"
            << "Исправить заголовок: main(String[] args)"
            << QByteArray("public class Main {\n    public static void main(String[] args) {\n"
                          "    }\n}\n");
    }
    void hints() {
        checkRow();
        QFETCH(QString, fileName);
        QFETCH(QByteArray, source);
        QFETCH(int, line);
        QFETCH(int, column);
        const QList<Diagnostic> diagnostics = check(fileName, source);
        const Diagnostic* d = at(diagnostics, line, column);
        QVERIFY(d);
        // Beyond what checkRow checks, each of these rows must be a Hint, not an error or a
        // warning.
        QCOMPARE(d->severity, Diagnostic::Severity::Hint);
    }

    // Guards code that is right: none of the hints on sound uses of the same constructs.
    void noHintsOnSoundCode() {
        // Each construct is used soundly: a == null, an int division stored in an int, done ==
        // true, a for loop with a body, and a StringBuilder call whose result is dropped. None of
        // them may draw any diagnostic, errors included.
        const QByteArray sound = mainWith(
            "        String a = args.length > 0 ? args[0] : \"\";\n"
            "        if (a.equals(\"да\") || a == null) {\n            a = a.trim();\n        }\n"
            "        int sum = 7, n = 2;\n        double average = (double) sum / n;\n"
            "        int half = sum / n;\n        boolean done = false;\n"
            "        if (done == true) {\n        }\n"
            "        for (int i = 0; i < n; i++) {\n        }\n"
            "        StringBuilder b = new StringBuilder();\n        b.append(a);\n");
        const QList<Diagnostic> diagnostics = check(QStringLiteral("Main.java"), sound);
        QVERIFY2(diagnostics.isEmpty(), qPrintable(describe(diagnostics)));
    }

    // Guards one message per slip when the teacher's options turn javac's lint on: its
    // empty-if warning gives way to the hint that carries the fix.
    void lintWarningGivesWayToTheHint() {
        const QByteArray source = mainWith("        if (args.length > 5); {\n        }\n");
        // -Xlint:all makes javac warn about the empty if for the same ;. The single
        // vesk.hint.empty.body diagnostic expected here takes the place of that warning.
        const QList<Diagnostic> diagnostics =
            check(QStringLiteral("Main.java"), source, QString(), {QStringLiteral("-Xlint:all")});
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics[0].code, QStringLiteral("vesk.hint.empty.body"));
    }

    // Guards the class-name quick fix: only the class is renamed — its declaration,
    // constructors and uses as a type — never a method or variable of that name, nor text.
    void renameOnlyTheClass_data() {
        // QString columns, because classNameUses works on text rather than on bytes.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("renamed"); // empty: refused
        QTest::newRow("a class main with its method main")
            << "public class main {\n    public static void main(String[] args) {\n"
               "        main m = new main();\n        main(args);\n    }\n}\n"
            << "main"
            << "Main"
            << "public class Main {\n    public static void main(String[] args) {\n"
               "        Main m = new Main();\n        main(args);\n    }\n}\n";
        // Covers each place the class name can stand: generic arguments, constructors, arrays,
        // casts, static access, .class, ::new and instanceof. The static field count is left
        // alone.
        QTest::newRow("constructors, types, statics, generics, casts, arrays")
            << "public class Shablon extends Object implements Comparable<Shablon> {\n"
               "    static int count;\n    Shablon() {}\n    private Shablon(int a) { this(); }\n"
               "    public int compareTo(Shablon o) { return 0; }\n"
               "    static Shablon[] all = new Shablon[2];\n"
               "    java.util.List<Shablon> list;\n    Object o = (Shablon) null;\n"
               "    int c = Shablon.count;\n    Class<?> k = Shablon.class;\n"
               "    Runnable r = Shablon::new;\n    boolean is = o instanceof Shablon;\n}\n"
            << "Shablon"
            << "Sum"
            << "public class Sum extends Object implements Comparable<Sum> {\n"
               "    static int count;\n    Sum() {}\n    private Sum(int a) { this(); }\n"
               "    public int compareTo(Sum o) { return 0; }\n"
               "    static Sum[] all = new Sum[2];\n"
               "    java.util.List<Sum> list;\n    Object o = (Sum) null;\n"
               "    int c = Sum.count;\n    Class<?> k = Sum.class;\n"
               "    Runnable r = Sum::new;\n    boolean is = o instanceof Sum;\n}\n";
        // Only the declaration changes. The name inside the line comment, the strings, the text
        // block and the block comment stays as it is.
        QTest::newRow("text, comments and text blocks are text")
            << "// class main\npublic class main {\n    String s = \"main\";\n"
               "    String t = \"\"\"\n        new main()\n        \"\"\";\n    char c = 'm';\n"
               "    /* main */\n}\n"
            << "main"
            << "Main"
            << "// class main\npublic class Main {\n    String s = \"main\";\n"
               "    String t = \"\"\"\n        new main()\n        \"\"\";\n    char c = 'm';\n"
               "    /* main */\n}\n";
        QTest::newRow("a variable of the class's name stays")
            << "public class main {\n    public static void main(String[] args) {\n"
               "        int main = 5;\n        System.out.println(main + 1);\n"
               "        main x = new main();\n    }\n}\n"
            << "main"
            << "Main"
            << "public class Main {\n    public static void main(String[] args) {\n"
               "        int main = 5;\n        System.out.println(main + 1);\n"
               "        Main x = new Main();\n    }\n}\n";
        QTest::newRow("a method call on an object stays")
            << "public class main {\n    void main() {}\n    void run(main other) {\n"
               "        other.main();\n        this.main();\n    }\n}\n"
            << "main"
            << "Main"
            << "public class Main {\n    void main() {}\n    void run(Main other) {\n"
               "        other.main();\n        this.main();\n    }\n}\n";
        QTest::newRow("refused: a method already has the new name")
            << "public class main {\n    void Main() {}\n}\n"
            << "main"
            << "Main"
            << "";
        QTest::newRow("refused: a field already has the new name")
            << "public class main {\n    int Main = 1;\n}\n"
            << "main"
            << "Main"
            << "";
        QTest::newRow("refused: another class has the new name")
            << "public class main {\n}\nclass Main {\n}\n"
            << "main"
            << "Main"
            << "";
        // The parameter main is used as main.length(), which reads the same as a static access on
        // the class, so the rename is refused.
        QTest::newRow("refused: a variable of the old name used as main.x")
            << "public class main {\n    static int x;\n    void f(String main) {\n"
               "        int n = main.length();\n    }\n}\n"
            << "main"
            << "Main"
            << "";
    }
    void renameOnlyTheClass() {
        QFETCH(QString, source);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, renamed);
        // classNameUses gives the offset of each occurrence to rename, or nothing when the rename
        // must be refused.
        const std::optional<QList<qsizetype>> uses = classNameUses(source, from, to);
        if (renamed.isEmpty()) {
            QVERIFY2(!uses, "the rename must be refused");
            return;
        }
        QVERIFY(uses);
        QString result = source;
        // Replacing from the last offset backwards keeps the earlier offsets valid. Renaming
        // Shablon to Sum shortens the text by 4 at each use, which would shift every later offset
        // if done front to back.
        for (auto use = uses->crbegin(); use != uses->crend(); ++use)
            result.replace(*use, from.size(), to);
        QCOMPARE(result, renamed);
    }

    // Guards the reported case end to end: "public class main" in Main.java is renamed by its
    // fix so that the program compiles and still starts at main.
    void renameFixOfTheFileClass() {
        // The file is named Main.java but declares class main, whose name is also the name of its
        // method.
        const QByteArray source =
            "public class main {\n    public static void main(String[] args) {\n"
            "        System.out.println(\"Привет\");\n    }\n}\n";
        const QList<Diagnostic> diagnostics = check(QStringLiteral("Main.java"), source);
        // Column 14 is the class name main right after public class.
        const Diagnostic* d =
            expectAt(diagnostics, 1, 14, QStringLiteral("файл — Main.java, а класс — main"));
        QVERIFY(d);
        QVERIFY(d->fix);
        QCOMPARE(d->fix->caption, QStringLiteral("Переименовать класс в «Main»"));
        const QByteArray fixed = applyFix(source, *d->fix);
        // Only class main changes; the method named main keeps its name, so the program still
        // starts there.
        QCOMPARE(fixed, QByteArray(source).replace("class main", "class Main"));
        // The fixed program draws no diagnostic at all.
        QVERIFY(check(QStringLiteral("Main.java"), fixed).isEmpty());
    }

    // Guards a file that does not declare its class (the run would start an old or no class):
    // it is marked, with the rename as its fix.
    void fileWithoutItsClassIsMarked() {
        const QByteArray source = "class Glavny {\n    public static void main(String[] args) {\n"
                                  "    }\n}\n";
        const QList<Diagnostic> diagnostics = check(QStringLiteral("Main.java"), source);
        // Column 7 is Glavny, the class name after class and a space.
        const Diagnostic* d =
            expectAt(diagnostics, 1, 7, QStringLiteral("В файле Main.java нет класса Main"));
        QVERIFY(d);
        QCOMPARE(d->severity, Diagnostic::Severity::Error);
        QVERIFY(d->fix);
        QCOMPARE(applyFix(source, *d->fix), QByteArray(source).replace("Glavny", "Main"));
    }

    // Guards an error in another class of the folder: it is told with its file and line (javac
    // fails), never as "no errors".
    void errorInAnotherFileOfTheFolder() {
        // The temporary folder and both files in it are removed when folder goes out of scope at
        // the end of the test.
        QTemporaryDir folder;
        writeBytes(folder.filePath("Helper.java"),
                   "public class Helper {\n    static int twice(int a) {\n        return a * 2\n"
                   "    }\n}\n");
        const QByteArray source = mainWith("        System.out.println(Helper.twice(2));\n");
        writeBytes(folder.filePath("Main.java"), source);
        const QList<Diagnostic> diagnostics =
            check(QStringLiteral("Main.java"), source, folder.path());
        QCOMPARE(diagnostics.size(), 1);
        const Diagnostic& d = diagnostics.front();
        QCOMPARE(d.file, QStringLiteral("Helper.java"));
        QCOMPARE(d.range.line, 3);
        // A diagnostic of another file has no place in the checked text: from stays -1, and
        // placedText puts the file and line in front of the text instead.
        QCOMPARE(d.range.from, -1);
        QCOMPARE(d.severity, Diagnostic::Severity::Error);
        QVERIFY2(placedText(d).startsWith(
                     QStringLiteral("Ошибка в файле Helper.java, строка 3: Пропущена точка с "
                                    "запятой")),
                 qPrintable(placedText(d)));
        // The summary counts it as a compile error even though it is not in the checked file.
        QVERIFY(diagnosticsSummary(diagnostics).contains(QStringLiteral("Ошибок компиляции: 1")));
    }

    // Guards the status: a compile that failed is never summed up as "no errors", even when no
    // message could be placed.
    void failedCompileIsNeverNoErrors() {
        CheckResult result;
        result.status = CheckResult::Errors;
        // There are no problems at all, only the Errors status, yet one Russian error diagnostic
        // must still come out.
        const QList<Diagnostic> diagnostics =
            diagnosticsOf(result, "class A {}\n", QStringLiteral("A.java"), m_messages);
        QCOMPARE(diagnostics.size(), 1);
        QCOMPARE(diagnostics[0].severity, Diagnostic::Severity::Error);
        QVERIFY(hasCyrillic(diagnostics[0].text));
        // нет appears only in the summary of a clean compile, as the summary test shows, so its
        // absence means the failure is not hidden.
        QVERIFY(!diagnosticsSummary(diagnostics).contains(QStringLiteral("нет")));
    }

    // Guards the summary: errors and warnings counted, the first error placed.
    void summary() {
        Diagnostic error;
        error.range.line = 3;
        error.text = QStringLiteral("Пропущена точка с запятой.");
        // The hint starts as a copy of the error and then gets its own severity, line and text.
        Diagnostic hint = error;
        hint.severity = Diagnostic::Severity::Hint;
        hint.range.line = 1;
        hint.text = QStringLiteral("Строки сравнивают методом equals.");
        QCOMPARE(diagnosticsSummary({}), QStringLiteral("Ошибок компиляции нет."));
        QCOMPARE(diagnosticsSummary({hint}),
                 QStringLiteral("Ошибок компиляции нет, предупреждений: 1. Строка 1: Строки "
                                "сравнивают методом equals."));
        QCOMPARE(diagnosticsSummary({hint, error}),
                 QStringLiteral("Ошибок компиляции: 1, предупреждений: 1 (F8 — к следующему). "
                                "Строка 3: Пропущена точка с запятой."));
    }

    // Guards javac's text kept on demand: simple type names, not package paths.
    void originalWithSimpleTypeNames() {
        // Package qualifiers are dropped from type names, including inside a method signature. A
        // bare package name after the word package is kept as written.
        QCOMPARE(simpleTypeNames("incompatible types: java.lang.String cannot be converted to int"),
                 QStringLiteral("incompatible types: String cannot be converted to int"));
        QCOMPARE(simpleTypeNames("method java.io.PrintStream.println(java.lang.Object) is not"),
                 QStringLiteral("method PrintStream.println(Object) is not"));
        QCOMPARE(simpleTypeNames("location: package java.util"),
                 QStringLiteral("location: package java.util"));
    }

    // Guards the keys javac 17 gives novice programs that the corpus alone does not reach
    // (warnings need options the IDE does not pass by default): each has a Russian line.
    void everyNoviceKeyExplained_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // Each row pairs a javac key with a sample English message of the form javac gives for it.
        const char* rows[][2] = {
            {"compiler.err.expected4", "class, interface, enum, or record expected"},
            {"compiler.err.missing.meth.body.or.decl.abstract", "missing method body"},
            {"compiler.err.dot.class.expected", "'.class' expected"},
            {"compiler.err.void.not.allowed.here", "'void' type not allowed here"},
            {"compiler.err.report.access", "x has private access in A"},
            {"compiler.err.variable.not.allowed", "variable declaration not allowed here"},
            {"compiler.err.duplicate.case.label", "duplicate case label"},
            {"compiler.warn.empty.if", "empty statement after if"},
            {"compiler.warn.has.been.deprecated.for.removal",
             "Integer(int) in Integer has been deprecated and marked for removal"},
            {"compiler.warn.has.been.deprecated", "stop() in Thread has been deprecated"},
            {"compiler.warn.div.zero", "division by zero"},
            {"compiler.warn.possible.fall-through.into.case", "possible fall-through into case"},
            {"compiler.err.unclosed.text.block", "unclosed text block"},
            {"compiler.err.already.defined", "method f() is already defined in class A"},
            {"compiler.err.does.not.override.abstract",
             "A is not abstract and does not override abstract method run() in Runnable"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1];
    }
    void everyNoviceKeyExplained() {
        QFETCH(QString, code);
        QFETCH(QString, message);
        CheckResult result;
        Problem problem;
        // Keys holding .warn. become warnings and the rest become errors; the status is Errors in
        // both cases.
        problem.kind = code.contains(QStringLiteral(".warn.")) ? Problem::Warning : Problem::Error;
        problem.code = code;
        problem.message = message;
        result.problems << problem;
        result.status = CheckResult::Errors;
        const QList<Diagnostic> diagnostics =
            diagnosticsOf(result, "class A {}\n", QStringLiteral("A.java"), m_messages);
        QVERIFY(!diagnostics.isEmpty());
        // Only the first diagnostic is judged. It must be Russian and differ from unexplainedText,
        // so each key needs its own line in the table.
        QVERIFY2(hasCyrillic(diagnostics[0].text) && diagnostics[0].text != unexplainedText(),
                 qPrintable(diagnostics[0].text));
    }

    // Guards the bracket scanner itself on what the compiler never sees in one piece.
    void bracketScanner_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("kind"); // -1: no slip
        QTest::addColumn<int>("line");
        QTest::newRow("balanced") << "class A {\n  void f() {\n  }\n}\n" << -1 << 0;
        QTest::newRow("an unclosed comment hides the rest") << "class A {\n  /* }\n}\n"
                                                            << int(BracketSlip::Unclosed) << 1;
        QTest::newRow("unindented: the block still open at the end")
            << "class A {\nvoid f() {\nif (x) {\n}\n}\n"
            << int(BracketSlip::Unclosed) << 1;
        QTest::newRow("a } of the outer block exposes the inner one")
            << "class A {\n    void f() {\n        if (x) {\n    }\n}\n"
            << int(BracketSlip::Unclosed) << 3;
        QTest::newRow("a } indented deeper than its block is the extra one")
            << "class A {\n    void f() {\n    }\n        }\n}\n"
            << int(BracketSlip::Extra) << 4;
    }
    void bracketScanner() {
        QFETCH(QString, source);
        QFETCH(int, kind);
        QFETCH(int, line);
        // The scanner takes both the text and the tokens javaTokens makes from it.
        const std::optional<BracketSlip> slip = bracketSlip(source, javaTokens(source));
        if (kind < 0) {
            QVERIFY(!slip);
            return;
        }
        QVERIFY(slip);
        QCOMPARE(int(slip->kind), kind);
        QCOMPARE(slip->line, line);
    }
};

QTEST_MAIN(DiagnosticsTest)
#include "diagnostics_test.moc"

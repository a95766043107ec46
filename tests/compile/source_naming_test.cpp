/*
 * Table-driven QtTest cases for the pure naming helpers that turn an editor's file path and lines
 * into a folder, file name, class name, package, qualified name, class-file path and script path,
 * plus the check for windowed programs. Each `_data` slot builds a table of inputs and expected
 * results, and QtTest runs the matching slot once per row, fetching the columns with QFETCH. The
 * context case passes a fixed start folder, "/start/here", so rows without a folder in the file
 * path can expect that folder.
 */
#include "compile/direct_commands.h"
#include "core/source_naming.h"

#include <QTest>

// Holds no state. Every slot pair checks free functions on the values of one row.
class SourceNamingTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs each `name_data` slot with the slot `name` by naming alone, so renaming one of
    // a pair without the other silently drops the table.
    void sourcePackage_data();
    void sourcePackage();
    void fileNames_data();
    void fileNames();
    void qualifiedNames_data();
    void qualifiedNames();
    void sourceContext_data();
    void sourceContext();
    void windowPrograms_data();
    void windowPrograms();
};

// Guards the plain text search: only the first line holding "package" counts, "//" before the
// ";" empties it, a comment after the ";" does not, and only blanks are removed.
void SourceNamingTest::sourcePackage_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("packageLine");
    QTest::addColumn<QString>("package");
    QTest::newRow("declaration") << QStringList{"package demo;", "class Sum {}"} << 0 << "demo";
    QTest::newRow("blanks anywhere")
        << QStringList{"package  com.school.tasks ;"} << 0 << "com.school.tasks";
    // Every blank is stripped, even inside the name, and the first ";" ends the text, so "de mo;;"
    // yields "demo".
    QTest::newRow("blank inside the name") << QStringList{"package de mo;;"} << 0 << "demo";
    QTest::newRow("trailing comment") << QStringList{"package demo; // main class"} << 0 << "demo";
    QTest::newRow("trailing comment without blank")
        << QStringList{"package demo.util;//main"} << 0 << "demo.util";
    QTest::newRow("trailing block comment")
        << QStringList{"package demo; /* main */"} << 0 << "demo";
    // The text up to the ";" here is " demo // main", and because it holds "//" the whole package
    // becomes empty.
    QTest::newRow("comment before the semicolon")
        << QStringList{"package demo // main;"} << 0 << "";
    QTest::newRow("commented out") << QStringList{"// package demo;"} << 0 << "";
    // The search stops at index 1, the comment, so the real declaration on index 2 is never read
    // and the package stays empty.
    QTest::newRow("first match is a comment")
        << QStringList{"import java.util.*;", "// this package prints a table", "package demo;"}
        << 1 << "";
    QTest::newRow("later line") << QStringList{"/* Sum */", "", "package demo.util;", "class A {}"}
                                << 2 << "demo.util";
    QTest::newRow("word inside import")
        << QStringList{"import com.mypackage.Util;", "class A {}"} << 0 << ".Util";
    QTest::newRow("no package") << QStringList{"int x;", "class A {}"} << 0 << "";
    // The match is case-sensitive. With no match the index is still 0, the same value as a match
    // on the first line.
    QTest::newRow("capital letter") << QStringList{"Package demo;"} << 0 << "";
    // Only spaces count as blanks, so the tab after "package" stays in the result.
    QTest::newRow("tab kept") << QStringList{"package\tdemo;"} << 0 << "\tdemo";
    QTest::newRow("block comment") << QStringList{"/* package */", "class A {}"} << 0 << "*/";
    QTest::newRow("one line without package") << QStringList{"class A {}"} << 0 << "";
    QTest::newRow("no lines") << QStringList{} << 0 << "";
}

void SourceNamingTest::sourcePackage() {
    QFETCH(QStringList, lines);
    QFETCH(int, packageLine);
    QFETCH(QString, package);
    // Both the no-match and first-line cases give 0, so this column alone cannot tell them apart.
    // The package column does.
    QCOMPARE(packageLineIndex(lines), packageLine);
    QCOMPARE(packageOfSource(lines), package);
}

// Guards the split at either separator and the class name as the name less five characters.
void SourceNamingTest::fileNames_data() {
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("className");
    QTest::newRow("worked example") << "/home/pupil/work/Sum.java"
                                    << "/home/pupil/work"
                                    << "Sum.java"
                                    << "Sum";
    QTest::newRow("root folder") << "/Sum.java"
                                 << "/"
                                 << "Sum.java"
                                 << "Sum";
    QTest::newRow("bare file name") << "Sum.java"
                                    << ""
                                    << "Sum.java"
                                    << "Sum";
    // A backslash is treated as a separator just like "/", and the last one of either kind splits
    // the folder from the name.
    QTest::newRow("backslash splits") << "/home/pupil/a\\Sum.java"
                                      << "/home/pupil/a"
                                      << "Sum.java"
                                      << "Sum";
    // The extra slash is dropped from the folder, giving "/w" rather than "/w/".
    QTest::newRow("doubled separator") << "/w//Sum.java"
                                       << "/w"
                                       << "Sum.java"
                                       << "Sum";
    // The class name drops exactly five trailing characters without checking for ".java", so
    // "Sum.jav" becomes "Su".
    QTest::newRow("short extension") << "/w/Sum.jav"
                                     << "/w"
                                     << "Sum.jav"
                                     << "Su";
    // "A.jav" has exactly five characters, so the class name is empty.
    QTest::newRow("five characters") << "/w/A.jav"
                                     << "/w"
                                     << "A.jav"
                                     << "";
    QTest::newRow("blank in the name") << "/w/my dir/My Sum.java"
                                       << "/w/my dir"
                                       << "My Sum.java"
                                       << "My Sum";
    // An empty path gives empty results throughout and does not fail.
    QTest::newRow("no file") << ""
                             << ""
                             << ""
                             << "";
}

void SourceNamingTest::fileNames() {
    QFETCH(QString, currentFile);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, className);
    QCOMPARE(sourceFolderOf(currentFile), folder);
    QCOMPARE(sourceFileNameOf(currentFile), fileName);
    // classNameOf is fed the expected file-name column, not the full path, so it is tested on its
    // own.
    QCOMPARE(classNameOf(fileName), className);
}

// Guards the dot only with a package, and the package folders of the class file.
void SourceNamingTest::qualifiedNames_data() {
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("qualified");
    QTest::addColumn<QString>("classFile");
    QTest::newRow("package") << "demo"
                             << "Sum"
                             << "demo.Sum"
                             << "demo/Sum.class";
    QTest::newRow("nested package") << "demo.util"
                                    << "Sum"
                                    << "demo.util.Sum"
                                    << "demo/util/Sum.class";
    QTest::newRow("no package") << ""
                                << "Main"
                                << "Main"
                                << "Main.class";
    // An empty class name still gets the dot and the slash. This shows the helpers join their
    // parts without validating them.
    QTest::newRow("no class name") << "a.b.c"
                                   << ""
                                   << "a.b.c."
                                   << "a/b/c/.class";
}

void SourceNamingTest::qualifiedNames() {
    QFETCH(QString, package);
    QFETCH(QString, className);
    QFETCH(QString, qualified);
    QFETCH(QString, classFile);
    QCOMPARE(qualifiedClassNameOf(package, className), qualified);
    QCOMPARE(classFilePathOf(package, className), classFile);
}

// Guards what a command works out for itself: the folder it writes into (the start folder when
// there is no file), the names and the package of the editor's lines.
void SourceNamingTest::sourceContext_data() {
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("qualified");
    QTest::addColumn<QString>("scriptPath");
    QTest::newRow("package") << "/home/pupil/work/Sum.java"
                             << QStringList{"package demo.util;", "class Sum {}"}
                             << "/home/pupil/work"
                             << "Sum"
                             << "demo.util.Sum"
                             << "/home/pupil/work/0_compile_run.sh";
    // The root folder "/" is joined without doubling the slash, giving "/0_compile_run.sh".
    QTest::newRow("root folder") << "/Sum.java" << QStringList{"class Sum {}"} << "/"
                                 << "Sum"
                                 << "Sum"
                                 << "/0_compile_run.sh";
    // Nothing in the path gives the start folder, and the empty class name after "demo" leaves the
    // trailing dot, "demo.".
    QTest::newRow("no file: the start folder")
        << "" << QStringList{"package demo;"} << "/start/here"
        << ""
        << "demo."
        << "/start/here/0_compile_run.sh";
    // A bare file name has no folder, so the start folder is used while the name still gives the
    // class "Sum". With no lines there is no package.
    QTest::newRow("bare name: the start folder") << "Sum.java" << QStringList{} << "/start/here"
                                                 << "Sum"
                                                 << "Sum"
                                                 << "/start/here/0_compile_run.sh";
}

void SourceNamingTest::sourceContext() {
    QFETCH(QString, currentFile);
    QFETCH(QStringList, lines);
    QFETCH(QString, folder);
    QFETCH(QString, className);
    QFETCH(QString, qualified);
    QFETCH(QString, scriptPath);
    const SourceContext context =
        sourceContextOf(currentFile, lines, QStringLiteral("/start/here"));
    QCOMPARE(context.file, currentFile);
    QCOMPARE(context.folder, folder);
    QCOMPARE(context.className, className);
    QCOMPARE(context.qualifiedClassName(), qualified);
    // pathOf joins the context's folder and a file name. That is how the expected script paths are
    // built from each row's folder.
    QCOMPARE(context.pathOf(QStringLiteral("0_compile_run.sh")), scriptPath);
}

// Guards Run JAR's choice between a terminal and none: a program is taken for a windowed one
// only when it uses Swing, AWT, applets or JavaFX; console programs, also those that merely
// mention such a word, get a terminal.
void SourceNamingTest::windowPrograms_data() {
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<bool>("windows");
    QTest::newRow("Scanner") << QStringList{"import java.util.Scanner;", "class Sum {}"} << false;
    QTest::newRow("Swing import") << QStringList{"import javax.swing.*;", "class A {}"} << true;
    // A fully qualified "java.awt." use counts even without an import line.
    QTest::newRow("AWT by full name")
        << QStringList{"class A { java.awt.Frame f = new java.awt.Frame(); }"} << true;
    QTest::newRow("JavaFX") << QStringList{"import javafx.application.Application;"} << true;
    QTest::newRow("applet") << QStringList{"public class A extends java.applet.Applet {}"} << true;
    // Bare words like "javafx" or "swing" in a comment, without a package prefix such as
    // "javax.swing", leave the program a console one.
    QTest::newRow("word without a package")
        << QStringList{"// javafx, swing: later", "class Notes {}"} << false;
    QTest::newRow("empty") << QStringList{} << false;
}

void SourceNamingTest::windowPrograms() {
    QFETCH(QStringList, source);
    QFETCH(bool, windows);
    QCOMPARE(opensWindows(source), windows);
}

// The GUI-less main is enough here because every checked helper works on strings alone and needs
// no widget or display.
QTEST_GUILESS_MAIN(SourceNamingTest)
#include "source_naming_test.moc"

#pragma once

#include <QString>
#include <QStringList>

// The names every build, run and packaging command takes from the edited source. Nothing here
// parses Java: the package is a plain text search over the editor's lines, and the class is the
// file name less its extension.

// Zero-based index of the first line holding the letters "package" anywhere; 0 when none does.
int packageLineIndex(const QStringList& lines);

// The text after the first "package" of a line up to the ";" that follows it, without blanks;
// empty when the line has no "package" or holds "//" before that ";" (what comes after the ";",
// a comment included, is not looked at).
QString packageNameInLine(const QString& line);

// The package the editor's lines declare: packageNameInLine of the line packageLineIndex picks.
QString packageOfSource(const QStringList& lines);

// Both "/" and "\" separate folders here.
// Everything before the last separator, without a trailing one; the root stays "/"; empty when
// the path holds no separator.
QString sourceFolderOf(const QString& currentFile);
// Everything after the last separator (the whole text when there is none).
QString sourceFileNameOf(const QString& currentFile);

// The file name less its last five characters (".java"), whatever they are.
QString classNameOf(const QString& sourceFileName);

// The class a text declares for its file: the first public class, else the first class; empty
// when there is none. A plain search for "class" and the name after it, comments included.
QString declaredClassName(const QStringList& lines);

// "package.Class", or the class alone without a package.
QString qualifiedClassNameOf(const QString& packageName, const QString& className);

// The class file below the source folder: demo/util/Sum.class, or Sum.class without a package.
QString classFilePathOf(const QString& packageName, const QString& className);

// What one command works out about the source it acts on. Computed afresh for each command.
struct SourceContext {
    QString file;        // the current file, absolute
    QString folder;      // its folder: the command's working folder and where files are written
    QString fileName;    // Sum.java
    QString className;   // Sum
    QString packageName; // demo.util, or empty

    QString qualifiedClassName() const { return qualifiedClassNameOf(packageName, className); }
    QString classFilePath() const { return classFilePathOf(packageName, className); }
    // A file of the source folder.
    QString pathOf(const QString& name) const;
};

// The context of `currentFile` with the package the editor's `lines` declare. Without a folder
// (no current file) the context lies in `fallbackFolder`.
SourceContext sourceContextOf(const QString& currentFile, const QStringList& lines,
                              const QString& fallbackFolder);

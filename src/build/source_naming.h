#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The names every build, run and packaging command takes from the edited source. Nothing here
// parses Java: the package is a plain text search over the editor's lines, and the class is the
// file name less its extension.

// Zero-based index of the first line holding the letters "package" anywhere; 0 when none does.
int FindPackageLine(const QStringList& lines);

// The text after the first "package" of a line, without blanks and ";"; empty when the line has
// no "package" or holds "//" anywhere.
QString PackageOfLine(const QString& line);

// The text with every occurrence of the character removed.
QString DeleteAllChar(QString text, QChar character);

// The package the editor's lines declare: PackageOfLine of the line FindPackageLine picks.
QString SourcePackage(const QStringList& lines);

// The part before the last "."; the whole text when it holds no ".".
QString TextBeforeLastDot(const QString& text);

// Both "/" and "\" separate folders here.
// Everything before the last separator, without a trailing one; the root stays "/"; empty when
// the path holds no separator.
QString sourceFolderOf(const QString& currentFile);
// Everything after the last separator (the whole text when there is none).
QString sourceFileNameOf(const QString& currentFile);

// The file name less its last five characters (".java"), whatever they are.
QString classNameOf(const QString& sourceFileName);

// "package.Class", or the class alone without a package.
QString qualifiedClassNameOf(const QString& packageName, const QString& className);

// The class file below the source folder: demo/util/Sum.class, or Sum.class without a package.
QString classFilePathOf(const QString& packageName, const QString& className);

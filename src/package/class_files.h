#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The source file a compiled class names in its SourceFile attribute (javac writes it unless
// told -g:none); empty for a class file without it and for bytes that are no class file.
QString sourceFileOfClass(const QByteArray& classBytes);

// The class files directly in `folder` that name `sourceFileName` as their source: every
// top-level, nested, local and anonymous class one source file compiles to.
QStringList classFilesCompiledFrom(const QString& folder, const QString& sourceFileName);

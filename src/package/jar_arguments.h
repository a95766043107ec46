#pragma once

#include <QString>
#include <QStringList>

// What Build JAR starts and shows.
struct JarArguments {
    QString program;
    QStringList arguments;
    QString shownText;
};

// What Build JAR packs of a program.
struct JarInput {
    QString jdkPath;
    QString className;
    QString packageName;
    QStringList extraItems; // the Jar+ list, in order
    // The class files of the source folder compiled from the source (see
    // classFilesCompiledFrom): its other top-level classes too, such as a Helper beside Sum.
    QStringList sourceClasses;
};

// The folder a package's classes start in: its first part ("com" for com.school.tasks).
QString packageTopFolder(const QString& packageName);

// The jar tool with its arguments. Without a package the class file, every class file of its
// inner, nested and anonymous classes (Sum$Node.class, Sum$1.class, ...) and every other class
// the source compiles to are packed, those of `folderFiles` (the names of the files in the
// source folder).
JarArguments jarArguments(const JarInput& input, const QStringList& folderFiles);

#include "package/jar_arguments.h"

#include "core/ide_paths.h"

#include <algorithm>

namespace {

// jar reads an argument that starts with "-" as an option ("-C folder" packs another folder);
// "./" keeps it a file, and jar stores it under the same name.
QString fileArgument(const QString& name) {
    return name.startsWith(u'-') ? QStringLiteral("./") + name : name;
}

} // namespace

QString packageTopFolder(const QString& packageName) {
    return packageName.section(u'.', 0, 0);
}

JarArguments jarArguments(const JarInput& input, const QStringList& folderFiles) {
    JarArguments command;
    command.program = input.jdkPath + names::binSubdir + QStringLiteral("jar");
    const QString jarFile = input.className + QStringLiteral(".jar");
    command.arguments = {QStringLiteral("-cvfm"), jarFile, QStringLiteral("MYMANIFEST.MF")};
    command.shownText =
        command.program + QStringLiteral(" -cvfm ") + jarFile + QStringLiteral(" MYMANIFEST.MF ");
    if (!input.packageName.isEmpty()) {
        command.arguments << packageTopFolder(input.packageName);
        command.shownText += packageTopFolder(input.packageName);
    } else {
        const QString mainClass = input.className + QStringLiteral(".class");
        if (folderFiles.contains(mainClass))
            command.arguments << fileArgument(mainClass);
        // A program that uses a class of its own (Sum$Node, or a Helper written after Sum)
        // fails without it in the JAR.
        const QString innerPrefix = input.className + u'$';
        QStringList otherClasses;
        for (const QString& file : folderFiles)
            if (file != mainClass && file.endsWith(QStringLiteral(".class")) &&
                (file.startsWith(innerPrefix) || input.sourceClasses.contains(file)))
                otherClasses << file;
        // Shorter names first, so that $2 comes before $10.
        std::sort(otherClasses.begin(), otherClasses.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const QString& file : std::as_const(otherClasses))
            command.arguments << fileArgument(file);
        command.shownText += QStringLiteral("*.class ");
    }
    // jar gets every item as an argument of its own; the shown text runs them together.
    for (const QString& item : input.extraItems) {
        const QString argument = fileArgument(item);
        command.arguments << argument;
        command.shownText += argument;
    }
    return command;
}

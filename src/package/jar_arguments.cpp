#include "package/jar_arguments.h"

#include "core/ide_paths.h"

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

JarArguments jarArguments(const JarInput& input,
                          const std::function<bool(const QString&)>& classFileExists) {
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
        QStringList classFiles{input.className + QStringLiteral(".class")};
        for (int k = 1; k <= 10; ++k)
            classFiles << input.className + u'$' + QString::number(k) + QStringLiteral(".class");
        for (const QString& file : classFiles)
            if (classFileExists(file))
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

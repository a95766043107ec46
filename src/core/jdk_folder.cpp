/*
 * Checks a chosen JDK folder and finds its tools, with messages in Russian. jdkFolderProblem
 * accepts a folder once bin/javac in it is an executable file. Otherwise it tells a JRE, which has
 * bin/java but no javac, from a folder that is no JDK, and it names a subfolder holding javac when
 * there is one. requireJdkTool returns toolPath's path when it is an executable file, and throws a
 * CommandError with advice otherwise.
 */
#include "core/jdk_folder.h"

#include "core/command_error.h"
#include "core/ide_paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool holdsCompiler(const QString& folder) {
    return isProgram(folder + names::binSubdir + names::javac);
}

} // namespace

QString jdkFolderProblem(const QString& folder) {
    // A folder with javac needs no message, so this test comes before the existence check.
    if (holdsCompiler(folder))
        return {};
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Папки «%1» нет.").arg(folder);
    QString problem;
    if (isProgram(folder + names::binSubdir + names::javaConsole))
        problem = QStringLiteral("В папке «%1» есть bin/java, но нет компилятора bin/javac: это "
                                 "Java без компилятора (JRE), а нужен JDK.")
                      .arg(folder);
    else
        problem =
            QStringLiteral("В папке «%1» нет компилятора bin/javac: это не папка JDK.").arg(folder);
    // A folder of several JDKs, such as /usr/lib/jvm: name the one to choose.
    const QDir dir(folder);
    // Subfolders are tried in name order, and only the first one holding javac is suggested.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (holdsCompiler(dir.filePath(name)))
            return problem +
                   QStringLiteral(" JDK есть в папке «%1»: выберите её.").arg(dir.filePath(name));
    return problem;
}

QString requireJdkTool(const Settings& settings, const QString& tool) {
    const QString path = toolPath(settings, tool);
    if (isProgram(path))
        return path;
    // javac is named as the compiler, and any other tool as a JDK program.
    const QString what = tool == names::javac
                             ? QStringLiteral("Не найден компилятор Java «%1».").arg(path)
                             : QStringLiteral("Не найдена программа JDK «%1».").arg(path);
    // The advice depends on whether a JDK folder is set: an empty jdkPath means the default JDK,
    // so installing it is suggested; otherwise the chosen folder is named as unsuitable.
    const QString how =
        settings.jdkPath.isEmpty()
            ? QStringLiteral(" JDK по умолчанию не установлен: установите его (sudo apt install "
                             "default-jdk) или выберите папку JDK в «Настройка → Параметры».")
            : QStringLiteral(" Выбранная папка JDK «%1» не подходит: выберите в «Настройка → "
                             "Параметры» папку JDK (в ней есть bin/javac) или «JDK по "
                             "умолчанию».")
                  .arg(settings.jdkPath);
    throw CommandError(what + how);
}

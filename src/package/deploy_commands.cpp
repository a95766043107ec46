#include "package/deploy_commands.h"

#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"
#include "package/init_ini.h"

#include <QFile>

namespace {

// The source's context with its class checked to fit on one line of init.ini.
SourceContext contextForIni(Workbench& workbench) {
    const SourceContext source = workbench.sourceContext();
    requireFolder(source.folder);
    workbench.noteBuiltFile(source.fileName);
    requireOneLine(source.qualifiedClassName(), names::launcherIni);
    return source;
}

// A failed copy stays silent: chmod then fails unnoticed on a missing file.
void copyLauncher(Workbench& workbench, const QString& storedName, const QString& deployedName) {
    if (workbench.sourceIsEmpty())
        return;
    const SourceContext source = workbench.sourceContext();
    const QString stored = workbench.paths().besideExe(storedName);
    const QString target = source.pathOf(deployedName);
    if (QFile::exists(stored)) {
        QFile::remove(target);
        QFile::copy(stored, target);
    }
    requireFolder(source.folder);
    // Executable for everyone, writable only by the owner.
    ProcessDescription chmod =
        ProcessDescription::fromCommandLine(QStringLiteral("chmod 755 ") + deployedName);
    chmod.workingFolder = source.folder;
    workbench.processes().startDetached(chmod);
}

} // namespace

void writeLauncherIni(Workbench& workbench) {
    if (workbench.sourceIsEmpty())
        return;
    const SourceContext source = contextForIni(workbench);
    writeLineFile(source.pathOf(names::launcherIni),
                  launcherInitIni(workbench.settings().jdkPath, source.qualifiedClassName()));
}

void writeFxLauncherIni(Workbench& workbench) {
    if (workbench.sourceIsEmpty())
        return;
    const SourceContext source = contextForIni(workbench);
    const Settings& settings = workbench.settings();
    writeLineFile(
        source.pathOf(names::launcherIni),
        fxLauncherInitIni(settings.jdkPath, source.qualifiedClassName(), settings.javaOptions));
}

void deployLauncher(Workbench& workbench) {
    copyLauncher(workbench, QStringLiteral("Запуск0"), QStringLiteral("Запуск"));
}

void deployFxLauncher(Workbench& workbench) {
    copyLauncher(workbench, QStringLiteral("Запускfx0"), QStringLiteral("Запускfx"));
}

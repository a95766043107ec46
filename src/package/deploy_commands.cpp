#include "package/deploy_commands.h"

#include "core/command_error.h"
#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"
#include "package/init_ini.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Far more than the launcher's size; guards against reading a file without end.
constexpr qint64 kLauncherLimit = 256 * 1024 * 1024;

// The source's context with its class checked to fit on one line of init.ini; nothing for an
// empty text.
std::optional<SourceContext> contextForIni(Workbench& workbench) {
    const std::optional<SourceContext> source = workbench.prepareSource(SavePolicy::AsItIs);
    if (source)
        requireOneLine(source->qualifiedClassName(), names::launcherIni);
    return source;
}

// A failed copy is no error of its own: the output line says that nothing was copied. The copy
// is made executable for everyone, yet writable by the owner alone, as it is written.
void copyLauncher(Workbench& workbench, const QString& storedName, const QString& deployedName) {
    if (workbench.document().isEmpty())
        return;
    const SourceContext source = workbench.sourceContext();
    const QString stored = workbench.paths().besideExe(storedName);
    const QString target = source.pathOf(deployedName);
    bool copied = false;
    if (QFile::exists(stored)) {
        // A new file in place of whatever stood there, a planted link included.
        try {
            writeFileSafely(target, readFileBytes(stored, kLauncherLimit),
                            WriteTarget::GeneratedProgram);
            copied = true;
        } catch (const CommandError&) {
        }
    }
    requireFolder(source.folder);
    workbench.showOutput(
        copied ? QStringLiteral("Скопирован файл «%1» в «%2»").arg(stored, target)
               : QStringLiteral("Файл «%1» не скопирован в «%2»").arg(stored, target));
}

} // namespace

void writeLauncherIni(Workbench& workbench) {
    const std::optional<SourceContext> source = contextForIni(workbench);
    if (!source)
        return;
    const QString ini = source->pathOf(names::launcherIni);
    writeLineFile(ini, launcherInitIni(workbench.settings().jdkPath, source->qualifiedClassName()),
                  WriteTarget::Generated);
    workbench.showOutput(QStringLiteral("Записан файл «%1»").arg(ini));
}

void writeFxLauncherIni(Workbench& workbench) {
    const std::optional<SourceContext> source = contextForIni(workbench);
    if (!source)
        return;
    const Settings& settings = workbench.settings();
    const QString ini = source->pathOf(names::launcherIni);
    writeLineFile(
        ini,
        fxLauncherInitIni(settings.jdkPath, source->qualifiedClassName(), settings.javaOptions),
        WriteTarget::Generated);
    workbench.showOutput(QStringLiteral("Записан файл «%1»").arg(ini));
}

void deployLauncher(Workbench& workbench) {
    copyLauncher(workbench, QStringLiteral("Запуск0"), QStringLiteral("Запуск"));
}

void deployFxLauncher(Workbench& workbench) {
    copyLauncher(workbench, QStringLiteral("Запускfx0"), QStringLiteral("Запускfx"));
}

/*
 * Finds the cheat sheet document and a program to show it, then starts that program detached.
 * cheatSheetCommand does the search with a path test passed in by the caller, so it can run
 * without real executables. openCheatSheet supplies the real lookup, shows the document's file
 * name in the output and starts the viewer.
 */
#include "app/cheat_sheet.h"

#include "core/command_error.h"
#include "core/workbench.h"

#include <QFileInfo>

QStringList cheatSheetViewers() {
    return {QStringLiteral("xdg-open"),      QStringLiteral("x-www-browser"),
            QStringLiteral("firefox-esr"),   QStringLiteral("firefox"),
            QStringLiteral("chromium"),      QStringLiteral("chromium-browser"),
            QStringLiteral("google-chrome"), QStringLiteral("epiphany-browser"),
            QStringLiteral("konqueror")};
}

ProcessDescription cheatSheetCommand(const IdePaths& paths,
                                     const std::function<bool(const QString&)>& onPath) {
    QString document = paths.besideExe(names::cheatSheet);
    if (!QFileInfo(document).isFile())
        document = paths.besideExe(names::ownCheatSheet);
    if (!QFileInfo(document).isFile())
        throw CommandError(QStringLiteral("Нет файла шпаргалки «%1» в папке программы. "
                                          "Распакуйте Vesk-mini из архива заново.")
                               .arg(document));
    ProcessDescription viewer;
    // The first viewer found wins, so xdg-open is used whenever it is on the path.
    for (const QString& program : cheatSheetViewers()) {
        if (onPath(program)) {
            viewer.program = program;
            break;
        }
    }
    if (viewer.program.isEmpty())
        throw CommandError(QStringLiteral("Не найдена программа для просмотра шпаргалки. "
                                          "Установите браузер, например: sudo apt install "
                                          "firefox-esr."));
    viewer.arguments = {document};
    viewer.workingFolder = paths.appDir;
    return viewer;
}

void openCheatSheet(Workbench& workbench) {
    const ProcessDescription viewer =
        cheatSheetCommand(workbench.paths(), [](const QString& program) {
            return !locateExecutable(program).isEmpty();
        });
    // arguments holds exactly the document path set by cheatSheetCommand, so front() is that path.
    workbench.showOutput(QFileInfo(viewer.arguments.front()).fileName());
    workbench.processes().startDetached(viewer);
}

#include "package/shortcut_command.h"

#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/workbench.h"
#include "package/desktop_entry.h"

#include <QFileInfo>

void writeDesktopShortcut(Workbench& workbench) {
    workbench.showOutput(QString());
    const IdePaths& paths = workbench.paths();
    const QString entry = paths.besideExe(names::desktopEntry);
    const QFileInfo existing(entry);
    // Written once: a moved IDE folder needs the file deleted first.
    if (existing.exists() && !existing.isDir())
        return;
    requireFolder(paths.appDir);
    writeLineFile(entry, desktopEntry(paths.appDir), WriteTarget::Generated);
}

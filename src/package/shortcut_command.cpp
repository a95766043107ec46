#include "package/shortcut_command.h"

#include "core/ide_paths.h"
#include "core/line_file.h"
#include "core/process_runner.h"
#include "core/user_folders.h"
#include "core/workbench.h"
#include "package/desktop_entry.h"

#include <QFile>
#include <QFileInfo>

void writeDesktopShortcut(Workbench& workbench) {
    workbench.showOutput(QString());
    const IdePaths& paths = workbench.paths();
    // A shared IDE folder is never written: the shortcut goes to the user's own folder.
    const QString entry = paths.settingsDir + names::desktopEntry;
    const QFileInfo existing(entry);
    // Written once: a moved IDE folder needs the file deleted first.
    if (existing.exists() && !existing.isDir()) {
        workbench.showOutput(
            QStringLiteral("Ярлык «%1» уже есть. Чтобы записать его заново, удалите этот файл.")
                .arg(entry));
        return;
    }
    if (paths.sharedFolder())
        makePrivateFolder(paths.settingsDir);
    requireFolder(paths.settingsDir);
    writeLineFile(entry, desktopEntry(paths.appDir), WriteTarget::Generated);
    // Desktops start a shortcut from the desktop folder only when it may be executed; whoever
    // may read it may start it.
    QFile::Permissions mode = QFile::permissions(entry);
    if (mode & QFile::ReadOwner)
        mode |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & QFile::ReadGroup)
        mode |= QFile::ExeGroup;
    if (mode & QFile::ReadOther)
        mode |= QFile::ExeOther;
    QFile::setPermissions(entry, mode);
    workbench.showOutput(QStringLiteral("Записан ярлык «%1». Скопируйте его на рабочий стол или "
                                        "в папку ~/.local/share/applications.")
                             .arg(entry));
}

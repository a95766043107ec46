/*
 * Finds the user's own folders and the administrator's folders for the IDE, following the XDG
 * conventions, and makes folders that only their owner can enter. makePrivateFolder is used for
 * folders that hold data of one user only; privateTemporaryFolder falls back to the system's
 * temporary folder when the user's cache folder cannot be made.
 */
#include "core/user_folders.h"

#include "core/command_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString inUserFolder(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location) + u'/' + names::userFolder;
}
} // namespace

QString userConfigFolder() {
    return inUserFolder(QStandardPaths::GenericConfigLocation);
}

QString userDataFolder() {
    return inUserFolder(QStandardPaths::GenericDataLocation);
}

QString userCacheFolder() {
    return inUserFolder(QStandardPaths::GenericCacheLocation);
}

QStringList systemConfigFolders() {
    // Entries are separated by colons; empty ones are skipped.
    QString list = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (list.isEmpty())
        list = QStringLiteral("/etc/xdg");
    QStringList folders;
    for (QString folder : list.split(u':', Qt::SkipEmptyParts)) {
        // Relative entries are skipped.
        if (!folder.startsWith(u'/'))
            continue;
        if (!folder.endsWith(u'/'))
            folder += u'/';
        folder += names::userFolder + u'/';
        // "/etc/xdg" and "/etc/xdg/" both become "/etc/xdg/Vesk-mini/", and the second one is
        // dropped.
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

void makePrivateFolder(const QString& folder) {
    // Missing folders are made with no rights for others from the start, so there is no moment
    // in which another user could enter them; the folder itself, should an older version have
    // made it open, is closed here.
    QStringList missing;
    // Walks upward until it reaches a folder that exists, then prepends each missing one, so
    // parents are made before their children.
    for (QString path = QDir::cleanPath(folder); !path.isEmpty() && !QFileInfo::exists(path);
         path = QFileInfo(path).path())
        missing.prepend(path);
    for (const QString& path : std::as_const(missing))
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    // A path that exists but is a file fails here as well.
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw CommandError(
            QStringLiteral("Не удаётся создать папку «%1»: нет права на запись.").arg(folder));
    // Only a folder owned by the effective user is changed. Masking with 07700 clears all rights
    // of group and others and keeps the owner's bits and the special bits, so 0755 becomes 0700.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
        ::chmod(path.constData(), st.st_mode & 07700);
}

QString privateTemporaryFolder() {
    const QString folder = userCacheFolder();
    try {
        makePrivateFolder(folder);
        return folder;
    } catch (const CommandError&) {
        // The system folder is shared, so files placed there are not private in the way the user's
        // folder is.
        return QDir::tempPath();
    }
}

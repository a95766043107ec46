/*
 * Works out where the IDE reads and writes. idePathsFor starts with settings and new files beside
 * the executable, and moves them to the user's config folder and home folder when
 * isSharedIdeFolder finds the IDE folder shared. writeSettingsFile depends on that choice through
 * sharedFolder(), which is true exactly when settingsDir differs from appDir. The other helpers
 * split and join paths using "/" as the only separator.
 */
#include "core/ide_paths.h"

#include "core/line_file.h"
#include "core/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

IdePaths idePathsFor(const QString& exePath, const QString& startFolder) {
    IdePaths paths;
    paths.exePath = exePath;
    const QString exeFolder = folderOf(exePath);
    // folderOf already returns "/" for an executable in the root folder, so no second slash is
    // added; "/opt/ide/vesk" gives "/opt/ide/".
    paths.appDir = exeFolder.endsWith(u'/') ? exeFolder : exeFolder + u'/';
    paths.startFolder = startFolder;
    paths.settingsDir = paths.appDir;
    paths.newFileDir = paths.appDir;
    if (isSharedIdeFolder(paths.appDir)) {
        paths.settingsDir = userConfigFolder() + u'/';
        const QString home = QDir::homePath();
        paths.newFileDir = home.endsWith(u'/') ? home : home + u'/';
    }
    paths.systemDirs = systemConfigFolders();
    return paths;
}

bool isSharedIdeFolder(const QString& appDir) {
    // The mark is checked first, so a folder the user could write still counts as shared.
    if (QFileInfo::exists(appDir + names::sharedFolderMark))
        return true;
    // access() also knows a read-only mount, which the folder's mode does not show.
    return ::access(QFile::encodeName(appDir).constData(), W_OK | X_OK) != 0;
}

QString firstExistingFile(const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (file.exists() && !file.isDir())
            return path;
    }
    return {};
}

void writeSettingsFile(const IdePaths& paths, const QString& name, const QByteArray& bytes) {
    // A portable copy writes beside the executable as usual; the private folder is made first
    // because the file's folder must exist before it is written.
    if (!paths.sharedFolder()) {
        writeFileSafely(paths.settingsDir + name, bytes);
        return;
    }
    makePrivateFolder(paths.settingsDir);
    writeFileSafely(paths.settingsDir + name, bytes, WriteTarget::Private);
}

QString folderOf(const QString& path) {
    // For example, "a/B.java" gives "a", "/B.java" gives "/", and "B.java" gives an empty string.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString ioFolderFor(const QString& currentFile) {
    const QString folder = folderOf(currentFile);
    // A bare file name with no "/" falls back to "/".
    if (folder.isEmpty())
        return QStringLiteral("/");
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString absolutePathIn(const QString& folder, const QString& path) {
    // For example, folder "/home/p" and path "A.java" give "/home/p/A.java".
    if (path.isEmpty() || path.startsWith(u'/'))
        return path;
    return folder.endsWith(u'/') ? folder + path : folder + u'/' + path;
}

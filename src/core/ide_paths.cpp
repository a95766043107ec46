#include "core/ide_paths.h"

#include <QDir>

IdePaths idePathsFor(const QString& exePath, const QString& startFolder) {
    IdePaths paths;
    paths.exePath = exePath;
    const QString exeFolder = folderOf(exePath);
    paths.appDir = exeFolder.endsWith(u'/') ? exeFolder : exeFolder + u'/';
    paths.startFolder = startFolder;
    return paths;
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString ioFolderFor(const QString& currentFile) {
    const QString folder = folderOf(currentFile);
    if (folder.isEmpty())
        return QStringLiteral("/");
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString absolutePathIn(const QString& folder, const QString& path) {
    if (path.isEmpty() || path.startsWith(u'/'))
        return path;
    return folder.endsWith(u'/') ? folder + path : folder + u'/' + path;
}

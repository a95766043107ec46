/*
 * Builds the paths of the completion word lists: class lists in the class key folder beside the
 * executable, and the keyword window's own list in settingsDir, with the list beside the
 * executable as fallback.
 */
#include "editor/word_lists.h"

#include <QFileInfo>

QString classWordListPath(const IdePaths& paths, const QString& entry) {
    // An entry "Sum" gives "Sum.ini"; an empty entry takes the default list's name instead.
    const QString name = entry.isEmpty() ? names::defaultWordList : entry + QStringLiteral(".ini");
    return paths.besideExe(names::classKeyFolder) + u'/' + name;
}

QString keywordWindowListPath(const IdePaths& paths) {
    const QString own = firstExistingFile({keywordWindowSavePath(paths)});
    return own.isEmpty() ? paths.besideExe(names::defaultWordList) : own;
}

QString keywordWindowSavePath(const IdePaths& paths) {
    return paths.settingsDir + names::defaultWordList;
}

QString classWordListToLoad(const IdePaths& paths, const QString& entry) {
    const QString path = classWordListPath(paths, entry);
    const QFileInfo file(path);
    return file.exists() && !file.isDir() ? path : QString();
}

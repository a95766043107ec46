/*
 * Keeps the Jar+ items in a line file inside a folder; loading from a folder without that file
 * leaves the current items unchanged.
 */
#include "package/jar_plus_list.h"

#include "core/ide_paths.h"
#include "core/line_file.h"

#include <QFileInfo>

namespace {
QString listPath(const QString& folder) {
    return folder.endsWith(u'/') ? folder + names::jarPlusList : folder + u'/' + names::jarPlusList;
}
} // namespace

void JarPlusList::loadFrom(const QString& folder) {
    const QString path = listPath(folder);
    if (QFileInfo(path).isFile())
        items = readLineFile(path);
}

void JarPlusList::saveTo(const QString& folder) const {
    writeLineFile(listPath(folder), items);
}

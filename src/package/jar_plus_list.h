#pragma once

#include <QString>
#include <QStringList>

// The extra files and folders every JAR of a folder gets ("Jar+"), kept in file_dir.ini beside
// the source. The Jar+ window edits it; Build JAR packs it.
struct JarPlusList {
    QStringList items;

    // Replaces the items by the folder's file_dir.ini when there is one.
    void loadFrom(const QString& folder);
    void saveTo(const QString& folder) const;
};

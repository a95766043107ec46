#pragma once

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

// The JDK behind the "java" on the PATH, as a pupil would write it into the settings.
inline QString systemJdk() {
    const QString java = QFileInfo(QStandardPaths::findExecutable("java")).canonicalFilePath();
    return QFileInfo(QFileInfo(java).path()).path();
}

#include "core/javafx_options.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

bool holdsJavaFx(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/javafx.controls.jar")).isFile();
}

bool isPlainInOptions(QChar c) {
    return c.isLetterOrNumber() || QStringLiteral("_-./+,:@%=").contains(c);
}

} // namespace

QString systemJdkFolder() {
    const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
    if (javac.isEmpty())
        return {};
    QDir bin = QFileInfo(QFileInfo(javac).canonicalFilePath()).dir();
    return bin.cdUp() ? bin.absolutePath() : QString();
}

QString javaFxLibFolder(const QString& jdkFolder, const QString& systemLibFolder) {
    const QString jdk = jdkFolder.isEmpty() ? systemJdkFolder() : jdkFolder;
    if (!jdk.isEmpty()) {
        const QDir beside = QFileInfo(QFileInfo(jdk).absoluteFilePath()).dir();
        // The newest SDK by name when there are several (javafx-sdk-17… before javafx-sdk-21…).
        QStringList sdks = beside.entryList({QStringLiteral("javafx-sdk*")},
                                            QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        std::reverse(sdks.begin(), sdks.end());
        for (const QString& sdk : sdks) {
            const QString lib = beside.filePath(sdk) + QStringLiteral("/lib");
            if (holdsJavaFx(lib))
                return lib;
        }
    }
    return holdsJavaFx(systemLibFolder) ? systemLibFolder : QString();
}

QString javaFxOptions(const QString& libFolder) {
    // The options are read by bash in the scripts and split at blanks by the direct commands:
    // a folder with other characters is kept one word by single quotes, which both understand.
    const bool plain = std::all_of(libFolder.begin(), libFolder.end(), isPlainInOptions);
    const QString folder = plain ? libFolder : u'\'' + libFolder + u'\'';
    return QStringLiteral("--module-path ") + folder +
           QStringLiteral(" --add-modules javafx.controls");
}

/*
 * Turns the user's settings into "key=value" lines and back, and reads or writes them in a file of
 * the user's config folder. Reading keeps distinct non-empty recent paths up to kRecentFileCount
 * and the last valid font size, and skips any other line. Writing leaves out paths that hold line
 * breaks. withRecentFile and existingFiles reshape the recent list apart from the file.
 */
#include "core/user_settings.h"

#include "core/command_error.h"
#include "core/line_file.h"

#include <QFileInfo>

namespace {
const QByteArray kRecentKey = "recent=";
const QByteArray kFontSizeKey = "fontSize=";
} // namespace

UserSettings userSettingsFromText(const QByteArray& text) {
    UserSettings settings;
    for (const QByteArray& line : splitLineBytes(text)) {
        if (line.startsWith(kRecentKey)) {
            const QString path = QString::fromUtf8(line.mid(kRecentKey.size()));
            // Lines "recent=a", "recent=a", "recent=b" give [a, b]; recent lines past
            // kRecentFileCount are dropped.
            if (!path.isEmpty() && settings.recentFiles.size() < kRecentFileCount &&
                !settings.recentFiles.contains(path))
                settings.recentFiles << path;
        } else if (line.startsWith(kFontSizeKey)) {
            bool ok = false;
            // Blanks around the number are allowed; a later valid line wins, and "fontSize=big"
            // keeps the earlier value.
            const int size = line.mid(kFontSizeKey.size()).trimmed().toInt(&ok);
            if (ok)
                settings.fontSize = size;
        }
    }
    return settings;
}

QByteArray userSettingsText(const UserSettings& settings) {
    QByteArray text;
    for (const QString& path : settings.recentFiles)
        // A name with a line break would read back as two entries: such a file is not kept.
        if (!path.contains(u'\n') && !path.contains(u'\r'))
            text += kRecentKey + path.toUtf8() + '\n';
    if (settings.fontSize)
        text += kFontSizeKey + QByteArray::number(*settings.fontSize) + '\n';
    return text;
}

QString userSettingsPath() {
    return userConfigFolder() + u'/' + names::userSettingsFile;
}

UserSettings loadUserSettings(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    try {
        return userSettingsFromText(readFileBytes(path));
    } catch (const CommandError&) {
        // A file that cannot be read gives the defaults, as a missing file does.
        return {};
    }
}

void saveUserSettings(const QString& path, const UserSettings& settings) {
    makePrivateFolder(QFileInfo(path).path());
    writeFileSafely(path, userSettingsText(settings), WriteTarget::Private);
}

QStringList withRecentFile(const QStringList& recent, const QString& path) {
    QStringList list{path};
    // With recent [a, b, c] and path b, the result is [b, a, c].
    for (const QString& entry : recent)
        if (entry != path && list.size() < kRecentFileCount)
            list << entry;
    return list;
}

QStringList existingFiles(const QStringList& paths) {
    QStringList result;
    for (const QString& path : paths)
        if (QFileInfo(path).isFile())
            result << path;
    return result;
}

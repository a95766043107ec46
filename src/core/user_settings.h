#pragma once

#include "core/user_folders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the IDE remembers for the user between runs, in a small file of the user's config folder
// (never beside the IDE, whose folder may be read-only and is shared): the recent files, newest
// first, and the editor's font size. jdk.ini stays the IDE's own settings file.
struct UserSettings {
    QStringList recentFiles;
    std::optional<int> fontSize;

    bool operator==(const UserSettings&) const = default;
};

namespace names {
inline const QString userSettingsFile = QStringLiteral("user.ini");
} // namespace names

inline constexpr int kRecentFileCount = 10;

// The file's text: "recent=PATH" lines, newest first, and "fontSize=N". Unknown or broken lines
// are skipped, so an older or damaged file never stops the IDE.
UserSettings userSettingsFromText(const QByteArray& text);
QByteArray userSettingsText(const UserSettings& settings);

// $XDG_CONFIG_HOME/Vesk-mini/user.ini (~/.config when unset).
QString userSettingsPath();
// The settings in the file; none when it is missing or unreadable.
UserSettings loadUserSettings(const QString& path);
// Writes the file, making its folder; both are the user's alone. CommandError when it cannot.
void saveUserSettings(const QString& path, const UserSettings& settings);

// `path` put first, once, the list cut to kRecentFileCount.
QStringList withRecentFile(const QStringList& recent, const QString& path);
// The entries that still name a file.
QStringList existingFiles(const QStringList& paths);

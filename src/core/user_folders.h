#pragma once

#include <QString>
#include <QStringList>

namespace names {
inline const QString userFolder = QStringLiteral("Vesk-mini");
} // namespace names

// The user's own folders, each named after the IDE and, once the IDE has made it, open to the
// user alone (mode 0700), so that pupils who share a computer never see each other's files:
// the settings kept for the user ($XDG_CONFIG_HOME/Vesk-mini, ~/.config when unset), the
// recovery copies ($XDG_DATA_HOME/Vesk-mini, ~/.local/share) and the temporary files of the IDE
// and its checker ($XDG_CACHE_HOME/Vesk-mini, ~/.cache). None ends in "/".
QString userConfigFolder();
QString userDataFolder();
QString userCacheFolder();

// The administrator's folders with defaults for every user, most important first: Vesk-mini in
// each folder of $XDG_CONFIG_DIRS (/etc/xdg when unset; relative entries do not count). Each
// ends in "/".
QStringList systemConfigFolders();

// Makes a folder with its missing parents and leaves it open to its owner alone; CommandError
// when it cannot be made.
void makePrivateFolder(const QString& folder);

// The user's private folder for temporary files (made when missing), or the system's temporary
// folder when the user's cannot be made (a read-only home).
QString privateTemporaryFolder();

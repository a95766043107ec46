/*
 * Writes the Vesk-mini.desktop shortcut into the application folder taken from the shared state,
 * unless a file of that name is already there.
 */
#include "package/shortcut_commands.h"

#include "app/command_error.h"
#include "app/line_file.h"
#include "app/t_form1.h"
#include "package/desktop_entry.h"

#include <QDir>
#include <QFileInfo>

void MenuItem74Click(App& app) {
    app.Form1->setOutput(QString());
    const QString appDir = app.st.AppDir;
    const QFileInfo existing(appDir + QStringLiteral("Vesk-mini.desktop"));
    // Written once: a moved IDE folder needs the file deleted first.
    if (existing.exists() && !existing.isDir())
        return;
    // The process working folder is switched to appDir and stays switched; the file below is then
    // written by its relative name.
    if (!QDir::setCurrent(appDir))
        throw CommandError(QStringLiteral("Unable to change directory to \"%1\"").arg(appDir));
    writeLineFile(QStringLiteral("Vesk-mini.desktop"), desktopEntry(appDir));
}

/*
 * Menu commands that act through App. Two show or hide a main-window panel to match the checked
 * state of their menu item. One opens a PDF beside the executable in a browser, two show dialogs
 * modally, and one does nothing.
 */
#include "app/app_commands.h"

#include "app/command_error.h"
#include "app/t_form1.h"
#include "app/t_form5.h"
#include "app/t_form6.h"
#include "build/io_panel_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

void MenuItem43Click(App& app) {
    app.Form1->Panel2->setVisible(app.Form1->MenuItem43->isChecked());
}

void MenuItem44Click(App& app) {
    app.Form1->Panel4->setVisible(app.Form1->MenuItem44->isChecked());
    // After the panel changes, runs the same handler as SpeedButton12.
    SpeedButton12Click(app);
}

void MenuItem98Click(App& app) {
    const QString document = QStringLiteral("Java-CheatSheet_Edureka1.pdf");
    const QString folder = QFileInfo(app.st.ExePath).path();
    // With no document beside the executable the command returns quietly, without changing
    // directory.
    if (!QFileInfo::exists(folder + u'/' + document))
        return;
    // The document is passed by its bare name, so the working directory must be its folder; if it
    // cannot be changed, CommandError is raised.
    if (!QDir::setCurrent(folder))
        throw CommandError(QStringLiteral("Unable to change directory to \"%1\"").arg(folder));
    ProcessRunner& runner = app.Form1->ProcessUTF8_4;
    runner.CommandLine.clear();
    runner.Parameters.clear();
    runner.Executable = QStringLiteral("chromium-browser");
    runner.Parameters << document;
    app.Form1->setOutput(document);
    runner.start();
}

void MenuItem26Click(App& app) {
    app.dialogs->showModal(app.Form5);
}

void MenuItem27Click(App& app) {
    app.dialogs->showModal(app.Form6);
}

void MenuItem4Click(App&) {}

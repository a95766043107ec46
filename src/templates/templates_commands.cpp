/*
 * Opens the project templates window modally through the app's dialogs.
 */
#include "templates/templates_commands.h"

#include "templates/t_form7.h"

void MenuItem63Click(App& app) {
    app.dialogs->showModal(app.Form7);
}

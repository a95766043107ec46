/*
 * Opens the settings form modally through the app's dialogs.
 */
#include "settings/settings_commands.h"

#include "settings/t_form3.h"

void SpeedButton8Click(App& app) {
    app.dialogs->showModal(app.Form3);
}

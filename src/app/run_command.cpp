/*
 * Wraps each command so that its unhandled errors become a message box.
 */
#include "run_command.h"

#include "command_error.h"

#include <QString>
#include <utility>

void runCommand(App& app, QWidget* parent, const std::function<void()>& command) {
    try {
        if (app.makePendingWindows)
            std::exchange(app.makePendingWindows, nullptr)();
        command();
    } catch (const CommandError& error) {
        app.dialogs->message(parent, error.text());
    } catch (const std::exception& error) {
        app.dialogs->message(parent, QString::fromLocal8Bit(error.what()));
    }
}

void runCommand(App& app, QWidget* parent, Command command) {
    runCommand(app, parent, [&app, command] { command(app); });
}

#pragma once

#include "app.h"

#include <functional>

class QWidget;

// The standard error report: runs a command and shows any error it did not handle in a message
// box; the IDE then goes on with whatever the command had changed.
void runCommand(App& app, QWidget* parent, const std::function<void()>& command);
void runCommand(App& app, QWidget* parent, Command command);

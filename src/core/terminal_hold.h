#pragma once

#include "core/process_runner.h"

#include <QString>

// A tool run in a terminal that stays open after a failure until Enter, so that its messages
// can be read; after a success the terminal closes as the tool ends. The tool's exit status goes
// to `statusFile` when one is named.
ProcessDescription heldOnFailure(const ProcessDescription& tool, const QString& failureText,
                                 const QString& statusFile = QString());

// The exit status a held run wrote, or -1 when there is none.
int heldExitStatus(const QString& statusFile);

// A file of its own for one run (its status, its error output), made empty in `folder` with a
// name that starts with `stem`: runs that overlap (a terminal left open while the pupil starts
// the next) never read each other's. CommandError when the folder cannot be written.
QString newRunFile(const QString& folder, const QString& stem);

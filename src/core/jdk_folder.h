#pragma once

#include "core/settings.h"

#include <QString>

// Whether a folder is a JDK the IDE can use, and the JDK tools as its commands need them.

// Empty when `folder` holds the compiler bin/javac; otherwise what is missing, in Russian, with
// the folder inside it that is a JDK when there is one (the teacher chose the folder above it).
QString jdkFolderProblem(const QString& folder);

// The tool of the settings' JDK (see toolPath) when it is a program there; otherwise a
// CommandError that names the missing tool, the compiler as such, and where the JDK is chosen.
QString requireJdkTool(const Settings& settings, const QString& tool);

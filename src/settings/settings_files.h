#pragma once

#include "app/shared_state.h"

#include <QStringList>

// jdk.ini beside the executable.
QString jdkIniPath(const SharedState& st);

// The six lines of jdk.ini: the JDK folder as shown, then the terminal, the java options, the two
// version switches and the javac options of the shared state.
QStringList jdkIniLines(const QString& jdkFolder, const SharedState& st);

// Replaces jdk.ini; the old file stays whole when writing fails (CommandError).
void saveJdkIni(const SharedState& st, const QStringList& lines);

// Lines of an option list file beside the executable (java_par.ini, javac_par.ini); the
// fallback when there is no such file. CommandError when it cannot be read.
QStringList optionList(const SharedState& st, const QString& fileName, const QStringList& fallback);

#pragma once

#include "core/settings.h"
#include "core/source_naming.h"

#include <QString>
#include <QStringList>

// The lines of the three scripts the compile and run commands write next to the source, and the
// text that starts one of them in a terminal.

// A name as one bash word: bare when it holds only characters bash treats as plain, otherwise in
// single quotes, so a file or folder name can never run as shell code or split the line.
QString shellWord(const QString& name);

// A JDK tool in a script line: bare (found through PATH) when no JDK folder is set.
QString scriptTool(const Settings& settings, const QString& tool);

// "0_compile_run.sh": compiles the source (into the folder's package tree when it declares a
// package), then runs the class.
QStringList compileRunScript(const Settings& settings, const SourceContext& source);

// "0_file_run.sh": runs the class compiled earlier.
QStringList fileRunScript(const Settings& settings, const SourceContext& source);

// "0_jdeps.sh": lists the modules a compiled class needs.
QStringList jdepsScript(const Settings& settings, const SourceContext& source);

// The terminal's one-word command: the folder in double quotes, then "/" and the script.
QString terminalCommandText(const QString& folder, const QString& scriptName);

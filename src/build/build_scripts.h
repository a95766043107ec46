#pragma once

#include "app/shared_state.h"

#include <QString>
#include <QStringList>

// The lines of the three scripts the toolbar's compile and run buttons write next to the source,
// and the text that starts one of them in a terminal.

// A name as one bash word: bare when it holds only characters bash treats as plain, otherwise in
// single quotes, so a file or folder name can never run as shell code or split the line.
QString shellWord(const QString& name);

// A JDK tool in a script line: bare (found through PATH) when JdkPath is empty.
QString scriptTool(const SharedState& st, const QString& tool);

// "0_compile_run.sh": compiles SourceFileName with ClassOutOption, then runs the class.
QStringList compileRunScript(const SharedState& st, const QString& qualifiedClassName);

// "0_file_run.sh": runs the class compiled earlier.
QStringList fileRunScript(const SharedState& st, const QString& qualifiedClassName);

// "0_jdeps.sh": lists the modules a compiled class needs.
QStringList jdepsScript(const SharedState& st, const QString& classFilePath);

// The terminal's one-word command: the folder in double quotes, then "/" and the script.
QString terminalCommandText(const QString& folder, const QString& scriptName);

#pragma once

#include "core/ide_paths.h"
#include "core/process_runner.h"

#include <functional>

class Workbench;

// The programs that may show the cheat sheet, in the order they are tried: the desktop's own
// choice first, then browsers.
QStringList cheatSheetViewers();

// What opens the cheat sheet: a teacher's own document beside the executable, else the IDE's;
// shown by the first viewer that `onPath` finds. CommandError when there is no document or no
// viewer.
ProcessDescription cheatSheetCommand(const IdePaths& paths,
                                     const std::function<bool(const QString&)>& onPath);

// "Шпаргалка по базовой Java-технологии".
void openCheatSheet(Workbench& workbench);

#pragma once

class Workbench;

// Writes the desktop shortcut "Vesk-mini.desktop" into the IDE's folder, once.
void writeDesktopShortcut(Workbench& workbench);

#include "build/io_panel_commands.h"

// Not built yet: these commands do nothing so far.
void SpeedButton9Click(App&) {}
void SpeedButton10Click(App&) {}
void SpeedButton11Click(App&) {}
void SpeedButton12Click(App&) {}

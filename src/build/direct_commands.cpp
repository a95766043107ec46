#include "build/direct_commands.h"

// Not built yet: these commands do nothing so far.
void SpeedButton2Click(App&) {}
void SpeedButton1Click(App&) {}
void SpeedButton13Click(App&) {}
void SpeedButton5Click(App&) {}
void MenuItem50Click(App&) {}

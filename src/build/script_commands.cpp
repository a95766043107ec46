#include "build/script_commands.h"

// Not built yet: these commands do nothing so far.
void BitBtn2Click(App&) {}
void SpeedButton15Click(App&) {}
void MenuItem100Click(App&) {}

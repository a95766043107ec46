#include "package/shortcut_commands.h"

// Not built yet: these commands do nothing so far.
void MenuItem74Click(App&) {}

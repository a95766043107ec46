#include "package/jar_commands.h"

// Not built yet: these commands do nothing so far.
void SpeedButton3Click(App&) {}
void SpeedButton19Click(App&) {}
void SpeedButton18Click(App&) {}
void BitBtn1Click(App&) {}

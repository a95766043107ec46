#include "package/deploy_commands.h"

// Not built yet: these commands do nothing so far.
void MenuItem77Click(App&) {}
void MenuItem101Click(App&) {}
void MenuItem78Click(App&) {}
void MenuItem102Click(App&) {}

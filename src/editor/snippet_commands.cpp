#include "editor/snippet_commands.h"

// Not built yet: these commands do nothing so far.
void MenuItem99Click(App&) {}
void MenuItem80Click(App&) {}
void MenuItem95Click(App&) {}
void MenuItem82Click(App&) {}
void MenuItem79Click(App&) {}
void MenuItem81Click(App&) {}
void MenuItem83Click(App&) {}
void MenuItem85Click(App&) {}
void MenuItem86Click(App&) {}
void MenuItem87Click(App&) {}
void MenuItem88Click(App&) {}
void MenuItem89Click(App&) {}
void MenuItem90Click(App&) {}
void MenuItem91Click(App&) {}
void MenuItem92Click(App&) {}
void MenuItem93Click(App&) {}
void MenuItem94Click(App&) {}
void MenuItem96Click(App&) {}
void MenuItem97Click(App&) {}
void MenuItem84Click(App&) {}
void MenuItem10Click(App&) {}
void MenuItem11Click(App&) {}
void MenuItem45Click(App&) {}
void MenuItem46Click(App&) {}
void MenuItem47Click(App&) {}
void MenuItem29Click(App&) {}

#include "editor/word_list_commands.h"

// Not built yet: these commands do nothing so far.
void ComboBox1Select(App&) {}
void MenuItem41Click(App&) {}

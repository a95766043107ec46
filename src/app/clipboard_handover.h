#pragma once

// Puts the clipboard's text back under the IDE's ownership so that, as the IDE ends, the
// desktop's clipboard manager takes a copy that outlives it.
void handClipboardToManager();

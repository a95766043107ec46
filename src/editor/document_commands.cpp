#include "editor/document_commands.h"

// Not built yet: these commands do nothing so far.
void SpeedButton4Click(App&) {}
void SpeedButton7Click(App&) {}
void BitBtn5Click(App&) {}
void SpeedButton17Click(App&) {}
void MenuItem9Click(App&) {}
void MenuItem1Click(App&) {}
void MenuItem2Click(App&) {}
void MenuItem3Click(App&) {}
void MenuItem61Click(App&) {}
void MenuItem62Click(App&) {}
void MenuItem51Click(App&) {}
void MenuItem52Click(App&) {}
void Button2Click(App&) {}
void Button3Click(App&) {}
void Convertcp1251toutf8(App&) {}
void MenuItem19Click(App&) {}
void MenuItem30Click(App&) {}
void MenuItem75Click(App&) {}

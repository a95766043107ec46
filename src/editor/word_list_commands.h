#pragma once

#include "app/app.h"

// The class box switches the completion list; the keyword window.
void ComboBox1Select(App& app);
void MenuItem41Click(App& app);

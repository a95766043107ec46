#pragma once

#include "app/app.h"

void MenuItem63Click(App& app); // project templates window

#pragma once

#include "app/app.h"

void MenuItem74Click(App& app); // desktop shortcut "Vesk-mini.desktop"

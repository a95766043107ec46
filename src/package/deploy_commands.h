#pragma once

#include "app/app.h"

void MenuItem77Click(App& app);  // init.ini
void MenuItem101Click(App& app); // init.ini for JavaFX
void MenuItem78Click(App& app);  // copy "Запуск"
void MenuItem102Click(App& app); // copy "Запускfx"

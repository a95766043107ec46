#pragma once

#include "app/app.h"

void SpeedButton9Click(App& app);  // compile
void SpeedButton10Click(App& app); // run class, then reload
void SpeedButton11Click(App& app); // save input.txt
void SpeedButton12Click(App& app); // reload input.txt and output.txt

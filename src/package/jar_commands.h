#pragma once

#include "app/app.h"

void SpeedButton3Click(App& app);  // Build JAR
void SpeedButton19Click(App& app); // Create manifest
void SpeedButton18Click(App& app); // Jar+ window
void BitBtn1Click(App& app);       // Jar+ window

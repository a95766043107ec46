#pragma once

#include "app/app.h"

void SpeedButton2Click(App& app);  // Compile (waits)
void SpeedButton1Click(App& app);  // Run class
void SpeedButton13Click(App& app); // Run applet
void SpeedButton5Click(App& app);  // Run JAR
void MenuItem50Click(App& app);    // JSHELL

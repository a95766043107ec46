#pragma once

#include "app/app.h"

void BitBtn2Click(App& app);       // compile and run with "0_compile_run.sh"
void SpeedButton15Click(App& app); // run with "0_file_run.sh"
void MenuItem100Click(App& app);   // "0_jdeps.sh"

#pragma once

#include "app/app.h"

void SpeedButton8Click(App& app); // settings window

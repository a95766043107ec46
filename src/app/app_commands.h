#pragma once

#include "app/app.h"

void MenuItem43Click(App& app); // "Окно вывода"
void MenuItem44Click(App& app); // "Input Output"
void MenuItem98Click(App& app); // cheat sheet
void MenuItem26Click(App& app); // About
void MenuItem27Click(App& app); // Author
void MenuItem4Click(App& app);  // "Файл" opened: nothing

#pragma once

#include "app/app.h"

// The "Вставить" snippets, the new-file templates and keep-console-open.
void MenuItem99Click(App& app);
void MenuItem80Click(App& app);
void MenuItem95Click(App& app);
void MenuItem82Click(App& app);
void MenuItem79Click(App& app);
void MenuItem81Click(App& app);
void MenuItem83Click(App& app);
void MenuItem85Click(App& app);
void MenuItem86Click(App& app);
void MenuItem87Click(App& app);
void MenuItem88Click(App& app);
void MenuItem89Click(App& app);
void MenuItem90Click(App& app);
void MenuItem91Click(App& app);
void MenuItem92Click(App& app);
void MenuItem93Click(App& app);
void MenuItem94Click(App& app);
void MenuItem96Click(App& app);
void MenuItem97Click(App& app);
void MenuItem84Click(App& app); // template: sum of two integers
void MenuItem10Click(App& app); // console application
void MenuItem11Click(App& app); // window application
void MenuItem45Click(App& app); // FX application
void MenuItem46Click(App& app); // input/output application
void MenuItem47Click(App& app); // applet
void MenuItem29Click(App& app); // keep the console open: calls Stop
void Stop(App& app);

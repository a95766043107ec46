#pragma once

class Workbench;

// The launcher settings file "init.ini" and the launchers copied beside the pupil's program.
void writeLauncherIni(Workbench& workbench);
void writeFxLauncherIni(Workbench& workbench);
void deployLauncher(Workbench& workbench);   // "Запуск0" as "Запуск"
void deployFxLauncher(Workbench& workbench); // "Запускfx0" as "Запускfx"

#pragma once

// Where the staged IDE folder and the sources lie (set by CMake).
#define VESK_IDE_DIR VESK_STAGE_DIR

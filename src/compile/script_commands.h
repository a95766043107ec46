#pragma once

class Workbench;

// The commands that write a script beside the source and run it in a terminal.
void compileAndRunWithScript(Workbench& workbench); // "0_compile_run.sh"
void runWithScript(Workbench& workbench);           // "0_file_run.sh"
void listModulesWithJdeps(Workbench& workbench);    // "0_jdeps.sh"

#pragma once

#include <QString>

#include <functional>

class Workbench;
struct ProcessDescription;

// Starts a pupil's program in the background as `name` (a class or a JAR); when the program
// the IDE started before still runs, the output line says so below the command. With
// `whenFinished` the IDE waits for it, which then learns its exit code.
void startProgram(Workbench& workbench, ProcessDescription description, const QString& name,
                  std::function<void(int exitCode)> whenFinished = {});

// "Прервать программу": ends the last program a compile-and-run, run or input/output-panel run
// started, its terminal included, and says so in the output line.
void stopProgram(Workbench& workbench);

// The output line's texts.
QString programStoppedText(const QString& name);
QString programWindowClosedText(const QString& name);
QString noProgramText();
QString previousProgramRunsText(const QString& name);

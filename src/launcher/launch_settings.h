#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The first three lines of "init.ini": what the launcher needs to start a program.
struct LaunchSettings {
    std::string jdkFolder;  // empty: the "java" found on the PATH
    std::string mainClass;  // passed even when empty
    std::string javaOption; // empty: no option
};

// How line 3 reaches java: the console launcher passes it as one argument; the JavaFX launcher
// splits it at blanks so that several options (module path, modules) can be given.
enum class OptionMode { Whole, SplitAtBlanks };

// Reads up to three lines; "\n", "\r\n" and "\r" end a line. Lines the stream does not hold
// (or that a read error cuts off) stay as they are: empty unless already read. Reading stops
// after a NUL byte, which launchProblem then reports.
LaunchSettings readLaunchSettings(std::FILE* file);
// The same over bytes in memory.
LaunchSettings parseLaunchSettings(std::string_view bytes);

// Why the settings cannot reach java byte for byte, or empty when they can: an argument ends at
// a NUL byte, so a line holding one would silently start another program or class than written.
std::string launchProblem(const LaunchSettings& settings);

// "java", or the JDK folder's bin/java with exactly one "/" before "bin".
std::string javaExecutable(const std::string& jdkFolder);

// The folder part of an absolute executable path, up to and including its last "/".
std::string folderWithSlash(const std::string& executablePath);

// The whole command: the java executable, then its arguments in order.
std::vector<std::string> javaCommand(const std::string& launcherFolder,
                                     const LaunchSettings& settings, OptionMode mode);

// Starts a deployed Java program: java -classpath <own folder>/ [option] <main class>, with the
// settings from "init.ini" in the current folder, by becoming it (so it ends as Java ends).
#include "launch_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef LAUNCHER_NAME
#define LAUNCHER_NAME "Запуск"
#endif
#ifndef LAUNCHER_OPTION_MODE
#define LAUNCHER_OPTION_MODE OptionMode::Whole
#endif

static std::string ownExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

static LaunchSettings readInitIni() {
    std::FILE* file = std::fopen("init.ini", "rb");
    const LaunchSettings settings = readLaunchSettings(file);
    if (file != nullptr)
        std::fclose(file);
    return settings;
}

int main() {
    const std::string exe = ownExecutablePath();
    if (exe.empty()) {
        std::fprintf(stderr, LAUNCHER_NAME ": cannot find its own folder: %s\n",
                     std::strerror(errno));
        return 1;
    }
    const LaunchSettings settings = readInitIni();
    if (const std::string problem = launchProblem(settings); !problem.empty()) {
        std::fprintf(stderr, LAUNCHER_NAME ": %s\n", problem.c_str());
        return 1;
    }
    const std::vector<std::string> command =
        javaCommand(folderWithSlash(exe), settings, LAUNCHER_OPTION_MODE);

    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // Java takes the launcher's place: same process, so no second start, and the caller sees
    // Java's own end (its status, or the signal that killed it). The terminal's Ctrl+C and the
    // dispositions the launcher was given reach Java as they would a program started directly.
    execvp(argv[0], argv.data());
    const int error = errno;
    std::fprintf(stderr, LAUNCHER_NAME ": cannot start \"%s\": %s\n", argv[0],
                 std::strerror(error));
    return error == ENOENT ? 127 : 126;
}

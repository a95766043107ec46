// Starts a deployed Java program: java -classpath <own folder>/ [option] <main class>, with the
// settings from "init.ini" in the current folder, and ends with the program's own status.
#include "launch_settings.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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

    // Like system(): Ctrl+C and Ctrl+\ in the terminal reach Java, which decides how to end;
    // the launcher waits to report that. Java gets the dispositions the launcher was given.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt {
    }, oldQuit{};
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (oldInt.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGINT);
    if (oldQuit.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, LAUNCHER_NAME ": cannot start \"%s\": %s\n", argv[0],
                     std::strerror(error));
        return error == ENOENT ? 127 : 126;
    }

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, LAUNCHER_NAME ": lost \"%s\": %s\n", argv[0],
                         std::strerror(errno));
            return 1;
        }
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

#include "launch_settings.h"

LaunchSettings readLaunchSettings(std::FILE* file) {
    LaunchSettings settings;
    std::string* lines[] = {&settings.jdkFolder, &settings.mainClass, &settings.javaOption};
    if (file == nullptr)
        return settings;
    int c = std::getc(file);
    for (std::string* line : lines) {
        if (c == EOF)
            break;
        while (c != EOF && c != '\n' && c != '\r') {
            line->push_back(static_cast<char>(c));
            c = std::getc(file);
        }
        if (c == '\r') {
            c = std::getc(file);
            if (c == '\n')
                c = std::getc(file);
        } else if (c == '\n') {
            c = std::getc(file);
        }
    }
    return settings;
}

std::string javaExecutable(const std::string& jdkFolder) {
    if (jdkFolder.empty())
        return "java";
    if (jdkFolder.back() == '/')
        return jdkFolder + "bin/java";
    return jdkFolder + "/bin/java";
}

std::string folderWithSlash(const std::string& executablePath) {
    const std::string::size_type slash = executablePath.rfind('/');
    if (slash == std::string::npos)
        return {};
    return executablePath.substr(0, slash + 1);
}

static void appendWords(std::vector<std::string>& out, const std::string& text) {
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        out.push_back(word);
}

std::vector<std::string> javaCommand(const std::string& launcherFolder,
                                     const LaunchSettings& settings, OptionMode mode) {
    std::vector<std::string> command{javaExecutable(settings.jdkFolder), "-classpath",
                                     launcherFolder + "/"};
    if (!settings.javaOption.empty()) {
        if (mode == OptionMode::Whole)
            command.push_back(settings.javaOption);
        else
            appendWords(command, settings.javaOption);
    }
    command.push_back(settings.mainClass);
    return command;
}

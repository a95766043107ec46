/*
 * Turns the first three lines of init.ini into the java command the launchers execute. One byte
 * reader, fed by a FILE or by bytes in memory, fills the JDK folder, main class and option lines
 * in turn. launchProblem has to be checked before javaCommand, because a line holding a NUL cannot
 * pass as an argument. javaExecutable and folderWithSlash derive the program and the class path
 * folder.
 */
#include "launch_settings.h"

namespace {

// The three lines from a byte source; `next` gives the next byte or EOF.
template <typename NextByte> LaunchSettings readLines(NextByte next) {
    LaunchSettings settings;
    std::string* lines[] = {&settings.jdkFolder, &settings.mainClass, &settings.javaOption};
    // c always holds the next byte not yet stored, read one ahead so that a "\r" can look at what
    // follows it.
    int c = next();
    for (std::string* line : lines) {
        if (c == EOF)
            break;
        while (c != EOF && c != '\n' && c != '\r') {
            line->push_back(static_cast<char>(c));
            // A NUL already makes the settings unusable; reading on could last forever (a link
            // to /dev/zero).
            if (c == '\0')
                return settings;
            c = next();
        }
        // "a\rb" and "a\r\nb" both give the lines "a" and "b": a "\n" right after a "\r" is
        // swallowed rather than read as an empty line.
        if (c == '\r') {
            c = next();
            if (c == '\n')
                c = next();
        } else if (c == '\n') {
            c = next();
        }
    }
    return settings;
}

} // namespace

LaunchSettings readLaunchSettings(std::FILE* file) {
    if (file == nullptr)
        return {};
    return readLines([file] { return std::getc(file); });
}

LaunchSettings parseLaunchSettings(std::string_view bytes) {
    std::string_view::size_type at = 0;
    // The cast keeps byte 0xFF at 255 instead of a negative value that could equal EOF and stop
    // reading early.
    return readLines(
        [&] { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : EOF; });
}

std::string launchProblem(const LaunchSettings& settings) {
    const std::string* lines[] = {&settings.jdkFolder, &settings.mainClass, &settings.javaOption};
    for (int i = 0; i < 3; ++i)
        if (lines[i]->find('\0') != std::string::npos)
            return "line " + std::to_string(i + 1) + " of \"init.ini\" holds a NUL byte, which " +
                   "no program argument can carry";
    return {};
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
        // Runs of blanks count as one gap: "-a  -b" gives "-a" and "-b", never an empty word.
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
    // Options must come before the class, because java hands whatever follows the class name to
    // the program.
    command.push_back(settings.mainClass);
    return command;
}

/*
 * Fuzzes the launcher settings parser. The check verifies that the three values are the file's
 * first lines in order, and that launchProblem reports exactly the values holding a NUL. It also
 * checks the java command that javaCommand builds from the values, both whole and split at blanks.
 */
#include "parse_invariants.h"

#include "launch_settings.h"

#include <string>
#include <string_view>

namespace {

bool hasLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool hasNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

} // namespace

void checkLauncherSettings(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LaunchSettings s = parseLaunchSettings(bytes);
    VESK_EXPECT(!hasLineEnd(s.jdkFolder) && !hasLineEnd(s.mainClass) && !hasLineEnd(s.javaOption));
    // The three values are the file's first lines in order, each followed by one line end.
    size_t at = 0;
    // The variable at tracks the byte offset. For example, with "a\r\nb\n", "a" ends at 1 and
    // "\r\n" moves at to 3; "b" moves it to 4 and "\n" to 5. The third value then starts at or
    // past the end and must be empty.
    for (const std::string* value : {&s.jdkFolder, &s.mainClass, &s.javaOption}) {
        if (at >= size) {
            VESK_EXPECT(value->empty());
            continue;
        }
        VESK_EXPECT(bytes.substr(at, value->size()) == *value);
        at += value->size();
        if (value->find('\0') != std::string::npos) {
            // Reading stopped at the first NUL, which ends the value.
            VESK_EXPECT(value->find('\0') == value->size() - 1);
            // Setting at to size forces the values after a NUL to be empty.
            at = size;
        } else if (at < size) {
            VESK_EXPECT(bytes[at] == '\r' || bytes[at] == '\n');
            at += bytes.substr(at, 2) == "\r\n" ? 2 : 1;
        }
    }

    const std::string problem = launchProblem(s);
    VESK_EXPECT(problem.empty() ==
                !(hasNul(s.jdkFolder) || hasNul(s.mainClass) || hasNul(s.javaOption)));

    const std::string folder = "/home/pupil/мой java/";
    const std::vector<std::string> whole = javaCommand(folder, s, OptionMode::Whole);
    // The arguments are the executable, "-classpath", the folder and the main class, with the
    // option inserted as a fifth argument only when it is not empty.
    VESK_EXPECT(whole.size() == (s.javaOption.empty() ? 4u : 5u));
    VESK_EXPECT(whole[0] == javaExecutable(s.jdkFolder));
    if (s.jdkFolder.empty())
        VESK_EXPECT(whole[0] == "java");
    else
        VESK_EXPECT(whole[0] == s.jdkFolder + (s.jdkFolder.ends_with('/') ? "" : "/") + "bin/java");
    VESK_EXPECT(whole[1] == "-classpath" && whole[2] == folder + "/");
    VESK_EXPECT(whole.back() == s.mainClass);

    const std::vector<std::string> split = javaCommand(folder, s, OptionMode::SplitAtBlanks);
    VESK_EXPECT(split.back() == s.mainClass && split.size() >= 4);
    std::string rejoined;
    // The options are the elements between the folder (index 2) and the main class. For example, "
    // -ea  -Xmx1g" splits into "-ea" and "-Xmx1g", which rejoin as "-ea-Xmx1g".
    for (size_t i = 3; i + 1 < split.size(); ++i) {
        VESK_EXPECT(!split[i].empty());
        VESK_EXPECT(split[i].find_first_of(" \t") == std::string::npos);
        rejoined += split[i];
    }
    std::string optionWithoutBlanks;
    for (const char c : s.javaOption)
        if (c != ' ' && c != '\t')
            optionWithoutBlanks += c;
    VESK_EXPECT(rejoined == optionWithoutBlanks);
}

#pragma once

// Properties the parsers of settings and data files must keep for any bytes at all. The fuzz
// targets and the seeded random test feed them the same way; a broken property calls
// invariantFailed, which each of them defines (abort for the fuzzer, a test failure otherwise).

#include <cstddef>
#include <cstdint>

[[noreturn]] void invariantFailed(const char* condition, const char* file, int line);

#define VESK_EXPECT(condition)                                                                     \
    do {                                                                                           \
        if (!(condition))                                                                          \
            invariantFailed(#condition, __FILE__, __LINE__);                                       \
    } while (false)

// One check per parser; each takes the raw bytes of a would-be file.
void checkLineSplitting(const uint8_t* data, size_t size);
void checkCommandLine(const uint8_t* data, size_t size);
void checkJdkIni(const uint8_t* data, size_t size);
void checkSourceNaming(const uint8_t* data, size_t size);
void checkCp1251(const uint8_t* data, size_t size);
void checkWordLists(const uint8_t* data, size_t size);

// Qt-free, like the launcher itself.
void checkLauncherSettings(const uint8_t* data, size_t size);

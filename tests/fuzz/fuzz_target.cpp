// One libFuzzer target: VESK_FUZZ_CHECK names the check of parse_invariants.h it runs.
#include "parse_invariants.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] void invariantFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VESK_FUZZ_CHECK(data, size);
    return 0;
}

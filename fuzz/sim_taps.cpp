// The simulator's --taps list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TapList.h"

// An accepted list must hold an even number of values, so three would trap; a refused one must
// leave a message in error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int> taps;
    std::string error;
    if (sim::ParseTaps(text, &taps, &error)) {
        if (taps.size() % 2 != 0) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}

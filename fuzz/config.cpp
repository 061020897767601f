// The configuration reader (Assets/config.json).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/GameConfig.h"

// Takes arbitrary bytes, valid JSON or not; refusing them is fine, but a refusal that leaves error
// empty traps, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::GameConfig config;
    std::string error;
    if (!content::GameConfig::FromJson(text, "fuzz.json", &config, &error) && error.empty()) {
        __builtin_trap();
    }
    return 0;
}

// The local services' file reader (Assets/services.json).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ServicesSetup.h"

// The reader may accept or refuse whatever the bytes hold, but a refusal must say why: returning
// false with an empty error traps and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::ServicesSetup::Options options;
    std::string error;
    if (!content::ServicesSetup::Options::FromJson(text, "fuzz.json", &options, &error) &&
        error.empty()) {
        __builtin_trap();
    }
    return 0;
}

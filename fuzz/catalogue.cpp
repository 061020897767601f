// The level catalogue reader the game runs at start-up.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> warnings;
    const auto config = game::LevelCatalogue::FromJson(text, "fuzz.json", &error, &warnings);
    if (!config) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // What the reader lets through is playable, offsets finite and in range.
    for (const game::LevelData& level : config->levelDataList) {
        if (!game::LevelLimits::Fault(level).empty()) __builtin_trap();
    }
    // What was read writes back and reads again the same, with the same warnings.
    std::vector<std::string> again;
    const auto back = game::LevelCatalogue::FromJson(game::LevelCatalogue::ToJson(*config),
                                                     "fuzz.json", &error, &again);
    if (!back || !(*back == *config) || again != warnings) __builtin_trap();
    return 0;
}

// The level catalogue reader the game runs at start-up.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = game::LevelCatalogue::FromJson(text, "fuzz.json", &error);
    if (!config) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const game::LevelData& level : config->levelDataList) {
        if (!game::LevelLimits::LimitFault(level).empty()) __builtin_trap();
    }
    // What was read writes back and reads again the same.
    const auto again =
        game::LevelCatalogue::FromJson(game::LevelCatalogue::ToJson(*config), "fuzz.json", &error);
    if (!again || !(*again == *config)) __builtin_trap();
    return 0;
}

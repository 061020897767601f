// The level file reader, as the game's C key, the simulator and the level tools use it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/configs/LevelLimits.h"
#include "game/managers/LevelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LevelData level;
    std::string error;
    if (game::LevelParser::ReadLevelJson(text, "fuzz.json", &level, &error)) {
        // What the reader lets through must hold to the limits every board is built with.
        if (!game::LevelLimits::Fault(level).empty()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    // The permissive mapping behind it reads anything that parses.
    game::LevelParser::ParseLevelJson(text, "fuzz.json", &level, &error);
    return 0;
}

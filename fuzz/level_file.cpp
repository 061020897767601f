// The level file reader, as the game's C key, the simulator and the level tools use it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelFile.h"
#include "game/configs/LevelLimits.h"
#include "game/managers/LevelParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LevelData level;
    std::string error;
    std::vector<std::string> warnings;
    if (game::LevelFile::Read(text, "fuzz.json", &level, &error, &warnings)) {
        // What the reader lets through is playable, and each entry it ignores is named once.
        std::vector<std::string> ignored;
        if (!game::LevelLimits::Fault(level, &ignored).empty()) __builtin_trap();
        if (ignored.size() != warnings.size()) __builtin_trap();
        // It writes back as a file that reads the same.
        game::LevelData again;
        std::vector<std::string> warnedAgain;
        if (!game::LevelFile::Read(game::LevelFile::Write(level), "fuzz.json", &again, &error,
                                   &warnedAgain) ||
            !(again == level) || warnedAgain != warnings) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    // The permissive mapping behind it reads anything that parses.
    game::LevelParser::ParseLevelJson(text, "fuzz.json", &level, &error);
    return 0;
}

#pragma once

#include <string>

#include "game/configs/LevelData.h"

namespace levels {

/// A level record in the level file format the game reads: "size", "solution" → "steps",
/// "tiles", "saws", "rotators" (with their "direction") and "moves", one piece per line.
std::string LevelFileJson(const game::LevelData& level);

}  // namespace levels

#pragma once

#include <string>

#include "game/configs/LevelData.h"

namespace levels {

/// The level drawn as an SVG picture in the game's look: the navy-to-indigo background, the
/// grid, tiles as rounded squares in their direction's colour with a white arrow, steel saws,
/// rotator hubs with their arms, and a title line naming `title`, the size and the moves.
std::string LevelPictureSvg(const game::LevelData& level, const std::string& title);

}  // namespace levels

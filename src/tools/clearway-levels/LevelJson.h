#pragma once

#include <string>

#include "game/configs/LevelData.h"
#include "game/configs/LevelFile.h"

namespace levels {

/// A level record in the level file format the game reads; the writer lives beside the reader
/// in game::LevelFile.
inline std::string LevelFileJson(const game::LevelData& level) {
    return game::LevelFile::Write(level);
}

}  // namespace levels

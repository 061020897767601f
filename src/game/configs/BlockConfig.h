#pragma once

#include <vector>

#include "game/configs/BlockSet.h"

namespace game {

/// One tile skin: at least four sets, set d holding the picture of direction d at position d.
struct BlockConfig {
    std::vector<BlockSet> blockSetList;

    friend bool operator==(const BlockConfig&, const BlockConfig&) = default;
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

namespace game {

/// One set of tile pictures (sprite ids) of a skin. A tile of direction d shows entry d of set d.
struct BlockSet {
    std::vector<std::string> directionSprite;

    friend bool operator==(const BlockSet&, const BlockSet&) = default;
};

}  // namespace game

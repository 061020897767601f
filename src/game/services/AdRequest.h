#pragma once

#include <string>
#include <vector>

namespace game {

// What the game tells the advertising service about an ad it asks for. The game asks without
// extras, so a default request is the one it sends.
struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

namespace game {

// What the game tells the advertising service about an ad it asks for. The game asks without
// extras beyond the player's consent answer.
struct AdRequest {
    std::vector<std::string> keywords;
    // Whether the ad may be chosen with the device's identifier. Off unless the player agreed
    // (or consent does not apply where they are): a request made without an answer asks for a
    // non-personalised ad.
    bool personalized = false;
};

}  // namespace game

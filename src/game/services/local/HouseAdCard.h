#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace game {

// One promotional card of the house advertisements.
struct HouseAdCard {
    // Short name, part of the ad's response description.
    std::string id;
    std::string title;
    std::string body;
    // The card's picture; flat colour when empty.
    std::string sprite;
    // The call to action on the interstitial card.
    std::string action;
    engine::Color accent = engine::Color::White();
    // The words on the accent (the call to action); unset, the look's button text.
    std::optional<engine::Color> actionText;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game {

// How the local services' screens look, set by content. Sprites left empty draw as flat colour.
struct LocalUiLook {
    std::string panelSprite;
    std::string buttonSprite;
    std::string closeIconSprite;
    std::string privacyIconSprite;

    engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Color panel = engine::Color::White();
    engine::Color panelText = engine::Color::Black();
    engine::Color primary{0.2f, 0.7f, 0.4f, 1.0f};
    engine::Color secondary{0.3f, 0.5f, 1.0f, 1.0f};
    engine::Color buttonText = engine::Color::White();
    // Behind a full-screen ad, and the texts on it.
    engine::Color adBackdrop{0.05f, 0.05f, 0.1f, 0.95f};
    engine::Color adText = engine::Color::White();
    engine::Color bannerGround = engine::Color::White();
    engine::Color bannerText = engine::Color::Black();

    float titleSize = 72.0f;
    float bodySize = 44.0f;
    float buttonSize = 56.0f;
    // The corner mark of every advertisement.
    std::string adBadge = "Ad";

    // Overlays draw above the game's own canvas (order 0): the banner, then full-screen ads,
    // then the consent form over everything.
    int bannerSortingOrder = 100;
    int interstitialSortingOrder = 500;
    int consentSortingOrder = 1000;
};

}  // namespace game

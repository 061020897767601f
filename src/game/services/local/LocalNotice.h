#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/services/local/LocalServiceHost.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// A short notice over everything, "ServiceNotice", that lets every press through and goes by
// itself after `seconds`. A newer notice replaces one still showing.
class LocalNotice {
public:
    static constexpr double kSeconds = 2.0;

    // Among the services' screens near the bottom, or over every screen, the consent form
    // included, near the top: for what the player must see whatever is open (the store).
    enum class Place { kServices, kOverAll };

    static engine::GameObject* Show(LocalServiceHost& host, const LocalUiLook& look,
                                    const std::string& text, double seconds = kSeconds,
                                    Place place = Place::kServices);
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/ServicePorts.h"

namespace game {

// The outside services as the game's screens reach them: the win popup's interstitial, the
// reward buttons' videos, the settings' "Ad choices". At start-up it asks for consent and, once
// that is handled, reports the one start-up event, "login", and shows the banner. Lives for the
// whole run; a second copy removes itself at creation.
class GameServices : public engine::Component {
public:
    static constexpr const char* kStartEvent = "login";

    static engine::Ref<GameServices> instance;
    // The live set of services, or null.
    static const ServicePorts* Ports();

    // Wired by content.
    ServicePorts ports;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game

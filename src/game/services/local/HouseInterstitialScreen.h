#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// A house advertisement over the whole screen: a promotional card on a canvas of its own that
// takes every press, with a countdown in the corner that gives way to a close button,
// "HouseAdCloseButton", after `closeDelay` seconds. The card itself, "HouseAdCardButton", counts
// as a click on the ad.
class HouseInterstitialScreen : public engine::Component {
public:
    // Builds the screen under `parent`, visible at once.
    static HouseInterstitialScreen* Build(engine::Scene& scene, engine::GameObject* parent,
                                          const HouseAdCard& card, const LocalUiLook& look,
                                          double closeDelay);

    double closeDelay = 3.0;
    engine::Ref<engine::Text> countdownTxt;
    engine::Ref<engine::GameObject> closeButton;
    std::function<void()> onClosed;
    std::function<void()> onClicked;

    // Seconds until the close button appears; 0 once it is there.
    double remaining() const { return remaining_; }
    // Takes the screen away and reports the close.
    void Close();

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowCountdown();

    double remaining_ = 0.0;
};

}  // namespace game

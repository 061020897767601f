#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// A rewarded video over the whole screen: a house card on a canvas of its own that takes every
// press, a countdown, "RewardedVideoCountdown" ("Reward in 5"), that reads "Reward earned!" once
// it has run out, and a close button, "RewardedVideoCloseButton", there from the start.
class RewardedVideoScreen : public engine::Component {
public:
    // Builds the screen under `parent`, visible at once.
    static RewardedVideoScreen* Build(engine::Scene& scene, engine::GameObject* parent,
                                      const HouseAdCard& card, const LocalUiLook& look,
                                      double countdown);

    double countdown = 5.0;
    engine::Ref<engine::Text> countdownTxt;
    engine::Ref<engine::Text> hintTxt;
    // Raised once, when the countdown has run out.
    std::function<void()> onFinished;
    std::function<void()> onClosed;

    // Seconds left until the reward; 0 once earned.
    double remaining() const { return remaining_; }
    bool finished() const { return remaining_ <= 0.0; }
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

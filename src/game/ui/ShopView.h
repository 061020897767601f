#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The free-coins popup, reached only through buttons bound in content. For now it shows and
// hides through the base transitions only; the offer and its countdown come with the store
// screens.
class ShopView : public BaseView {
public:
    engine::Ref<engine::Text> freeAdsTimerTxt;
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::GameObject> timerTxt;
    GAME_STATE lastState = GAME_STATE::IN_HOME;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

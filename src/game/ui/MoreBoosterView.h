#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The booster-pack store popup. For now it shows and hides through the base transitions only;
// the packs, the purchase and the state it holds while open come with the store screens.
class MoreBoosterView : public BaseView {
public:
    enum class POPUP_TYPE : int32_t { BOMB = 0, HAMMER = 1 };

    POPUP_TYPE currentType = POPUP_TYPE::BOMB;
    engine::Ref<engine::GameObject> hammerIcon;
    engine::Ref<engine::GameObject> bombIcon;
    engine::Ref<engine::Text> boosterTitle;
    engine::Ref<engine::Text> boosterDes;
    engine::Ref<engine::Text> moreBoosterValue;
    engine::Ref<engine::Text> priceTxt;
    GAME_STATE lastState = GAME_STATE::IN_HOME;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

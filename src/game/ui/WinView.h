#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

namespace game {

// The win popup: the level's coin reward, the multiplier bar and the two claim buttons.
// For now it shows and hides through the base transitions only; its reveal, rewards and claims
// come with the result screens.
class WinView : public BaseView {
public:
    engine::Ref<engine::GameObject> winVfx;
    engine::Ref<engine::CanvasGroup> finalTxt;
    engine::Ref<engine::CanvasGroup> levelReward;
    engine::Ref<engine::CanvasGroup> bonusBar;
    engine::Ref<engine::CanvasGroup> doubleGetBtn;
    engine::Ref<engine::CanvasGroup> normalGetBtn;
    engine::Ref<engine::Text> resultRewardTxt;
    engine::Ref<engine::Text> normalRewardTxt;
    engine::Ref<engine::Text> multiRewardTxt;
    int32_t coinReward = 0;
    int32_t multiCoin = 0;
    engine::Ref<engine::RectTransform> rwPicker;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

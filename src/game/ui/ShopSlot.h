#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// One skin of the skin picker. The slot itself chooses the skin when it is unlocked; its unlock
// button asks for a rewarded video, whose reward unlocks the skin for good.
class ShopSlot : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectBg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> quesMark;
    engine::Ref<engine::GameObject> buyButton;
    int32_t itemIndex = 0;

    // Bound to the slot: selects it on the skin picker when the skin is unlocked ("Shop" + index).
    void Choose();
    // Bound to the unlock button.
    void Unlock();
    void ShowRewardAds();
    // The watched video's reward: the skin is unlocked and stored.
    void EarnReward();
    void SetLock(bool state);
    void Select(bool state);
};

}  // namespace game

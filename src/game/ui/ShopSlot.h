#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// One skin of the skin picker. Fields only for now; choosing and unlocking come with the skin
// picker.
class ShopSlot : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectBg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> quesMark;
    engine::Ref<engine::GameObject> buyButton;
    int32_t itemIndex = 0;
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

class ShopSlot;

// The skin picker. For now it shows and hides through the base transitions only; its slots are
// refreshed and chosen once the skin picker is built.
class SkinView : public BaseView {
public:
    std::vector<engine::Ref<ShopSlot>> shopSlots;
    // Sprite ids, one per skin.
    std::vector<std::string> iconList;
    engine::Ref<ShopSlot> currentSelectSlot;

    // Not filled yet: the slot refresh comes with the skin picker.
    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

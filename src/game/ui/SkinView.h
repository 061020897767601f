#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

class ShopSlot;

// The skin picker: one slot per skin, locked (question mark and unlock button), unlocked (its
// picture), or unlocked and selected (highlight and check mark). Choosing an unlocked skin stores
// it; tiles built from then on use it.
class SkinView : public BaseView {
public:
    std::vector<engine::Ref<ShopSlot>> shopSlots;
    // Sprite ids, one per skin.
    std::vector<std::string> iconList;
    engine::Ref<ShopSlot> currentSelectSlot;

    void InitView() override;
    using BaseView::ShowView;

    // Redraws every slot from the stored unlocks and the chosen skin.
    void Refresh();
    // Makes `slot` the chosen skin and stores it under "BlockSkin".
    void Select(ShopSlot* slot);

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

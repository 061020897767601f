#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The booster-pack store: three hammers, bombs, undos or hints for coins. It opens from a booster
// button whose stock is empty and holds the game in POP_UP while open, restoring the state it
// replaced.
class MoreBoosterView : public BaseView {
public:
    enum class POPUP_TYPE : int32_t { BOMB = 0, HAMMER = 1, UNDO = 2, HINT = 3 };

    // A pack as sold: how many for how many coins.
    struct BoosterPack {
        int32_t amount = 3;
        int32_t price = 0;
    };

    POPUP_TYPE currentType = POPUP_TYPE::BOMB;
    engine::Ref<engine::GameObject> hammerIcon;
    engine::Ref<engine::GameObject> bombIcon;
    engine::Ref<engine::GameObject> undoIcon;
    engine::Ref<engine::GameObject> hintIcon;
    // The undo and hint packs; content.
    BoosterPack undoPack;
    BoosterPack hintPack;
    engine::Ref<engine::Text> boosterTitle;
    engine::Ref<engine::Text> boosterDes;
    engine::Ref<engine::Text> moreBoosterValue;
    engine::Ref<engine::Text> priceTxt;

    using BaseView::ShowView;
    void InitView() override {}
    // Chooses the pack; the caller shows the popup afterwards.
    void InitView(POPUP_TYPE type);
    void ShowView() override;
    void HideView() override;

    // The buy button: pays and grants the pack, or hands over to the coin-shortage popup.
    void BuyBooster();
    // Closes this popup and opens the coin-shortage popup.
    void MoreOffer();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

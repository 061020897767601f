#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The booster-pack store: three hammers or three bombs for coins. It opens from a booster button
// whose stock is empty and holds the game in POP_UP while open, restoring the state it replaced.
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

#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The hint shown while a booster is armed, in place of the in-game display, with the armed
// booster's button where it stood; the board routine that spends the booster hides it again.
class BoosterView : public BaseView {
public:
    enum class BoosterType : int32_t { BOMB = 0, HAMMER = 1 };

    engine::Ref<engine::GameObject> bombTxt;
    engine::Ref<engine::GameObject> hammerTxt;

    using BaseView::ShowView;
    void InitView() override {}
    // Fades in with the hint of `type`; any type other than BOMB shows the hammer's.
    void ShowView(BoosterType type);
    // Click, fade out, both hints off.
    void HideView() override;
    // The armed booster's button pressed again: back to play, nothing spent.
    void Disarm();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The hint shown while a booster is armed. For now it shows and hides through the base
// transitions only; showing it for a booster type comes with the booster buttons.
class BoosterView : public BaseView {
public:
    enum class BoosterType : int32_t { BOMB = 0, HAMMER = 1 };

    engine::Ref<engine::GameObject> bombTxt;
    engine::Ref<engine::GameObject> hammerTxt;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

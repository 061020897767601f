#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The out-of-moves popup. For now it shows and hides through the base transitions only; its
// effect and its three choices come with the result screens.
class FailView : public BaseView {
public:
    engine::Ref<engine::GameObject> vfx;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

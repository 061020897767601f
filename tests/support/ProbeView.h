#pragma once

#include "game/ui/BaseView.h"

namespace clearway::testing {

// A view with nothing of its own: what a test opens, stacks and hides to watch the view
// framework and the popup stack at work.
class ProbeView : public game::BaseView {
public:
    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace clearway::testing

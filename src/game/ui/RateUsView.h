#pragma once

#include <string>

#include "game/ui/BaseView.h"

namespace game {

// A small popup asking for a rating, with a link to the game's own store page.
class RateUsView : public BaseView {
public:
    using BaseView::ShowView;
    void InitView() override {}
    void ShowView() override;
    void HideView() override;

    void OpenUrl(const std::string& App);

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

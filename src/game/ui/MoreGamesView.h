#pragma once

#include <string>

#include "game/ui/BaseView.h"

namespace game {

// A small popup of links to the store pages of other games.
class MoreGamesView : public BaseView {
public:
    using BaseView::ShowView;
    void InitView() override {}
    void ShowView() override;
    void HideView() override;

    void OpenURL(const std::string& AppLink);

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

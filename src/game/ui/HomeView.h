#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

namespace game {

// The home screen: the next level's number, the play button and the doors to the other screens,
// which open over it.
class HomeView : public BaseView {
public:
    engine::Ref<engine::Text> levelTxt;
    // The play button's caption: "PLAY", or "Continue level N" while a level closed in the
    // middle waits.
    engine::Ref<engine::Text> playTxt;

    void InitView() override;

    // Button handlers; each plays the click sound first.
    void PlayGame();
    void OpenSkin();
    void OpenDaily();
    // The daily puzzle's screen.
    void OpenDailyPuzzle();
    void OpenSetting();
    void OpenMoreGames();
    void OpenRateUs();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game

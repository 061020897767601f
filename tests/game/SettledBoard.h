#pragma once

// Playing many levels in one harness: waiting for a board to come to rest, and going from one
// level to the next through the home screen.

#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"

namespace clearway::testing {

// Runs frames until the board is at rest (content::PlaySession::AtRest) a few frames running;
// false when it is not within `maxSeconds`.
inline bool SettleBoard(GameHarness& h, double maxSeconds = 10.0) {
    return h.play().Settle(maxSeconds);
}

// Starts catalogue level `index` by the home screen's play handler (what its play button calls
// on release) once the home screen has faded in, and waits until the game view has.
inline void StartLevelFromHome(GameHarness& h, int32_t index) {
    h.Seconds(0.15);
    h.gameManager().levelIndex = index;
    h.ui().homeView->PlayGame();
    h.Seconds(0.15);
}

// Back to the home screen the way the popups go: the win popup's claim, or away from the
// out-of-moves popup (or from a level still being played).
inline void LeaveLevel(GameHarness& h) {
    game::UIManager& ui = h.ui();
    if (h.gameManager().currentGameState == game::GAME_STATE::LEVEL_CLEAR && ui.winView) {
        ui.winView->BackToHome();
    } else {
        if (ui.failView) ui.failView->HideView();
        h.gameManager().BackToHome();
    }
}

}  // namespace clearway::testing

#pragma once

// Playing many levels in one harness: waiting for a board to come to rest (every slide,
// flight, glide and turn has ended, so the cells and the counters say what the board will stay),
// and going from one level to the next through the home screen.

#include "engine/physics/BoxCollider2D.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"

namespace clearway::testing {

// No piece on the board is moving, and no tile is on its way out uncounted: the tiles the cells
// hold are all that `remainBlocks` still counts (a tile flying off or into a saw belongs to no
// cell until its flight ends and it is counted).
inline bool BoardAtRest(GameHarness& h) {
    int32_t tiles = 0;
    for (const engine::Ref<game::TileHolder>& ref : h.boardController().tileHolderList) {
        const game::TileHolder* cell = ref;
        if (!cell) continue;
        if (const game::TileElement* tile = cell->tile) {
            if (tile->IsRemoved() || tile->IsGliding()) return false;
            if (tile->collider && !tile->collider->enabled()) return false;
            ++tiles;
        }
        if (const game::SawElement* saw = cell->saw; saw && saw->IsGliding()) return false;
        if (const game::RotatorElement* r = cell->rotator; r && r->IsTurning()) return false;
    }
    return tiles == h.boardGenerator().remainBlocks;
}

// Runs frames until the board is at rest for two frames running; false when it is not within
// `maxSeconds`.
inline bool SettleBoard(GameHarness& h, double maxSeconds = 10.0) {
    const int limit = static_cast<int>(maxSeconds / GameHarness::kFrameTime);
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
        quiet = BoardAtRest(h) ? quiet + 1 : 0;
        if (quiet >= 2) return true;
        h.Frames(1);
    }
    return false;
}

// Starts catalogue level `index` by the home screen's play handler once the home screen has
// faded in, and waits until the game view has. (A click through the harness presses and
// releases within one frame, and the board the click builds takes that same press as a tap on
// whatever lies under the play button.)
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

#pragma once

// A game run for the screens around play: small levels of one tile that a single tap clears,
// and the steps the tests take on them through the real buttons and board.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/SoundCatalogue.h"
#include "engine/ui/Button.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace clearway::testing {

// `count` levels; in each, the one tile, in the middle of a 3 x 3 board, faces right, so a tap
// sends it off the board and wins the level.
inline GameHarness::Options PlayLevels(int count, int32_t moves = 5) {
    GameHarness::Options options;
    for (int i = 0; i < count; ++i) options.levels.push_back(MakeLevel(3, 3, moves, {{1, 1, 3}}));
    return options;
}

class PlayScreens {
public:
    explicit PlayScreens(GameHarness::Options options) : h(std::move(options)) { h.StartGame(); }

    game::GameManager& gm() { return h.gameManager(); }
    game::GAME_STATE state() { return gm().currentGameState; }
    size_t Clicks() const { return h.audio().CountPlays(content::sounds::kClick); }

    // Plays level `index` and taps its middle tile; returns once the win popup has opened (the
    // state is LEVEL_CLEAR), so the caller's clock starts at the popup's ShowView.
    bool WinLevel(int32_t index) {
        h.PlayLevel(index);
        h.TapCell(1, 1);
        return h.RunUntil([&] { return state() == game::GAME_STATE::LEVEL_CLEAR; }, 3.0);
    }

    // Plays level `index` and runs out of moves in it (see RunOut).
    bool FailLevel(int32_t index) {
        h.PlayLevel(index);
        return RunOut();
    }
    // Runs the level's budget out with its tile still on the board and waits out the
    // out-of-moves check: returns once the popup is fully shown.
    bool RunOut();

    // Clicks a button by name through the UI hit test.
    bool Click(const std::string& name) { return h.ClickButton(h.FindButton(name)); }

    GameHarness h;
};

inline bool PlayScreens::RunOut() {
    // The level's one tile would fly off at a tap: the moves left are taken instead, announced
    // as every change of the count is.
    h.session().SetMoves(0);
    return h.RunUntil([&] { return state() == game::GAME_STATE::LEVEL_FAIL; }, 3.0) &&
           h.RunUntil([&] { return h.ui().failView->isShow; }, 1.0);
}

}  // namespace clearway::testing

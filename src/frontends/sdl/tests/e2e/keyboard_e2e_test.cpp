// The desktop game played with the keyboard alone in a real window: Tab to the play button,
// Enter, the arrow keys to level 1's tile and Enter on it; the focus ring and the board's cursor
// judged in the window's screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "PngImage.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/managers/BoardCursor.h"
#include "game/managers/DataManager.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

// The keys that take the headless scene, at the window's size, where the test goes, and the
// points in the white band of the ring once there.
struct KeyPlan {
    int tabsToPlay = 0;
    std::vector<engine::KeyCode> toTile;
    engine::Vec2 playRing, tileRing, play;
};

engine::Vec2 RingWhite(testing::GameHarness& h) {
    engine::GameObject* canvas = h.FindObject("FocusCanvas");
    engine::GameObject* ring = canvas ? canvas->FindChild("FocusRing") : nullptr;
    if (!ring || !ring->activeInHierarchy()) return {-1, -1};
    const engine::Rect r = ring->GetComponent<engine::RectTransform>()->GetCanvasRect();
    return canvas->GetComponent<engine::Canvas>()->CanvasToScreen({r.xMin() + 5.0f, r.center().y});
}

KeyPlan PlanKeys() {
    KeyPlan plan;
    testing::GameHarness h;
    h.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight});
    h.StartGame();
    plan.play = h.ButtonScreenPoint(h.FindButton("HomePlayButton"));
    for (; plan.tabsToPlay < 20;) {
        h.PressKey(engine::KeyCode::Tab);
        ++plan.tabsToPlay;
        const engine::Button* focused = h.engine().ui().focus().focused();
        if (focused && focused->gameObject()->name() == "HomePlayButton") break;
    }
    h.Frames(1);
    plan.playRing = RingWhite(h);
    h.PressKey(engine::KeyCode::Enter);
    h.Seconds(1.0);
    const auto& step = h.dataManager().levelConfig->levelDataList.at(0).solution.at(0);
    const game::rules::Cell target{step.posX, step.posY};
    plan.toTile.push_back(engine::KeyCode::Down);
    h.PressKey(engine::KeyCode::Down);
    for (int i = 0; i < 40 && !(h.scene().boardCursor->cell() == target); ++i) {
        const game::rules::Cell at = h.scene().boardCursor->cell();
        const engine::KeyCode key = at.y < target.y   ? engine::KeyCode::Down
                                    : at.y > target.y ? engine::KeyCode::Up
                                    : at.x < target.x ? engine::KeyCode::Right
                                                      : engine::KeyCode::Left;
        plan.toTile.push_back(key);
        h.PressKey(key);
    }
    h.Frames(1);
    plan.tileRing = RingWhite(h);
    return plan;
}

const char* XName(engine::KeyCode key) {
    switch (key) {
        case engine::KeyCode::Up:
            return "Up";
        case engine::KeyCode::Down:
            return "Down";
        case engine::KeyCode::Left:
            return "Left";
        default:
            return "Right";
    }
}

// The ring's white band is 6 canvas units, three pixels in this window: most of the 3 x 3
// pixels round a point in it are white.
const PngImage::Rgb kWhite = PngImage::FromHex(0xFFFFFF);

TEST(KeyboardDesktopTest, TabEnterAndTheArrowsPlayLevelOne) {
    const KeyPlan plan = PlanKeys();
    ASSERT_LT(plan.tabsToPlay, 20) << "Tab never reaches the play button";
    ASSERT_GE(plan.playRing.x, 0.0f);
    ASSERT_GE(plan.tileRing.x, 0.0f);

    GameWindow game;
    ASSERT_TRUE(game.Prepare());
    ASSERT_TRUE(game.Start({.args = {"--data-dir", (game.dir() / "data").string()}}));
    ASSERT_TRUE(game.WaitForLog("View shown: HomeView", kStartup));
    ASSERT_TRUE(game.FindWindow());
    const auto home = game.Screenshot("home.png");
    ASSERT_TRUE(home);
    const int px = static_cast<int>(plan.playRing.x), py = static_cast<int>(plan.playRing.y);
    EXPECT_LT(home->ShareNear(px, py, 1, kWhite, 24), 0.2) << "white beside PLAY before any key";

    // Shift+Tab and Tab again come back to where they were.
    for (int i = 0; i < plan.tabsToPlay; ++i) game.Key("Tab");
    game.Key("Tab", true);
    game.Key("Tab");
    const auto focused = game.Screenshot("home-focus.png");
    ASSERT_TRUE(focused);
    EXPECT_GT(focused->ShareNear(px, py, 1, kWhite, 24), 0.5)
        << "no focus ring round the play button (see home-focus.png)";

    game.Key("Return");
    ASSERT_TRUE(game.WaitForLog("Level 1 started", kStep));
    ASSERT_TRUE(game.WaitForLog("View shown: GameView", kStep));
    for (engine::KeyCode key : plan.toTile) game.Key(XName(key));
    const auto cursor = game.Screenshot("board-cursor.png");
    ASSERT_TRUE(cursor);
    EXPECT_GT(cursor->ShareNear(static_cast<int>(plan.tileRing.x),
                                static_cast<int>(plan.tileRing.y), 1, kWhite, 24),
              0.5)
        << "no cursor on the tile's square (see board-cursor.png)";
    game.Key("space");
    ASSERT_TRUE(game.WaitForLog("Level 1 cleared", kStep));
    ASSERT_TRUE(game.WaitForLog("View shown: WinView", kStep));
    game.Quit();
}

}  // namespace
}  // namespace clearway::e2e

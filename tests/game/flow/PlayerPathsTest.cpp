// Paths a player takes by tapping quickly or at the wrong moment: boosters around the end of a
// level, a long last flight, popups over popups, routines left pending and views on their way
// out. Each ends in a sound state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/configs/PieceKinds.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/ShopView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using game::GAME_STATE;

// Levels 0 and 1 are fillers (boosters open up at index 2). Level 2: 3 x 3, one move, a tile in
// the middle facing right and one at the bottom left facing up; both fly off when tapped.
// Level 3: the same with five moves. Level 4: 14 x 1, one tile at the left end facing right, so
// its flight off the board takes longer than the out-of-moves wait. Level 5: level 2 with a
// third tile at the bottom right facing up. Level 6: level 4 with five moves. Level 7: level 2
// again, where the bomb is open too.
GameHarness::Options Levels() {
    GameHarness::Options options;
    options.levels = {
        MakeLevel(3, 3, 5, {{1, 1, 3}}),
        MakeLevel(3, 3, 5, {{1, 1, 3}}),
        MakeLevel(3, 3, 1, {{1, 1, 3}, {0, 2, 0}}),
        MakeLevel(3, 3, 5, {{1, 1, 3}, {0, 2, 0}}),
        MakeLevel(14, 1, 1, {{0, 0, 3}}),
        MakeLevel(3, 3, 1, {{1, 1, 3}, {0, 2, 0}, {2, 2, 0}}),
        MakeLevel(14, 1, 5, {{0, 0, 3}}),
        MakeLevel(3, 3, 1, {{1, 1, 3}, {0, 2, 0}}),
    };
    options.storedInts = {{"InitData", 1}, {"Coin", 1000}, {"Hammer", 3}, {"Bomb", 3}};
    return options;
}

class PlayerPaths : public ::testing::Test {
protected:
    explicit PlayerPaths(GameHarness::Options options = Levels()) : h(std::move(options)) {
        h.StartGame();
    }

    game::GameManager& gm() { return h.gameManager(); }
    GAME_STATE state() { return gm().currentGameState; }
    game::UIManager& ui() { return h.ui(); }
    game::rules::BoardSession& session() { return h.session(); }
    bool Click(const std::string& name) { return h.ClickButton(h.FindButton(name)); }
    bool TileAt(int x, int y) {
        game::TileHolder* cell = h.Cell(x, y);
        return cell && cell->tile;
    }

    GameHarness h;
};

// A booster costs no move, so it acts in the wait before the out-of-moves popup. If it clears the
// last tile the level is won; if not, the check decides once the booster is done, even when its
// wait ended while the booster was at work.
TEST_F(PlayerPaths, ABoosterActsWhileTheMovesAreOutAndTheCheckDecidesAfterIt) {
    struct Case {
        const char* name;
        int32_t level;
        const char* button;
        double strikeAt;  // seconds after the last move
        bool wins;
    };
    const Case cases[] = {
        {"hammer on the last tile", 7, "HammerBooster", 0.5, true},
        {"bomb on the last tile", 7, "BombBooster", 0.5, true},
        {"hammer, a tile left", 5, "HammerBooster", 0.5, false},
        {"bomb, a tile left", 5, "BombBooster", 0.5, false},
        {"hammer at work when the wait ends, a tile left", 5, "HammerBooster", 1.5, false},
        {"hammer at work when the wait ends, the last tile", 7, "HammerBooster", 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm().AddHammer(1);
        gm().AddBomb(1);
        const bool hammer = std::string(c.button) == "HammerBooster";
        const int32_t stock = hammer ? gm().currentHammerBooster : gm().currentBombBooster;
        h.PlayLevel(c.level);
        h.TapCell(1, 1);
        ASSERT_EQ(session().moves(), 0);
        h.Seconds(0.3);
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(state(), hammer ? GAME_STATE::HAMMER_BOOSTER : GAME_STATE::BOMB_BOOSTER);
        EXPECT_EQ(hammer ? gm().currentHammerBooster : gm().currentBombBooster, stock)
            << "nothing is spent on arming";
        h.Seconds(c.strikeAt - 0.3);
        h.TapCell(0, 2);
        ASSERT_EQ(state(), GAME_STATE::BOOSTER_WORKING);
        // The out-of-moves popup never opens while the booster is at work.
        bool failedUnderTheBooster = false;
        ASSERT_TRUE(h.RunUntil(
            [&] {
                if (state() != GAME_STATE::BOOSTER_WORKING) return true;
                failedUnderTheBooster = failedUnderTheBooster || ui().failView->IsOpen();
                return false;
            },
            1.5));
        EXPECT_FALSE(failedUnderTheBooster);
        EXPECT_EQ(hammer ? gm().currentHammerBooster : gm().currentBombBooster, stock - 1)
            << "spent as it breaks";
        if (c.wins) {
            EXPECT_TRUE(h.RunUntil([&] { return state() == GAME_STATE::LEVEL_CLEAR; }, 2.0));
            EXPECT_EQ(gm().levelIndex, c.level + 1);
            h.Seconds(2.5);
            EXPECT_EQ(state(), GAME_STATE::LEVEL_CLEAR);
            EXPECT_FALSE(ui().failView->IsOpen());
            EXPECT_TRUE(ui().winView->isShow);
            gm().BackToHome();
            ui().winView->HideView();
        } else {
            EXPECT_EQ(session().tilesLeft(), 1);
            EXPECT_TRUE(h.RunUntil([&] { return ui().failView->isShow; }, 2.5));
            EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
            EXPECT_EQ(gm().levelIndex, c.level);
            ui().failView->HideView();
            gm().BackToHome();
        }
        ui().gameView->HideView();
        h.Seconds(0.2);
    }
}

// Arming goes through the button's handler in every state in which it could be reached.
TEST_F(PlayerPaths, BoostersArmOnlyOnALevelBeingPlayed) {
    struct Case {
        const char* name;
        GAME_STATE state;
        int32_t moves;
        bool arms;
    };
    const Case cases[] = {
        {"playing", GAME_STATE::IN_GAME, 3, true},
        {"moves out, before the out-of-moves popup", GAME_STATE::IN_GAME, 0, true},
        {"failed", GAME_STATE::LEVEL_FAIL, 0, false},
        {"failed after buying nothing", GAME_STATE::LEVEL_FAIL, 3, false},
        {"won", GAME_STATE::LEVEL_CLEAR, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool hammer : {true, false}) {
            h.PlayLevel(3);
            session().SetMoves(c.moves);
            gm().SetGameState(c.state);
            const int32_t stock = hammer ? gm().currentHammerBooster : gm().currentBombBooster;
            if (hammer) {
                ui().gameView->ShowHammerBooster();
            } else {
                ui().gameView->ShowBoomBooster();
            }
            const GAME_STATE armed = hammer ? GAME_STATE::HAMMER_BOOSTER : GAME_STATE::BOMB_BOOSTER;
            EXPECT_EQ(state(), c.arms ? armed : c.state);
            EXPECT_EQ(hammer ? gm().currentHammerBooster : gm().currentBombBooster, stock)
                << "arming spends nothing";
            gm().BackToHome();
            ui().gameView->HideView();
            h.Seconds(0.2);
        }
    }
}

// A coin shortage hands the failed level back to its popup; a hammer cannot win it meanwhile.
TEST_F(PlayerPaths, AfterACoinShortageTheFailedLevelStaysFailed) {
    gm().currentCoin = 100;
    h.settings().SetInt("Coin", 100);
    h.PlayLevel(2);
    h.TapCell(1, 1);
    ASSERT_TRUE(h.RunUntil([&] { return ui().failView->isShow; }, 3.0));
    ASSERT_TRUE(Click("FailBuyMovesButton"));
    h.Seconds(0.2);
    ASSERT_TRUE(ui().moreCoinView->isShow);
    ASSERT_TRUE(Click("MoreCoinCloseButton"));
    h.Seconds(0.2);
    EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
    EXPECT_TRUE(ui().failView->isShow);
    // Whether or not the popup covers it, the hammer's handler does not arm, so no tile can be
    // struck on the failed level.
    ui().gameView->ShowHammerBooster();
    EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
    EXPECT_FALSE(ui().boosterView->IsOpen());
    h.Seconds(1.5);
    EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
    EXPECT_EQ(session().tilesLeft(), 1);
    EXPECT_EQ(gm().currentHammerBooster, 3);
    EXPECT_EQ(gm().levelIndex, 2);
}

// A last tile that takes longer than the wait to fly off still wins: the check decides on the
// board at rest.
TEST_F(PlayerPaths, ALastFlightLongerThanTheWaitWins) {
    h.PlayLevel(4);
    h.TapCell(0, 0);
    ASSERT_EQ(session().moves(), 0);
    h.Seconds(2.05);
    // Counted when it was tapped, still in the air when the wait is over.
    ASSERT_EQ(session().tilesLeft(), 0);
    ASSERT_FALSE(session().Settled());
    EXPECT_EQ(state(), GAME_STATE::IN_GAME);
    EXPECT_TRUE(h.RunUntil([&] { return state() == GAME_STATE::LEVEL_CLEAR; }, 2.0));
    h.Seconds(1.0);
    EXPECT_EQ(state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_FALSE(ui().failView->isShow);
    EXPECT_TRUE(ui().winView->isShow);
    EXPECT_EQ(gm().levelIndex, 5);
}

// A store popup open when the wait ends: the check waits for it, so the out-of-moves popup is
// never opened beneath it and closing the store does not hand back play over a failed level.
TEST_F(PlayerPaths, AStorePopupOpenWhenTheWaitEndsPutsOffTheCheck) {
    gm().currentHammerBooster = 0;
    h.settings().SetInt("Hammer", 0);
    h.PlayLevel(2);
    h.TapCell(1, 1);
    h.Seconds(0.5);
    // No hammer left: the button offers the store.
    ASSERT_TRUE(Click("HammerBooster"));
    h.Seconds(2.5);
    EXPECT_EQ(state(), GAME_STATE::POP_UP);
    EXPECT_TRUE(ui().moreBoosterView->isShow);
    EXPECT_FALSE(ui().failView->isShow);
    ASSERT_TRUE(Click("MoreBoosterCloseButton"));
    h.Seconds(0.3);
    EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
    EXPECT_TRUE(ui().failView->isShow);
    EXPECT_FALSE(ui().moreBoosterView->isShow);
}

// Shown twice while fading in, a store popup still gives back the state beneath it.
TEST_F(PlayerPaths, APopupShownTwiceRestoresTheStateBeneathIt) {
    struct Case {
        const char* name;
        game::BaseView* (*popup)(game::UIManager&);
    };
    const Case cases[] = {
        {"coin shortage", [](game::UIManager& ui) -> game::BaseView* { return ui.moreCoinView; }},
        {"booster pack", [](game::UIManager& ui) -> game::BaseView* { return ui.moreBoosterView; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.PlayLevel(3);
        game::BaseView* popup = c.popup(ui());
        popup->ShowView();
        h.Frames(2);
        popup->ShowView();
        EXPECT_EQ(gm().popups().StateBeneath(popup), GAME_STATE::IN_GAME);
        EXPECT_EQ(gm().popups().size(), 1u);
        h.Seconds(0.2);
        popup->HideView();
        EXPECT_EQ(state(), GAME_STATE::IN_GAME);
        // Hiding twice gives back nothing more.
        gm().SetGameState(GAME_STATE::LEVEL_FAIL);
        popup->HideView();
        EXPECT_EQ(state(), GAME_STATE::LEVEL_FAIL);
        gm().BackToHome();
        ui().gameView->HideView();
        h.Seconds(0.2);
    }
    // The free-coins popup, from the home screen.
    auto shops = h.engine().scene().FindObjectsOfType<game::ShopView>(true);
    ASSERT_EQ(shops.size(), 1u);
    game::ShopView& shop = *shops[0];
    shop.ShowView();
    h.Frames(2);
    shop.ShowView();
    h.Seconds(0.2);
    shop.HideView();
    EXPECT_EQ(state(), GAME_STATE::IN_HOME);
}

// A booster routine still pending when the level is left neither strikes the next level early
// nor hands play back early.
TEST_F(PlayerPaths, LeavingALevelEndsItsPendingBoosterRoutine) {
    struct Case {
        const char* name;
        bool hammer;
        bool home;
    };
    const Case cases[] = {
        {"hammer, replay", true, false},
        {"hammer, home", true, true},
        {"bomb, replay", false, false},
        {"bomb, home", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm().AddHammer(2);
        gm().AddBomb(2);
        h.PlayLevel(3);
        const char* button = c.hammer ? "HammerBooster" : "BombBooster";
        ASSERT_TRUE(Click(button));
        h.TapCell(0, 2);
        ASSERT_EQ(state(), GAME_STATE::BOOSTER_WORKING);
        h.Seconds(0.3);
        if (c.home) {
            gm().BackToHome();
            ui().gameView->HideView();
            h.Seconds(0.2);
            h.PlayLevel(3);
        } else {
            gm().Replay();
        }
        EXPECT_EQ(state(), GAME_STATE::IN_GAME);
        EXPECT_FALSE(h.boardController().currentBoosterTile);
        h.Seconds(0.2);
        EXPECT_TRUE(ui().gameView->isShow);
        EXPECT_FALSE(ui().boosterView->isShow);
        // The next booster, struck before the first one's second is over, runs its own full
        // second.
        ASSERT_TRUE(Click(button));
        h.TapCell(0, 2);
        ASSERT_EQ(state(), GAME_STATE::BOOSTER_WORKING);
        h.Seconds(0.8);
        EXPECT_EQ(state(), GAME_STATE::BOOSTER_WORKING);
        if (c.hammer) {
            EXPECT_TRUE(TileAt(0, 2));
        }
        h.Seconds(0.3);
        EXPECT_EQ(state(), GAME_STATE::IN_GAME);
        EXPECT_FALSE(TileAt(0, 2));
        gm().BackToHome();
        ui().gameView->HideView();
        h.Seconds(0.2);
    }
}

// Pressing PLAY twice while the home screen fades out starts one level, not two.
TEST_F(PlayerPaths, AViewFadingOutTakesNoPress) {
    gm().levelIndex = 3;
    ui().homeView->InitView();
    engine::Button* play = h.FindButton("HomePlayButton");
    ASSERT_TRUE(h.ClickButton(play));
    EXPECT_FALSE(h.ClickButton(play));
    h.Seconds(0.3);
    EXPECT_EQ(h.engine().scene().CountLive<game::TileHolder>(), 9u);
    EXPECT_EQ(h.engine().scene().CountLive<game::TileElement>(), 2u);
    EXPECT_EQ(state(), GAME_STATE::IN_GAME);
    EXPECT_FALSE(ui().homeView->isShow);
}

// A popup covers the screen beneath from the moment it starts to fade in: PLAY pressed just
// after the free-coins button does not start a level under the popup.
TEST_F(PlayerPaths, APopupFadingInCoversTheScreenBeneath) {
    engine::Button* play = h.FindButton("HomePlayButton");
    ASSERT_TRUE(h.ClickButton(h.FindButton("HomeFreeCoinsButton")));
    EXPECT_FALSE(h.scene().shopView->isShow);
    EXPECT_FALSE(h.ClickButton(play));
    h.Seconds(0.3);
    EXPECT_EQ(state(), GAME_STATE::POP_UP);
    EXPECT_TRUE(h.boardController().tileHolderList.empty());
    EXPECT_TRUE(h.scene().shopView->isShow);
}

// Once the last tile is on its way out the level is won: a booster button pressed then neither
// opens its store (which the win would land under) nor arms and spends a booster there is nothing
// left to use on.
TEST_F(PlayerPaths, BoosterButtonsTakeNoPressOnceTheLastTileHasLeft) {
    struct Case {
        const char* button;
        int32_t stock;
    };
    const Case cases[] = {
        {"HammerBooster", 0}, {"HammerBooster", 3}, {"BombBooster", 0}, {"BombBooster", 2}};
    for (const Case& c : cases) {
        const bool hammer = std::string(c.button) == "HammerBooster";
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.stock));
        gm().currentHammerBooster = gm().currentBombBooster = c.stock;
        h.settings().SetInts({{"Hammer", c.stock}, {"Bomb", c.stock}});
        h.PlayLevel(6);
        h.TapCell(0, 0);
        h.Seconds(0.3);
        ASSERT_FALSE(session().Settled());
        const size_t clicks = h.audio().CountPlays(content::sounds::kClick);
        ASSERT_TRUE(Click(c.button));
        h.Seconds(0.2);
        EXPECT_EQ(h.audio().CountPlays(content::sounds::kClick), clicks);
        EXPECT_FALSE(ui().moreBoosterView->IsOpen());
        EXPECT_FALSE(ui().boosterView->IsOpen());
        EXPECT_TRUE(ui().gameView->IsOpen());
        EXPECT_EQ(hammer ? gm().currentHammerBooster : gm().currentBombBooster, c.stock);
        EXPECT_EQ(h.settings().GetInt(hammer ? "Hammer" : "Bomb"), c.stock);
        ASSERT_TRUE(h.RunUntil([&] { return ui().winView->isShow; }, 3.0));
        EXPECT_EQ(state(), GAME_STATE::LEVEL_CLEAR);
        EXPECT_TRUE(gm().popups().empty());
        EXPECT_EQ(hammer ? gm().currentHammerBooster : gm().currentBombBooster, c.stock);
        gm().BackToHome();
        ui().winView->HideView();
        ui().gameView->HideView();
        h.Seconds(0.2);
    }
}

// A store open when the level ends (here opened through its handler while the hammer works on
// the last tile) closes, so the win popup never lands beneath it.
TEST_F(PlayerPaths, AStoreOpenWhenTheLevelEndsCloses) {
    h.PlayLevel(6);
    ASSERT_TRUE(Click("HammerBooster"));
    h.TapCell(0, 0);
    ASSERT_EQ(state(), GAME_STATE::BOOSTER_WORKING);
    ui().moreBoosterView->currentType = game::MoreBoosterView::POPUP_TYPE::BOMB;
    ui().moreBoosterView->ShowView();
    ASSERT_EQ(state(), GAME_STATE::POP_UP);
    ASSERT_TRUE(h.RunUntil([&] { return session().tilesLeft() == 0; }, 1.5));
    EXPECT_FALSE(ui().moreBoosterView->IsOpen());
    EXPECT_TRUE(gm().popups().empty());
    ASSERT_TRUE(h.RunUntil([&] { return ui().winView->isShow; }, 2.0));
    h.Seconds(0.5);
    EXPECT_EQ(state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_FALSE(ui().moreBoosterView->IsOpen());
    EXPECT_FALSE(ui().boosterView->IsOpen());
    EXPECT_TRUE(gm().popups().empty());
}

// The level is won when the tap that removes its last tile is booked: the advance and the
// reward are stored at once, though the popup waits for the flight. Replay or home pressed in
// between do nothing, and leaving by any other way pays the reward rather than losing it.
TEST_F(PlayerPaths, TheWinIsBookedAtTheLastTapAndCannotBeThrownAwayBeforeItsPopup) {
    enum class Leave { kReplayButton, kHomeButton, kReplay, kHome };
    struct Case {
        const char* name;
        Leave leave;
    };
    const Case cases[] = {
        {"replay button", Leave::kReplayButton},
        {"home button", Leave::kHomeButton},
        {"replay", Leave::kReplay},
        {"home", Leave::kHome},
    };
    const int32_t reward = game::WinView::RewardFor(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t coins = gm().currentCoin;
        const int32_t wins = game::GameManager::count;
        h.PlayLevel(6);
        h.TapCell(0, 0);
        EXPECT_EQ(game::GameManager::count, wins + 1);
        EXPECT_EQ(gm().levelIndex, 7);
        EXPECT_EQ(h.settings().GetInt("LevelIndex"), 7);
        EXPECT_EQ(h.settings().GetInt("WinReward"), reward);
        h.Seconds(0.3);
        ASSERT_FALSE(session().Settled());
        EXPECT_FALSE(ui().winView->IsOpen());
        switch (c.leave) {
            case Leave::kReplayButton:
            case Leave::kHomeButton: {
                const size_t clicks = h.audio().CountPlays(content::sounds::kClick);
                ASSERT_TRUE(
                    Click(c.leave == Leave::kHomeButton ? "GameHomeButton" : "GameReplayButton"));
                EXPECT_EQ(h.audio().CountPlays(content::sounds::kClick), clicks);
                EXPECT_EQ(state(), GAME_STATE::IN_GAME);
                EXPECT_TRUE(ui().gameView->IsOpen());
                ASSERT_TRUE(h.RunUntil([&] { return ui().winView->isShow; }, 3.0));
                EXPECT_EQ(state(), GAME_STATE::LEVEL_CLEAR);
                EXPECT_EQ(gm().currentCoin, coins);
                h.Seconds(3.8);
                ASSERT_TRUE(Click("WinClaimButton"));
                break;
            }
            case Leave::kReplay:
                gm().Replay();
                break;
            case Leave::kHome:
                gm().BackToHome();
                ui().gameView->HideView();
                break;
        }
        // Paid once, whichever way the level was left.
        EXPECT_EQ(gm().currentCoin, coins + reward);
        EXPECT_EQ(h.settings().GetInt("Coin"), coins + reward);
        EXPECT_EQ(h.settings().GetInt("WinReward"), 0);
        EXPECT_EQ(gm().levelIndex, 7);
        EXPECT_EQ(game::GameManager::count, wins + 1);
        if (c.leave == Leave::kReplay) {
            gm().BackToHome();
            ui().gameView->HideView();
        }
        EXPECT_EQ(gm().currentCoin, coins + reward);
        h.Seconds(1.0);
    }
}

// A board of tiles in every cell, so that a press anywhere over it meets a tile: 7 x 9, each
// tile facing down, budget five. Levels 0 to 2 are that board (the hammer opens at index 2).
GameHarness::Options FullBoards(int32_t hammers) {
    std::vector<game::TileComponent> tiles;
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 7; ++x) tiles.push_back({x, y, 2});
    }
    GameHarness::Options options;
    for (int i = 0; i < 3; ++i) options.levels.push_back(MakeLevel(7, 9, 5, tiles));
    options.storedInts = {{"InitData", 1}, {"Coin", 1000}, {"Hammer", hammers}, {"Bomb", 3}};
    return options;
}

class PlayerPathsOnFullBoards : public PlayerPaths {
protected:
    PlayerPathsOnFullBoards() : PlayerPaths(FullBoards(0)) {}

    // Whether a press at `screen` would meet a tile, were nothing drawn over it.
    bool OverATile(engine::Vec2 screen) {
        engine::Camera* camera = h.engine().mainCamera();
        const engine::Vec3 world = camera->ScreenToWorldPoint(screen);
        const engine::RaycastHit2D hit = h.engine().physics().Raycast({world.x, world.y});
        return hit && hit.gameObject->CompareTag(game::kTileTag);
    }
};

// A popup that hands play back stays on screen for its fade; presses on it then (a double or
// triple click on its button) must not reach the board beneath.
TEST_F(PlayerPathsOnFullBoards, APressOnAPopupFadingOutNeverReachesTheBoard) {
    struct Case {
        const char* name;
        bool fromFailure;  // else from the hammer's store
        const char* button;
        int32_t movesAfter;
    };
    const Case cases[] = {
        {"+10 MOVES", true, "FailBuyMovesButton", 10},
        {"RESTART", true, "FailRestartButton", 5},
        {"store BUY", false, "MoreBoosterBuyButton", 5},
        {"store close", false, "MoreBoosterCloseButton", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm().currentHammerBooster = 0;
        h.settings().SetInt("Hammer", 0);
        h.PlayLevel(2);
        if (c.fromFailure) {
            session().SetMoves(0);
            ASSERT_TRUE(h.RunUntil([&] { return ui().failView->isShow; }, 3.0));
        } else {
            ASSERT_TRUE(Click("HammerBooster"));
            ASSERT_TRUE(h.RunUntil([&] { return ui().moreBoosterView->isShow; }, 1.0));
        }
        engine::Button* button = h.FindButton(c.button);
        const engine::Vec2 point = h.ButtonScreenPoint(button);
        ASSERT_TRUE(OverATile(point));
        ASSERT_TRUE(h.ClickButton(button));
        ASSERT_EQ(state(), GAME_STATE::IN_GAME);
        // Two more presses at once, while the popup fades out.
        h.TapScreen(point);
        h.Frames(1);
        h.TapScreen(point);
        h.Seconds(0.5);
        EXPECT_EQ(session().moves(), c.movesAfter);
        EXPECT_EQ(session().HistorySize(), 0u);
        EXPECT_EQ(session().tilesLeft(), 63);
        // Once it has gone, the board takes the press.
        h.TapScreen(point);
        EXPECT_EQ(session().moves(), c.movesAfter - 1);
        gm().BackToHome();
        ui().gameView->HideView();
        h.Seconds(0.2);
    }
}

}  // namespace

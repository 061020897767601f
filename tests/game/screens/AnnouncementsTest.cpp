// What the game announces instead of being polled: the game state through onGameStateChanged,
// the moves through onMovesChanged (the game view's moves text follows it), the free claims'
// countdown through the timer's signals, and that a destroyed listener is left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/ShopView.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using clearway::testing::PlayScreens;
using game::GAME_STATE;
using States = std::vector<GAME_STATE>;

// Four levels of two tiles: striking one with the hammer leaves the level in play.
GameHarness::Options TwoTileLevels() {
    GameHarness::Options options;
    for (int i = 0; i < 4; ++i) {
        options.levels.push_back(MakeLevel(3, 3, 5, {{1, 1, 3}, {0, 0, 3}}));
    }
    options.storedInts = {{"InitData", 1}, {"Coin", 1000}, {"Hammer", 3}, {"Bomb", 3}};
    return options;
}

class Announcements : public ::testing::Test {
protected:
    Announcements() : p(TwoTileLevels()) {}

    // Every state announced from now on.
    void Listen() {
        heard.clear();
        p.gm().onGameStateChanged.Connect(nullptr, [this](GAME_STATE s) { heard.push_back(s); });
    }
    std::string MovesText() { return p.h.ui().gameView->movesTxt->text; }

    PlayScreens p;
    States heard;
};

// Each path is taken through the real buttons and board; each change is heard once, with the
// state it leads to, and a show or set that changes nothing is not heard at all.
TEST_F(Announcements, EveryStateChangeIsHeardOnce) {
    struct Case {
        const char* name;
        void (*take)(PlayScreens&);
        States expected;
    };
    const Case cases[] = {
        {"the shortage popup shown twice and closed",
         [](PlayScreens& s) {
             s.h.ui().moreCoinView->ShowView();
             s.h.Frames(2);
             s.h.ui().moreCoinView->ShowView();
             s.h.Seconds(0.2);
             s.h.ui().moreCoinView->HideView();
             s.h.Seconds(0.2);
         },
         {GAME_STATE::POP_UP, GAME_STATE::IN_GAME}},
        {"the hammer armed and struck",
         [](PlayScreens& s) {
             ASSERT_TRUE(s.Click("HammerBooster"));
             s.h.TapCell(1, 1);
             ASSERT_TRUE(s.h.RunUntil(
                 [&] { return s.state() == GAME_STATE::IN_GAME && s.h.ui().gameView->isShow; },
                 3.0));
         },
         {GAME_STATE::HAMMER_BOOSTER, GAME_STATE::BOOSTER_WORKING, GAME_STATE::IN_GAME}},
        {"the same state set again",
         [](PlayScreens& s) { s.gm().SetGameState(GAME_STATE::IN_GAME); },
         {}},
        {"back home",
         [](PlayScreens& s) { ASSERT_TRUE(s.Click("GameHomeButton")); },
         {GAME_STATE::IN_HOME}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.h.PlayLevel(3);
        p.h.Seconds(0.2);
        ASSERT_EQ(p.state(), GAME_STATE::IN_GAME);
        Listen();
        c.take(p);
        EXPECT_EQ(heard, c.expected);
        p.gm().onGameStateChanged.DisconnectAll();
        p.gm().BackToHome();
        p.h.Seconds(0.2);
    }
}

// The moves text is refreshed by the announcement alone: nobody calls the view.
TEST_F(Announcements, TheMovesTextFollowsTheMoves) {
    p.h.PlayLevel(0);
    EXPECT_EQ(MovesText(), "5 Moves");
    p.h.TapCell(1, 1);
    p.h.Frames(1);
    EXPECT_EQ(p.h.session().moves(), 4);
    EXPECT_EQ(MovesText(), "4 Moves");
    p.h.session().SetMoves(7);
    EXPECT_EQ(MovesText(), "7 Moves");
}

// Moves bought at the out-of-moves popup are announced like any other change of the count.
TEST_F(Announcements, BoughtMovesAreAnnounced) {
    ASSERT_TRUE(p.FailLevel(0));
    std::vector<int32_t> moves;
    p.h.session().onMovesChanged.Connect(nullptr, [&](int32_t m) { moves.push_back(m); });
    ASSERT_TRUE(p.Click("FailBuyMovesButton"));
    EXPECT_EQ(moves, std::vector<int32_t>{10});
    EXPECT_EQ(MovesText(), "10 Moves");
}

// A listening view that goes away is never called again, and its slots go with it.
TEST_F(Announcements, ADestroyedViewIsNotCalled) {
    p.h.PlayLevel(0);
    game::GameView* view = p.h.ui().gameView;
    engine::Text* text = view->movesTxt;
    game::rules::BoardSession& session = p.h.session();
    const size_t slots = session.onMovesChanged.SlotCount();
    p.h.engine().scene().Destroy(view);
    EXPECT_EQ(session.onMovesChanged.SlotCount(), slots - 1);
    session.SetMoves(9);
    EXPECT_EQ(text->text, "5 Moves");

    game::FreeAdsTimer& timer = *p.h.scene().freeAdsTimer;
    game::ShopView* shop = p.h.scene().shopView;
    engine::Text* countdown = shop->freeAdsTimerTxt;
    countdown->text = "untouched";
    ASSERT_TRUE(timer.ConsumeLife());  // starts the countdown: both signals fire
    EXPECT_NE(countdown->text, "untouched");
    countdown->text = "untouched";
    const size_t lifeSlots = timer.OnLivesChanged.SlotCount();
    const size_t timeSlots = timer.OnRecoveryTimeChanged.SlotCount();
    p.h.engine().scene().Destroy(shop);
    EXPECT_EQ(timer.OnLivesChanged.SlotCount(), lifeSlots - 1);
    EXPECT_EQ(timer.OnRecoveryTimeChanged.SlotCount(), timeSlots - 1);
    timer.GiveOneLife();
    p.h.Seconds(1.0);
    EXPECT_EQ(countdown->text, "untouched");
}

}  // namespace

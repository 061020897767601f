// The out-of-moves popup: buying moves at its price, the coin-shortage popup that takes over
// when the balance is short and gives LEVEL_FAIL back, the advertisement button that only
// clicks, the restart, and its effect.

#include <gtest/gtest.h>

#include <string>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardGenerator.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreCoinView.h"

namespace {

using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::GAME_STATE;

class FailPopup : public ::testing::Test {
protected:
    FailPopup() : p(PlayLevels(1, 3)) {}

    game::FailView& fail() { return *p.h.ui().failView; }
    game::MoreCoinView& shortage() { return *p.h.ui().moreCoinView; }
    game::rules::BoardSession& session() { return p.h.session(); }
    void SetCoins(int32_t coins) {
        p.gm().currentCoin = coins;
        p.h.settings().SetInt("Coin", coins);
    }

    PlayScreens p;
};

TEST_F(FailPopup, BuyingMovesNeedsTheFullPriceAndAnythingLessOpensTheShortagePopup) {
    struct Case {
        int32_t coins;
        bool bought;
    };
    const Case cases[] = {{251, true}, {250, true}, {249, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        SetCoins(c.coins);
        ASSERT_TRUE(p.FailLevel(0));
        game::TileHolder* cell = p.h.Cell(1, 1);
        const size_t clicks = p.Clicks();
        ASSERT_TRUE(p.Click("FailBuyMovesButton"));
        p.h.Seconds(0.2);
        EXPECT_FALSE(fail().isShow);
        EXPECT_FALSE(fail().vfx->activeSelf());
        if (c.bought) {
            EXPECT_EQ(p.Clicks(), clicks + 1);
            EXPECT_EQ(p.gm().currentCoin, c.coins - 250);
            EXPECT_EQ(p.h.settings().GetInt("Coin"), c.coins - 250);
            // The budget was spent: the purchase leaves exactly ten, on the same board.
            EXPECT_EQ(session().moves(), 10);
            EXPECT_EQ(p.h.ui().gameView->movesTxt->text, "10 Moves");
            EXPECT_EQ(p.h.Cell(1, 1), cell);
            EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
            EXPECT_FALSE(shortage().isShow);
        } else {
            // The shortage popup's show clicks too.
            EXPECT_EQ(p.Clicks(), clicks + 2);
            EXPECT_EQ(p.gm().currentCoin, c.coins);
            EXPECT_EQ(session().moves(), 0);
            EXPECT_TRUE(shortage().isShow);
            EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
            EXPECT_EQ(p.gm().popups().StateBeneath(&shortage()), GAME_STATE::LEVEL_FAIL);
            // The out-of-moves popup stepped aside: still open, beneath the shortage popup.
            EXPECT_EQ(p.gm().popups().Top(), &shortage());
            EXPECT_TRUE(p.gm().popups().Contains(&fail()));
            // Closing it hands back to the out-of-moves popup, shown and usable: the level can
            // still be saved once the coins are there.
            ASSERT_TRUE(p.Click("MoreCoinCloseButton"));
            p.h.Seconds(0.2);
            EXPECT_FALSE(shortage().isShow);
            EXPECT_TRUE(fail().isShow);
            EXPECT_TRUE(fail().vfx->activeSelf());
            EXPECT_EQ(p.state(), GAME_STATE::LEVEL_FAIL);
            EXPECT_EQ(p.gm().popups().Top(), &fail());
            // The board stays inert meanwhile.
            p.h.TapCell(1, 1);
            p.h.Seconds(0.5);
            EXPECT_EQ(p.h.Cell(1, 1), cell);
            EXPECT_EQ(session().tilesLeft(), 1);
            SetCoins(250);
            ASSERT_TRUE(p.Click("FailBuyMovesButton"));
            p.h.Seconds(0.2);
            EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
            EXPECT_EQ(session().moves(), 10);
            EXPECT_EQ(p.h.Cell(1, 1), cell);
            EXPECT_FALSE(fail().isShow);
        }
        EXPECT_TRUE(p.gm().popups().empty());
        p.gm().BackToHome();
        p.h.ui().gameView->HideView();
        p.h.Seconds(0.2);
    }
}

TEST_F(FailPopup, TheVideoButtonWithoutAVideoServiceClicksTwiceAndAddsNothing) {
    ASSERT_TRUE(p.FailLevel(0));
    const size_t clicks = p.Clicks();
    ASSERT_TRUE(p.Click("FailAdMovesButton"));
    p.h.Seconds(1.0);
    EXPECT_EQ(p.Clicks(), clicks + 2);
    EXPECT_EQ(session().moves(), 0);
    EXPECT_TRUE(fail().isShow);
    EXPECT_TRUE(fail().vfx->activeSelf());
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_FAIL);

    // The reward handler, which a watched video calls: five moves, and play resumes, silently.
    const size_t before = p.Clicks();
    fail().EarnReward();
    EXPECT_EQ(session().moves(), 5);
    EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
    EXPECT_EQ(p.h.ui().gameView->movesTxt->text, "5 Moves");
    EXPECT_FALSE(fail().vfx->activeSelf());
    EXPECT_EQ(p.Clicks(), before);
}

TEST_F(FailPopup, RestartBuildsTheLevelAgainWithItsFullBudget) {
    ASSERT_TRUE(p.FailLevel(0));
    game::TileHolder* oldCell = p.h.Cell(1, 1);
    ASSERT_TRUE(p.Click("FailRestartButton"));
    EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
    EXPECT_EQ(session().moves(), 3);
    EXPECT_NE(p.h.Cell(1, 1), oldCell);
    EXPECT_EQ(p.h.ui().gameView->movesTxt->text, "3 Moves");
    p.h.Seconds(0.2);
    EXPECT_FALSE(fail().isShow);
    EXPECT_FALSE(fail().vfx->activeSelf());
    // Running out again opens the popup again, with its effect.
    ASSERT_TRUE(p.RunOut());
    EXPECT_TRUE(fail().vfx->activeSelf());
}

}  // namespace

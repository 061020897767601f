// The booster-pack store and the coin-shortage popup: packs at their exact prices, the hand-over
// to the shortage popup, the texts of each pack, and the game state each popup holds and gives
// back.

#include <gtest/gtest.h>

#include <string>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"

namespace {

using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::GAME_STATE;
using ButtonState = game::BoosterButton::BOOSTER_STATE;
using Pack = game::MoreBoosterView::POPUP_TYPE;

class StorePopups : public ::testing::Test {
protected:
    // Four levels, because Start plays index 3.
    StorePopups() : p(PlayLevels(4)) {}

    game::MoreBoosterView& store() { return *p.h.ui().moreBoosterView; }
    game::MoreCoinView& shortage() { return *p.h.ui().moreCoinView; }
    game::GameView& view() { return *p.h.ui().gameView; }
    // On the fourth level, with no boosters and `coins`; both booster buttons offer the store.
    void Start(int32_t coins) {
        game::GameManager& gm = p.gm();
        // The counts are set both in the manager and in the settings, so that the two agree before
        // a purchase changes them and the tests compare both. The level starts last, with the
        // booster buttons then finding nothing left.
        gm.currentCoin = coins;
        gm.currentHammerBooster = 0;
        gm.currentBombBooster = 0;
        p.h.settings().SetInt("Coin", coins);
        p.h.settings().SetInt("Hammer", 0);
        p.h.settings().SetInt("Bomb", 0);
        p.h.PlayLevel(3);
    }
    // Needs the level from Start, where an empty booster's button leads to the store. It returns
    // void because the ASSERT macros can only be used in such functions.
    void Open(const char* button) {
        ASSERT_TRUE(p.Click(button));
        p.h.Seconds(0.2);
        ASSERT_TRUE(store().isShow);
    }

    PlayScreens p;
};

// Each pack is tried at its price and one coin below. Hammers are also bought with 523 coins,
// leaving 323, and bombs refused at 200, which would pass if the hammers' price were applied to
// both.
TEST_F(StorePopups, PacksSellAtTheirExactPricesAndAnythingLessOpensTheShortagePopup) {
    struct Case {
        Pack pack;
        int32_t coins;
        bool bought;
    };
    const Case cases[] = {
        {Pack::HAMMER, 200, true}, {Pack::HAMMER, 199, false}, {Pack::HAMMER, 523, true},
        {Pack::BOMB, 350, true},   {Pack::BOMB, 349, false},   {Pack::BOMB, 200, false},
    };
    for (const Case& c : cases) {
        const bool hammer = c.pack == Pack::HAMMER;
        SCOPED_TRACE(std::string(hammer ? "hammers" : "bombs") + " with " +
                     std::to_string(c.coins) + " coins");
        Start(c.coins);
        Open(hammer ? "HammerBooster" : "BombBooster");
        EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
        const int32_t price = hammer ? 200 : 350;
        // Taken once the store is open, so the clicks made on the way there are not counted.
        const size_t clicks = p.Clicks();
        ASSERT_TRUE(p.Click("MoreBoosterBuyButton"));
        p.h.Seconds(0.2);
        EXPECT_FALSE(store().isShow);
        game::BoosterButton& button = hammer ? *view().hammerBtn : *view().bombBtn;
        // Copied after the purchase has gone through; read any earlier, it would still be the 0
        // set by Start.
        const int32_t owned = hammer ? p.gm().currentHammerBooster : p.gm().currentBombBooster;
        const char* key = hammer ? "Hammer" : "Bomb";
        if (c.bought) {
            // The buy button's click and the popup's own on closing.
            EXPECT_EQ(p.Clicks(), clicks + 2);
            EXPECT_EQ(p.gm().currentCoin, c.coins - price);
            EXPECT_EQ(p.h.settings().GetInt("Coin"), c.coins - price);
            // A pack holds three, added to none.
            EXPECT_EQ(owned, 3);
            EXPECT_EQ(p.h.settings().GetInt(key), 3);
            EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
            EXPECT_EQ(button.currentState, ButtonState::UNLOCK);
            EXPECT_EQ(button.countTxt->text, "3");
            EXPECT_FALSE(shortage().isShow);
        } else {
            // Buy, the hand-over, this popup's close and the shortage popup's show.
            EXPECT_EQ(p.Clicks(), clicks + 4);
            // A refused purchase takes no coins and gives no boosters, so the button goes on
            // offering the store.
            EXPECT_EQ(p.gm().currentCoin, c.coins);
            EXPECT_EQ(owned, 0);
            EXPECT_EQ(button.currentState, ButtonState::ADD);
            EXPECT_TRUE(shortage().isShow);
            // The store has closed by now, so this state is held by the shortage popup.
            EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
            // Closing it returns to the state before the store opened.
            ASSERT_TRUE(p.Click("MoreCoinOkButton"));
            p.h.Seconds(0.2);
            EXPECT_FALSE(shortage().isShow);
            EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        }
        // Back to the home screen with the level's view faded out, so the next case can start its
        // level afresh.
        p.gm().BackToHome();
        view().HideView();
        p.h.Seconds(0.2);
    }
}

TEST_F(StorePopups, EachPackShowsItsOwnTitleDescriptionAmountPriceAndPicture) {
    struct Case {
        const char* button;
        const char* title;
        const char* description;
        const char* price;
        bool hammerIcon;
    };
    // The hammers come round again after the bombs because the same view serves both packs: every
    // text and both icons have to be set on each opening, or the bombs' would remain.
    const Case cases[] = {
        {"HammerBooster", "HAMMER", "Destroy a tile on the board", "200", true},
        {"BombBooster", "BOMB", "Destroy several tiles around", "350", false},
        {"HammerBooster", "HAMMER", "Destroy a tile on the board", "200", true},
    };
    // Once is enough for all the cases: the store is closed without buying, so the coins and the
    // empty boosters stay as they are.
    Start(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Open(c.button);
        EXPECT_EQ(store().boosterTitle->text, c.title);
        EXPECT_EQ(store().boosterDes->text, c.description);
        EXPECT_EQ(store().moreBoosterValue->text, "3");
        EXPECT_EQ(store().priceTxt->text, c.price);
        EXPECT_EQ(store().hammerIcon->activeSelf(), c.hammerIcon);
        EXPECT_EQ(store().bombIcon->activeSelf(), !c.hammerIcon);
        ASSERT_TRUE(p.Click("MoreBoosterCloseButton"));
        p.h.Seconds(0.2);
        EXPECT_FALSE(store().isShow);
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
    }
    EXPECT_EQ(p.gm().currentCoin, 1000);
}

TEST_F(StorePopups, WhileAStorePopupIsOpenTheBoardTakesNoTap) {
    // With no coins the buy button is sure to lead to the shortage popup further down.
    Start(0);
    Open("HammerBooster");
    p.h.TapCell(1, 1);
    // Half a second gives a tap that did get through time to show in the moves or the tiles.
    p.h.Seconds(0.5);
    EXPECT_EQ(p.h.session().moves(), 5);
    EXPECT_EQ(p.h.session().tilesLeft(), 1);
    // The store hands over to the shortage popup, which holds POP_UP in turn.
    ASSERT_TRUE(p.Click("MoreBoosterBuyButton"));
    p.h.Seconds(0.2);
    ASSERT_TRUE(shortage().isShow);
    p.h.TapCell(1, 1);
    p.h.Seconds(0.5);
    EXPECT_EQ(p.h.session().moves(), 5);
    ASSERT_TRUE(p.Click("MoreCoinCloseButton"));
    // Once it has faded out, the board takes taps again.
    p.h.Seconds(0.2);
    p.h.TapCell(1, 1);
    // The same square now costs a move, from 5 to 4, which shows that the earlier taps failed
    // because of the popups and not because the square was empty.
    EXPECT_EQ(p.h.session().moves(), 4);
}

TEST_F(StorePopups, TheShortagePopupGivesBackWhateverStateItReplaced) {
    const GAME_STATE states[] = {GAME_STATE::IN_HOME, GAME_STATE::IN_GAME, GAME_STATE::LEVEL_FAIL,
                                 GAME_STATE::HAMMER_BOOSTER};
    for (GAME_STATE before : states) {
        SCOPED_TRACE(static_cast<int>(before));
        // The state is set directly, without its screen, since the popup only has to remember
        // whichever state it finds. HAMMER_BOOSTER stands for a booster being aimed when the popup
        // comes up.
        p.gm().SetGameState(before);
        const size_t clicks = p.Clicks();
        // Shown directly and not through the store, so the state beneath is the one just set.
        shortage().ShowView();
        EXPECT_EQ(p.Clicks(), clicks + 1);
        EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
        p.h.Seconds(0.2);
        ASSERT_TRUE(p.Click("MoreCoinCloseButton"));
        // Its show and its hide each click.
        EXPECT_EQ(p.Clicks(), clicks + 2);
        // Checked before waiting for the fade: the state comes back with the closing click, while
        // isShow is only checked after the 0.2 s.
        EXPECT_EQ(p.state(), before);
        p.h.Seconds(0.2);
        EXPECT_FALSE(shortage().isShow);
    }
}

}  // namespace

// The in-game booster buttons: what a tap does in each state, by level and stock, the hint
// shown while a booster is armed, and the redraw when a count changes elsewhere.

#include <gtest/gtest.h>

#include <string>

#include "PlayScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/managers/BoardGenerator.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"

namespace {

using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::GAME_STATE;
using ButtonState = game::BoosterButton::BOOSTER_STATE;
using Pack = game::MoreBoosterView::POPUP_TYPE;

class BoosterButtons : public ::testing::Test {
protected:
    BoosterButtons() : p(Levels()) {}

    // Two tiles a level, so a booster on the middle one does not end it.
    static clearway::testing::GameHarness::Options Levels() {
        clearway::testing::GameHarness::Options options = PlayLevels(4);
        for (auto& level : options.levels) level.tiles.push_back({0, 0, 1});
        return options;
    }

    game::GameView& view() { return *p.h.ui().gameView; }
    game::BoosterView& hint() { return *p.h.ui().boosterView; }
    game::MoreBoosterView& store() { return *p.h.ui().moreBoosterView; }
    // Writes the live counts and the stored ones together, because the tests compare both after a
    // tap. The fields are set directly, not through AddHammer or AddBomb, so call this before
    // PlayLevel, whose level start draws the buttons from the new counts.
    void SetStock(int32_t hammers, int32_t bombs) {
        p.gm().currentHammerBooster = hammers;
        p.gm().currentBombBooster = bombs;
        p.h.settings().SetInt("Hammer", hammers);
        p.h.settings().SetInt("Bomb", bombs);
    }
    // Back to the home screen with every popup and hint closed.
    void Leave() {
        if (store().isShow) store().HideView();
        if (hint().isShow) hint().HideView();
        p.gm().BackToHome();
        view().HideView();
        p.h.Seconds(0.2);
    }

    PlayScreens p;
};

TEST_F(BoosterButtons, ATapLocksOffersTheStoreOrArmsByLevelAndStock) {
    enum class Outcome { Nothing, Store, Armed };
    struct Case {
        const char* button;
        int32_t level;
        int32_t stock;
        Outcome outcome;
        ButtonState after;
    };
    const Case cases[] = {
        {"HammerBooster", 1, 3, Outcome::Nothing, ButtonState::LOCK},
        {"BombBooster", 2, 3, Outcome::Nothing, ButtonState::LOCK},
        {"HammerBooster", 2, 3, Outcome::Armed, ButtonState::UNLOCK},
        {"HammerBooster", 2, 1, Outcome::Armed, ButtonState::UNLOCK},
        {"HammerBooster", 3, 0, Outcome::Store, ButtonState::ADD},
        {"BombBooster", 3, 2, Outcome::Armed, ButtonState::UNLOCK},
        {"BombBooster", 3, 1, Outcome::Armed, ButtonState::UNLOCK},
        {"BombBooster", 3, 0, Outcome::Store, ButtonState::ADD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on level index " + std::to_string(c.level) +
                     " with " + std::to_string(c.stock));
        const bool hammer = std::string(c.button) == "HammerBooster";
        SetStock(c.stock, c.stock);
        p.h.PlayLevel(c.level);
        game::BoosterButton& button = hammer ? *view().hammerBtn : *view().bombBtn;
        const size_t clicks = p.Clicks();
        ASSERT_TRUE(p.Click(c.button));
        p.h.Seconds(0.2);
        EXPECT_EQ(p.Clicks(), clicks + 1);
        EXPECT_EQ(button.currentState, c.after);
        const char* key = hammer ? "Hammer" : "Bomb";
        const int32_t owned = hammer ? p.gm().currentHammerBooster : p.gm().currentBombBooster;
        switch (c.outcome) {
            case Outcome::Nothing:
            case Outcome::Store:
                EXPECT_EQ(owned, c.stock);
                EXPECT_EQ(p.h.settings().GetInt(key), c.stock);
                EXPECT_TRUE(view().isShow);
                EXPECT_FALSE(hint().isShow);
                EXPECT_EQ(store().isShow, c.outcome == Outcome::Store);
                if (c.outcome == Outcome::Store) {
                    EXPECT_EQ(store().currentType, hammer ? Pack::HAMMER : Pack::BOMB);
                    EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
                } else {
                    EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
                }
                break;
            case Outcome::Armed:
                // Nothing is spent until it breaks a tile.
                EXPECT_EQ(owned, c.stock);
                EXPECT_EQ(p.h.settings().GetInt(key), c.stock);
                EXPECT_EQ(p.state(),
                          hammer ? GAME_STATE::HAMMER_BOOSTER : GAME_STATE::BOMB_BOOSTER);
                EXPECT_FALSE(view().isShow);
                EXPECT_TRUE(hint().isShow);
                EXPECT_EQ(hint().hammerTxt->activeSelf(), hammer);
                EXPECT_EQ(hint().bombTxt->activeSelf(), !hammer);
                EXPECT_EQ(button.countTxt->text, std::to_string(c.stock));
                EXPECT_TRUE(button.countTxt->gameObject()->activeSelf());
                EXPECT_FALSE(store().isShow);
                // The armed booster's button, pressed again, disarms it: play goes on with
                // the stock untouched, and the next tap on a tile is a plain tap.
                ASSERT_TRUE(p.Click(hammer ? "BoosterHammerHintButton" : "BoosterBombHintButton"));
                p.h.Seconds(0.3);
                EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
                EXPECT_TRUE(view().isShow);
                EXPECT_FALSE(hint().isShow);
                EXPECT_EQ(hammer ? p.gm().currentHammerBooster : p.gm().currentBombBooster,
                          c.stock);
                EXPECT_EQ(p.h.settings().GetInt(key), c.stock);
                {
                    const int32_t moves = p.h.session().moves();
                    p.h.TapCell(1, 1);
                    EXPECT_EQ(p.h.session().moves(), moves - 1);
                    EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
                }
                EXPECT_FALSE(store().isShow);
                break;
        }
        Leave();
    }
}

TEST_F(BoosterButtons, TheLastHammerIsSpentWhenItBreaksAndTheNextTapOffersTheStore) {
    SetStock(1, 0);
    p.h.PlayLevel(2);
    ASSERT_TRUE(p.Click("HammerBooster"));
    EXPECT_EQ(p.h.settings().GetInt("Hammer"), 1);
    EXPECT_EQ(view().hammerBtn->currentState, ButtonState::UNLOCK);
    p.h.Seconds(0.2);

    // The hint stays up while the hammer waits for a tile and while it works.
    p.h.TapCell(1, 1);
    EXPECT_EQ(p.state(), GAME_STATE::BOOSTER_WORKING);
    p.h.Seconds(0.5);
    EXPECT_TRUE(hint().isShow);
    const size_t clicks = p.Clicks();
    p.h.Seconds(0.7);
    // The routine's end hides the hint, with a click, and gives the display back.
    EXPECT_EQ(p.Clicks(), clicks + 1);
    ASSERT_EQ(p.state(), GAME_STATE::IN_GAME);
    EXPECT_FALSE(hint().isShow);
    EXPECT_FALSE(hint().hammerTxt->activeSelf());
    EXPECT_FALSE(hint().bombTxt->activeSelf());
    EXPECT_TRUE(view().isShow);
    EXPECT_EQ(p.h.settings().GetInt("Hammer"), 0);
    EXPECT_EQ(view().hammerBtn->currentState, ButtonState::ADD);

    ASSERT_TRUE(p.Click("HammerBooster"));
    p.h.Seconds(0.2);
    EXPECT_TRUE(store().isShow);
    EXPECT_EQ(store().currentType, Pack::HAMMER);
    EXPECT_EQ(store().boosterTitle->text, "HAMMER");
    EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
}

TEST_F(BoosterButtons, ACountChangedElsewhereRedrawsFromTheStoreWhateverTheLevel) {
    SetStock(0, 0);
    p.h.PlayLevel(0);
    game::BoosterButton& hammer = *view().hammerBtn;
    game::BoosterButton& bomb = *view().bombBtn;
    ASSERT_EQ(hammer.currentState, ButtonState::LOCK);
    // A gift of boosters on the first level: the buttons unlock with the new counts.
    p.gm().AddHammer(2);
    p.gm().AddBomb(1);
    EXPECT_EQ(hammer.currentState, ButtonState::UNLOCK);
    EXPECT_EQ(hammer.countTxt->text, "2");
    EXPECT_EQ(bomb.currentState, ButtonState::UNLOCK);
    EXPECT_EQ(bomb.countTxt->text, "1");
    // The stock goes from 1 to 0, and a redraw caused by a count gives LOCK at zero. A tap that
    // arms the last booster leaves ADD instead, so the two paths must be kept apart.
    p.gm().SubBomb();
    EXPECT_EQ(bomb.currentState, ButtonState::LOCK);
    EXPECT_EQ(bomb.countTxt->text, "0");
    EXPECT_FALSE(bomb.countTxt->gameObject()->activeSelf());
    EXPECT_TRUE(bomb.lockObj->activeSelf());
    // The next level start applies the level rule again.
    p.gm().Replay();
    // The stock is still 2 here, so the lock comes from the level and not from the count.
    EXPECT_EQ(hammer.currentState, ButtonState::LOCK);
}

}  // namespace

namespace {

// A press on a locked booster says when it opens, with the level as the player counts it.
TEST_F(BoosterButtons, ALockedBoosterSaysWhenItOpens) {
    const struct {
        const char* button;
        const char* notice;
    } cases[] = {
        {"HammerBooster", "Opens at level 3"},
        {"BombBooster", "Opens at level 4"},
        {"UndoBooster", "Opens at level 6"},
        {"HintBooster", "Opens at level 11"},
    };
    SetStock(3, 3);
    p.h.PlayLevel(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(p.Click(c.button));
        ASSERT_TRUE(view().NoticeShown());
        EXPECT_EQ(view().noticeTxt->text, c.notice);
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        EXPECT_FALSE(store().isShow);
    }
    p.h.Seconds(game::GameView::kNoticeSeconds + 0.1);
    EXPECT_FALSE(view().NoticeShown());
    EXPECT_EQ(p.gm().currentHammerBooster, 3);
    EXPECT_EQ(p.gm().currentBombBooster, 3);
}

}  // namespace

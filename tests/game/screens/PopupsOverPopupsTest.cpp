// GameManager's popups over the current screen: the states they give back as they close, in
// order or not, a popup that stepped aside for the one above it coming back, and leaving the
// level with popups open.

#include <gtest/gtest.h>

#include <vector>

#include "PlayScreens.h"
#include "content/ViewLayouts.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BaseView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"
#include "support/ProbeView.h"

namespace {

using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::GAME_STATE;

using clearway::testing::ProbeView;

class PopupsOverPopups : public ::testing::Test {
protected:
    PopupsOverPopups() : p(PlayLevels(4)) {
        engine::GameObject* canvas = p.h.scene().canvas->gameObject();
        lower = content::BuildBareView<ProbeView>(p.h.engine().scene(), canvas, "Lower");
        upper = content::BuildBareView<ProbeView>(p.h.engine().scene(), canvas, "Upper");
        p.gm().onGameStateChanged.Connect(nullptr,
                                          [this](GAME_STATE s) { announced.push_back(s); });
    }

    game::GameManager& gm() { return p.gm(); }

    PlayScreens p;
    ProbeView* lower = nullptr;
    ProbeView* upper = nullptr;
    std::vector<GAME_STATE> announced;
};

TEST_F(PopupsOverPopups, ClosingInAnyOrderEndsOnTheStateBeneathThemAll) {
    struct Case {
        const char* name;
        bool lowerFirst;
        GAME_STATE afterFirstClose;
    };
    const Case cases[] = {
        {"last opened first", false, GAME_STATE::LEVEL_FAIL},
        // The upper popup is still open: its state stands until it closes.
        {"lower first", true, GAME_STATE::POP_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.h.PlayLevel(0);
        announced.clear();
        gm().OpenPopup(lower, GAME_STATE::LEVEL_FAIL);
        gm().OpenPopup(upper);
        EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
        gm().ClosePopup(c.lowerFirst ? lower : upper);
        EXPECT_EQ(p.state(), c.afterFirstClose);
        gm().ClosePopup(c.lowerFirst ? upper : lower);
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        EXPECT_TRUE(gm().popups().empty());
        // Closing either again gives back nothing more.
        gm().ClosePopup(upper);
        gm().ClosePopup(lower);
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        std::vector<GAME_STATE> expected{GAME_STATE::LEVEL_FAIL, GAME_STATE::POP_UP};
        if (!c.lowerFirst) expected.push_back(GAME_STATE::LEVEL_FAIL);
        expected.push_back(GAME_STATE::IN_GAME);
        EXPECT_EQ(announced, expected);
        gm().BackToHome();
    }
}

TEST_F(PopupsOverPopups, OpeningAPopupAlreadyOpenChangesNothing) {
    p.h.PlayLevel(0);
    gm().OpenPopup(lower);
    gm().OpenPopup(upper);
    announced.clear();
    gm().OpenPopup(lower);
    gm().OpenPopup(upper, GAME_STATE::LEVEL_FAIL);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(gm().popups().Top(), upper);
    gm().ClosePopup(upper);
    gm().ClosePopup(lower);
    EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
}

// A win landing or the level being left while a popup is open sets the state of the screen
// now beneath it; closing the popup afterwards must not take the game back into play.
TEST_F(PopupsOverPopups, AStateSetByOtherMeansWhileAPopupIsOpenStands) {
    p.h.PlayLevel(0);
    gm().OpenPopup(upper);
    gm().SetGameState(GAME_STATE::LEVEL_CLEAR);
    gm().ClosePopup(upper);
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_TRUE(gm().popups().empty());
}

TEST_F(PopupsOverPopups, ClosingTheTopBringsBackAPopupThatSteppedAsideForIt) {
    p.h.PlayLevel(0);
    lower->ShowView();
    gm().OpenPopup(lower, GAME_STATE::LEVEL_FAIL);
    p.h.Seconds(0.2);
    // Off screen, but still open beneath the next one.
    lower->HideView();
    gm().OpenPopup(upper);
    p.h.Seconds(0.2);
    ASSERT_FALSE(lower->isShow);
    gm().ClosePopup(upper);
    EXPECT_TRUE(lower->IsOpen());
    p.h.Seconds(0.2);
    EXPECT_TRUE(lower->isShow);
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_FAIL);
    EXPECT_EQ(gm().popups().Top(), lower);
    // Closed from beneath, a popup is not brought back.
    gm().OpenPopup(upper);
    lower->HideView();
    gm().ClosePopup(lower);
    gm().ClosePopup(upper);
    p.h.Seconds(0.2);
    EXPECT_FALSE(lower->isShow);
}

// Leaving the level through the game flow with a store popup still open: no popup is left to
// return to, and closing the store afterwards keeps the state the game went to.
TEST_F(PopupsOverPopups, LeavingTheLevelForgetsTheOpenPopups) {
    struct Case {
        const char* name;
        void (game::GameManager::*leave)();
        GAME_STATE after;
    };
    const Case cases[] = {{"home", &game::GameManager::BackToHome, GAME_STATE::IN_HOME},
                          {"replay", &game::GameManager::Replay, GAME_STATE::IN_GAME}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boosters come with the fourth level; with none left the button offers the store.
        gm().currentHammerBooster = 0;
        p.h.PlayLevel(3);
        ASSERT_TRUE(p.Click("HammerBooster"));
        p.h.Seconds(0.2);
        game::MoreBoosterView& store = *p.h.ui().moreBoosterView;
        ASSERT_TRUE(store.isShow);
        ASSERT_EQ(gm().popups().Top(), &store);
        (gm().*c.leave)();
        EXPECT_TRUE(gm().popups().empty());
        EXPECT_EQ(p.state(), c.after);
        store.HideView();
        EXPECT_EQ(p.state(), c.after);
        p.h.Seconds(0.2);
        gm().BackToHome();
        p.h.ui().gameView->HideView();
        p.h.Seconds(0.2);
    }
}

}  // namespace

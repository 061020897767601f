// The free-coins popup: opened from the home screen, it holds the game in POP_UP, shows the claim
// button or the countdown as the free-ads timer has claims, and follows the timer while open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/io/Int64Text.h"
#include "engine/io/TimeSpan.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/managers/GameManager.h"
#include "game/ui/HomeView.h"
#include "game/ui/ShopView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using game::GAME_STATE;

// Fixture for the popup tests. A test calls Start first, since the helpers below it read the
// running harness, and then usually Open. Calling Start again swaps in a new game, which lets one
// test loop over several stored states.
class FreeCoinsPopup : public ::testing::Test {
protected:
    // A negative claims value stores nothing, so the timer begins as on a first start, with every
    // claim. Otherwise the count is stored together with a start time, because the timer ignores a
    // count that has none. That start equals the harness's own time, so no period has run out and
    // the catch-up adds no claim.
    static GameHarness::Options Options(int32_t claims) {
        GameHarness::Options options;
        options.levels = {clearway::testing::MakeLevel(3, 3, 5, {{0, 0, 1}, {2, 2, 3}})};
        if (claims >= 0) {
            options.storedInts["FreeAdsNumber"] = claims;
            options.storedStrings["FreeAdsRecoveryTime"] =
                engine::Int64ToString(options.now.Ticks());
        }
        return options;
    }

    void Start(int32_t claims = -1) {
        h = std::make_unique<GameHarness>(Options(claims));
        h->StartGame();
        // Drops the sounds of the start, so that Clicks counts from zero in each test.
        h->audio().Clear();
    }

    // A failed ASSERT here leaves only this helper, and the calling test runs on.
    void Open() {
        ASSERT_TRUE(h->ClickButton(h->FindButton("HomeFreeCoinsButton")));
        h->Seconds(0.2);
        ASSERT_TRUE(shop().isShow);
    }

    game::ShopView& shop() { return *h->scene().shopView; }
    game::FreeAdsTimer& timer() { return *h->scene().freeAdsTimer; }
    bool ClaimShown() { return shop().getBtn->activeSelf(); }
    // timerTxt is the object switched on and off; the countdown's words are in freeAdsTimerTxt.
    bool CountdownShown() { return shop().timerTxt->activeSelf(); }
    std::string Countdown() { return shop().freeAdsTimerTxt->text; }
    size_t Clicks() { return h->audio().CountPlays(content::sounds::kClick); }

    std::unique_ptr<GameHarness> h;
};

TEST_F(FreeCoinsPopup, HomeButtonOpensItOverTheHomeScreenInPopUpAndCloseRestores) {
    Start();
    Open();
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(h->ui().homeView->isShow);
    EXPECT_EQ(h->gameManager().currentGameState, GAME_STATE::POP_UP);
    // The home screen beneath takes no press while the popup is open.
    EXPECT_FALSE(h->ClickButton(h->FindButton("HomePlayButton")));
    EXPECT_EQ(h->gameManager().currentGameState, GAME_STATE::POP_UP);

    // Counted after the refused press, so the close button alone has to account for the one extra
    // click.
    const size_t clicks = Clicks();
    ASSERT_TRUE(h->ClickButton(h->FindButton("ShopCloseButton")));
    h->Seconds(0.2);
    EXPECT_FALSE(shop().isShow);
    EXPECT_EQ(h->gameManager().currentGameState, GAME_STATE::IN_HOME);
    EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(FreeCoinsPopup, ClosingRestoresTheStateItReplacedDuringALevel) {
    Start();
    h->PlayLevel(0);
    ASSERT_EQ(h->gameManager().currentGameState, GAME_STATE::IN_GAME);
    // Shown directly, because Open goes through a button of the home screen.
    shop().ShowView();
    h->Seconds(0.2);
    EXPECT_EQ(h->gameManager().currentGameState, GAME_STATE::POP_UP);
    // The board ignores taps while the popup holds the game.
    const int32_t moves = h->session().moves();
    h->TapCell(0, 0);
    EXPECT_EQ(h->session().moves(), moves);
    shop().HideView();
    h->Seconds(0.2);
    EXPECT_EQ(h->gameManager().currentGameState, GAME_STATE::IN_GAME);
}

TEST_F(FreeCoinsPopup, ShowsTheClaimButtonOrTheCountdownByTheClaimsLeft) {
    struct Case {
        int32_t claims;  // -1: nothing stored, a first start
        bool claim;
    };
    const Case cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claims);
        Start(c.claims);
        Open();
        EXPECT_EQ(ClaimShown(), c.claim);
        EXPECT_EQ(CountdownShown(), !c.claim);
        EXPECT_EQ(Countdown(), timer().RemainingTimeString());
        // One claim of ten shows the button while the countdown still runs, so "Full" appears only
        // for the first start.
        EXPECT_EQ(Countdown() == "Full", c.claims < 0);
    }
}

TEST_F(FreeCoinsPopup, FollowsTheTimerWhileOpen) {
    Start(1);
    Open();
    ASSERT_TRUE(ClaimShown());

    // No frame runs between this call and the checks, so the popup has to change through the
    // timer's notification.
    ASSERT_TRUE(timer().ConsumeLife());
    EXPECT_FALSE(ClaimShown());
    EXPECT_TRUE(CountdownShown());

    timer().secondsToNextLife = 61.0;
    // One frame takes about 0.017 s off 61, and the 60.98 left is cut to whole seconds, giving
    // 01:00.
    h->Frames(1);
    EXPECT_EQ(Countdown(), "01:00");
    // Just before the claim comes back, then the frame it does.
    timer().secondsToNextLife = 0.01;
    // 0.01 less one frame is below zero, which reads as 00:00; the claim itself comes back only in
    // the next frame.
    h->Frames(1);
    EXPECT_EQ(Countdown(), "00:00");
    h->Frames(1);
    EXPECT_EQ(timer().freeAdsNumber, 1);
    EXPECT_TRUE(ClaimShown());
    EXPECT_FALSE(CountdownShown());
    // One claim is still below the maximum, so a new full period of 1800 seconds begins in that
    // same frame.
    EXPECT_EQ(Countdown(), "30:00");
}

TEST_F(FreeCoinsPopup, DrawsTheTimerAsItIsWhenShown) {
    Start(3);
    // Whatever the popup showed last, showing it draws the timer's present state.
    shop().getBtn->SetActive(false);
    shop().timerTxt->SetActive(true);
    shop().freeAdsTimerTxt->text = "stale";
    // The countdown stands still and no frame runs before the checks, so the drawing must come
    // from ShowView itself.
    timer().calculateSteps = false;
    shop().ShowView();
    EXPECT_TRUE(ClaimShown());
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(Countdown(), timer().RemainingTimeString());
}

TEST_F(FreeCoinsPopup, ClaimButtonWithoutAVideoServiceOnlyClicks) {
    Start(4);
    Open();
    const int32_t coins = h->gameManager().currentCoin;
    // Removes the click made by Open, leaving the claim button's click as the only one expected.
    h->audio().Clear();
    ASSERT_TRUE(h->ClickButton(h->FindButton("ShopClaimButton")));
    // A full second passes so that a late reward or a second sound would show up in the checks.
    h->Seconds(1.0);
    EXPECT_EQ(h->audio().PlayedClips(), (std::vector<std::string>{content::sounds::kClick}));
    EXPECT_EQ(h->gameManager().currentCoin, coins);
    EXPECT_EQ(h->settings().GetInt("Coin"), coins);
    EXPECT_EQ(timer().freeAdsNumber, 4);
    EXPECT_TRUE(shop().isShow);
}

}  // namespace

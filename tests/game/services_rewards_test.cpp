// Rewarded videos and the four rewards they pay: the win popup's multiplied claim, the
// out-of-moves popup's extra moves, a skin's unlock and the free-coins claim. Each is paid once
// when a video has played to its end and is closed, and never after an early close or when
// there is no video.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/managers/GameManager.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/LocalRewardedVideoSdk.h"
#include "game/services/local/RewardedVideoScreen.h"
#include "game/ui/FailView.h"
#include "game/ui/ShopView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

using game::GAME_STATE;

// Consent does not apply and no interstitial fills, so nothing but the videos covers the game.
ServicesSetup::Options Videos() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    // Direct and mediated interstitials are both refused, because WorkingServices lets either of
    // them fill and one alone could cover the game.
    o.ads.interstitialLoadError = "No fill.";
    o.mediation.interstitialLoadError = "No fill.";
    return o;
}

// Watched and ClosedEarly both start from a loaded video and differ in when it is closed. With
// NoFill there is no video to open at all.
enum class Outcome { Watched, ClosedEarly, NoFill };

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Watched:
            return "watched to the end";
        case Outcome::ClosedEarly:
            return "closed early";
        case Outcome::NoFill:
            return "no video";
    }
    // Control gets here for a value outside the listed ones; without this line the function would
    // end without returning anything.
    return "";
}

// One reward, checked under every outcome. open runs before the reward button is pressed and check
// after the outcome has settled. open returns a value, so it can use EXPECT but not ASSERT, which
// needs a void function; the test looks for its failures afterwards.
struct RewardCase {
    std::string name;
    // Brings up the screen with the reward button and gives the button's name.
    std::function<std::string(ServicesRun&)> open;
    // Checks the game once everything has settled, paid or not.
    std::function<void(ServicesRun&, bool paid)> check;
};

game::GameManager& Gm(ServicesRun& run) {
    return run.h.gameManager();
}

// The coins before the reward, read when the button is pressed.
int32_t coinsBefore = 0;
// Shared by the open and check steps, which are separate lambdas. Each value belongs to the latest
// open that wrote it; the skin case neither sets nor reads them.
int32_t multiplierAtStart = 0;

std::vector<RewardCase> Rewards() {
    return {
        {"win popup: multiplied claim",
         [](ServicesRun& run) {
             run.h.PlayLevel(0);
             run.h.TapCell(1, 1);
             EXPECT_TRUE(run.h.RunUntil(
                 [&] { return Gm(run).currentGameState == GAME_STATE::LEVEL_CLEAR; }, 3.0));
             run.h.Seconds(4.0);
             coinsBefore = Gm(run).currentCoin;
             multiplierAtStart = run.h.ui().winView->multiCoin;
             return std::string("WinMultiClaimButton");
         },
         [](ServicesRun& run, bool paid) {
             game::WinView& win = *run.h.ui().winView;
             if (!paid) {
                 EXPECT_EQ(Gm(run).currentGameState, GAME_STATE::LEVEL_CLEAR);
                 EXPECT_TRUE(win.isShow);
                 EXPECT_EQ(Gm(run).currentCoin, coinsBefore);
                 return;
             }
             // The multiplier under the needle when the video started, however it moved since.
             EXPECT_EQ(Gm(run).currentGameState, GAME_STATE::IN_HOME);
             EXPECT_EQ(win.rewardMultiplier, multiplierAtStart);
             EXPECT_EQ(Gm(run).currentCoin, coinsBefore + win.coinReward * multiplierAtStart);
             EXPECT_EQ(run.h.settings().GetInt("Coin"), Gm(run).currentCoin);
         }},
        {"out of moves: five more moves",
         [](ServicesRun& run) {
             run.h.PlayLevel(0);
             run.h.session().SetMoves(0);  // the budget runs out with the tile still there
             EXPECT_TRUE(run.h.RunUntil([&] { return run.h.ui().failView->isShow; }, 4.0));
             coinsBefore = Gm(run).currentCoin;
             return std::string("FailAdMovesButton");
         },
         [](ServicesRun& run, bool paid) {
             EXPECT_EQ(run.h.session().moves(), paid ? game::FailView::kRewardedMoves : 0);
             EXPECT_EQ(Gm(run).currentGameState,
                       paid ? GAME_STATE::IN_GAME : GAME_STATE::LEVEL_FAIL);
             EXPECT_EQ(run.h.ui().failView->isShow, !paid);
             EXPECT_EQ(Gm(run).currentCoin, coinsBefore);
         }},
        {"skin picker: unlock a skin",
         [](ServicesRun& run) {
             EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HomeSkinButton")));
             run.h.Seconds(0.2);
             return std::string("SkinUnlockButton1");
         },
         [](ServicesRun& run, bool paid) {
             EXPECT_EQ(run.h.settings().GetInt("Shop1"), paid ? 1 : 0);
             EXPECT_EQ(run.h.settings().GetInt("Shop2"), 0);
             // The slot shows the skin's picture in place of its unlock button.
             EXPECT_EQ(run.h.FindButton("SkinUnlockButton1") == nullptr, paid);
         }},
        {"free coins: one claim",
         [](ServicesRun& run) {
             EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HomeFreeCoinsButton")));
             run.h.Seconds(0.2);
             coinsBefore = Gm(run).currentCoin;
             return std::string("ShopClaimButton");
         },
         [](ServicesRun& run, bool paid) {
             game::FreeAdsTimer& timer = *run.h.scene().freeAdsTimer;
             EXPECT_EQ(timer.freeAdsNumber, paid ? 9 : 10);
             EXPECT_EQ(Gm(run).currentCoin, coinsBefore + (paid ? 100 : 0));
             EXPECT_EQ(run.h.settings().GetInt("Coin"), Gm(run).currentCoin);
             EXPECT_EQ(run.h.settings().GetInt("FreeAdsNumber"), timer.freeAdsNumber);
             EXPECT_EQ(timer.RemainingTimeString() == "Full", !paid);
         }},
    };
}

// Runs every reward against every outcome, 4 x 3 = 12 games, each built from scratch so no coins,
// unlocks or counters carry over.
TEST(ServicesRewards, EachRewardIsPaidOnceForAWatchedVideoAndNeverOtherwise) {
    for (const RewardCase& reward : Rewards()) {
        for (const Outcome outcome : {Outcome::Watched, Outcome::ClosedEarly, Outcome::NoFill}) {
            SCOPED_TRACE(reward.name + ", " + Name(outcome));
            ServicesSetup::Options options = Videos();
            if (outcome == Outcome::NoFill) options.rewarded.loadError = "No fill.";
            ServicesRun run(options);
            run.h.StartGame();
            game::RewardedVideoControl& videos = *run.s.rewardedControl;
            game::LocalRewardedVideoSdk& sdk = *run.s.rewardedSdk;
            if (outcome != Outcome::NoFill) {
                // The press must come after a video is ready, otherwise a Watched or ClosedEarly
                // case would take the no-video path. Loading takes 1.0 second, well inside the
                // limit.
                ASSERT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 3.0));
            }
            const std::string button = reward.open(run);
            // Catches failed EXPECTs from open, which cannot stop the test themselves; pressing a
            // button on the wrong screen would only bury the cause.
            ASSERT_FALSE(::testing::Test::HasFailure());
            ASSERT_TRUE(run.h.ClickButton(run.h.FindButton(button)));

            if (outcome == Outcome::NoFill) {
                // A short notice, nothing on screen, nothing spent.
                EXPECT_TRUE(run.Logged(game::RewardedVideoControl::kNoVideoText));
                EXPECT_NE(run.Find("ServiceNotice"), nullptr);
                EXPECT_EQ(run.Find("RewardedVideo"), nullptr);
                // The notice has to go away by itself within this time, without a press from the
                // player.
                run.h.Seconds(3.0);
                EXPECT_EQ(run.Find("ServiceNotice"), nullptr);
                reward.check(run, false);
                EXPECT_EQ(sdk.shows(), 0);
                // There is no video screen to watch or close, so the rest of the loop body does
                // not apply.
                continue;
            }

            ASSERT_NE(sdk.screen(), nullptr);
            EXPECT_EQ(sdk.screen()->countdownTxt->text, "Reward in 5");
            // The video covers the screen it was asked from.
            EXPECT_FALSE(run.h.ClickButton(run.h.FindButton(button)));
            // Still one show: the second press on the covered button did not start another video.
            EXPECT_EQ(sdk.shows(), 1);
            run.h.Seconds(2.0);
            // The countdown began at 5 and two seconds have passed, leaving 3.
            EXPECT_EQ(sdk.screen()->countdownTxt->text, "Reward in 3");
            if (outcome == Outcome::Watched) {
                // Together with the two seconds above this makes 5.1, just past the countdown of
                // 5.0.
                run.h.Seconds(3.1);
                EXPECT_EQ(sdk.screen()->countdownTxt->text, "Reward earned!");
                // Earning and paying are separate steps: the service counts the reward when the
                // countdown ends, while the grant waits for the close.
                EXPECT_EQ(sdk.rewardsEarned(), 1);
                // Not before the player closes the video.
                EXPECT_FALSE(run.Logged("Rewarded video closed: reward granted."));
            }
            ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
            EXPECT_EQ(run.Find("RewardedVideo"), nullptr);
            // This close came after 2 of the 5 seconds, so the reward was not earned and the
            // player is told so.
            if (outcome == Outcome::ClosedEarly) {
                EXPECT_TRUE(run.Logged(game::RewardedVideoControl::kClosedEarlyText));
                EXPECT_NE(run.Find("ServiceNotice"), nullptr);
                EXPECT_EQ(sdk.rewardsEarned(), 0);
            }
            run.h.Seconds(1.0);
            reward.check(run, outcome == Outcome::Watched);
            // An exact count, so a reward granted twice for one video fails even if the game's
            // totals happen to look right.
            EXPECT_EQ(run.h.log().Count("Rewarded video closed: reward granted."),
                      outcome == Outcome::Watched ? 1u : 0u);
            // The next video is loaded for the next button.
            EXPECT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 2.0));
            // One load for the video just shown and one for its replacement; a closed early video
            // is replaced just like a watched one.
            EXPECT_EQ(sdk.loads(), 2);
        }
    }
}

TEST(ServicesRewards, AFreeClaimStartsTheTimersCountdown) {
    ServicesRun run(Videos());
    run.h.StartGame();
    game::RewardedVideoControl& videos = *run.s.rewardedControl;
    ASSERT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 3.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeFreeCoinsButton")));
    run.h.Seconds(0.2);
    game::ShopView& shop = *run.h.scene().shopView;
    EXPECT_EQ(shop.freeAdsTimerTxt->text, "Full");
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ShopClaimButton")));
    run.h.Seconds(5.1);
    // The countdown as the timer announces the claim taken.
    game::FreeAdsTimer& timer = *run.h.scene().freeAdsTimer;
    std::vector<std::string> shown;
    // Records the timer's text at the moment of each announcement. It is connected after the video
    // has played but before the close, so the first entry belongs to the claim itself and not to a
    // later tick.
    timer.OnLivesChanged.Connect(nullptr, [&] { shown.push_back(timer.RemainingTimeString()); });
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "30:00");
    run.h.Seconds(1.0);
    // A full countdown is 30 x 60 = 1800 seconds, so one second later about 1799 remain. The
    // tolerance allows for a few frames of difference.
    EXPECT_NEAR(timer.secondsToNextLife, 30 * 60 - 1.0, 0.05);
    EXPECT_EQ(shop.freeAdsTimerTxt->text, timer.RemainingTimeString());
    // Comparing the minutes alone shows that the label has moved on from 30:00 without fixing
    // which second it displays.
    EXPECT_EQ(shop.freeAdsTimerTxt->text.substr(0, 3), "29:");
    // Nine claims left: the claim button stays for the next one.
    EXPECT_TRUE(shop.getBtn->activeSelf());
    EXPECT_EQ(run.h.settings().GetInt("FreeAdsNumber"), 9);
}

// A close tapped hard on the heels of the claim: the claim's click brings the video up in the
// frame the close goes down, so the close lands on the video and the popup stays beneath it.
// The claim pays when the video closes, over the popup it came from.
TEST(ServicesRewards, ACloseRightAfterTheFreeClaimLandsOnTheVideo) {
    ServicesRun run(Videos());
    run.h.StartGame();
    game::RewardedVideoControl& videos = *run.s.rewardedControl;
    ASSERT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 3.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeFreeCoinsButton")));
    run.h.Seconds(0.2);
    game::ShopView& shop = *run.h.scene().shopView;
    const int32_t coins = Gm(run).currentCoin;
    const engine::Vec2 close = run.h.ButtonScreenPoint(run.h.FindButton("ShopCloseButton"));
    run.h.TapScreen(run.h.ButtonScreenPoint(run.h.FindButton("ShopClaimButton")));
    run.h.TapScreen(close);
    run.h.Frames(2);
    ASSERT_TRUE(videos.showing());
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_EQ(Gm(run).currentGameState, GAME_STATE::POP_UP);

    run.h.Seconds(5.1);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
    EXPECT_EQ(Gm(run).currentCoin, coins + shop.rewardCoins);
    EXPECT_EQ(run.h.settings().GetInt("FreeAdsNumber"), 9);
    EXPECT_EQ(run.h.log().Count("Rewarded video closed: reward granted."), 1u);
    EXPECT_TRUE(shop.IsOpen());
    // The popup the video covered closes as before.
    run.h.Seconds(1.0);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ShopCloseButton")));
    run.h.Seconds(1.0);
    EXPECT_FALSE(shop.IsOpen());
    EXPECT_EQ(Gm(run).currentGameState, GAME_STATE::IN_HOME);
}

TEST(ServicesRewards, AFailedShowSaysSoAndSpendsNothing) {
    ServicesSetup::Options options = Videos();
    // The video loads normally and fails when asked to appear, so this path differs from having no
    // video to begin with.
    options.rewarded.showError = "The player is gone.";
    ServicesRun run(options);
    run.h.StartGame();
    game::RewardedVideoControl& videos = *run.s.rewardedControl;
    ASSERT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 3.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeSkinButton")));
    run.h.Seconds(0.2);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("SkinUnlockButton2")));
    run.h.Seconds(1.0);
    EXPECT_TRUE(run.h.log().Contains(
        engine::LogLevel::Error,
        "Rewarded video failed to show with error : The player is gone. (code 1)"));
    EXPECT_TRUE(run.Logged(game::RewardedVideoControl::kNoVideoText));
    // The controller must leave its showing state after a failed show, or it would still believe a
    // video is up.
    EXPECT_FALSE(videos.showing());
    EXPECT_EQ(run.h.settings().GetInt("Shop2"), 0);
    // A fresh video is on its way for the next try.
    EXPECT_TRUE(run.h.RunUntil([&] { return videos.rewardedVideo != nullptr; }, 2.0));
}

TEST(ServicesRewards, AFailedLoadIsRetriedWithBackOff) {
    ServicesSetup::Options options = Videos();
    options.rewarded.loadError = "No fill.";
    ServicesRun run(options);
    const std::vector<double> failures =
        run.TimesOf("Rewarded video failed to load with error : No fill. (code 3)", 30.0);
    // Failures come about 3, 8 and 17 seconds after the first one. The next would follow after a
    // 16-second wait and a 1-second load, at 34, outside the 30 seconds watched.
    ASSERT_EQ(failures.size(), 4u);
    // Each gap is the back-off wait plus the 1.0-second load: 2 + 1, 4 + 1 and 8 + 1.
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{3.0, 5.0, 9.0}));
    // Changed through the running service, because ServicesRun took its options by value and an
    // edit to them here would have no effect.
    run.s.rewardedSdk->config().loadError = "";
    // The pending wait and load come to 16 + 1 = 17 seconds counted from the last failure, so 20
    // is enough.
    ASSERT_TRUE(run.WaitForLine("Rewarded video loaded.", 20.0));
    // A successful load puts the wait back to its first step of 2 seconds, so a later failure does
    // not inherit the long delay.
    EXPECT_EQ(run.s.rewardedControl->loadBackoff().Upcoming(), 2.0);
}

}  // namespace
}  // namespace clearway::servicestest

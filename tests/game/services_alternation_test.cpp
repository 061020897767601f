// The win popup's interstitial requests take turns between the two controllers.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/managers/GameManager.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalMediatedAdsSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

struct Outcome {
    int win;
    // The controller asked, by what came of it.
    std::string request;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "win " << o.win << ": " << o.request;
}

TEST(ServicesAlternation, ClearedLevelsAskTheControllersInTurn) {
    ServicesSetup::Options options = WorkingServices();
    options.consent.consentApplies = false;
    ServicesRun run(options);
    run.h.StartGame();
    // Both services have an interstitial ready before the first win.
    run.h.Seconds(3.0);

    std::vector<Outcome> outcomes;
    for (int win = 1; win <= 6; ++win) {
        SCOPED_TRACE(win);
        run.h.PlayLevel(0);
        run.h.TapCell(1, 1);
        ASSERT_TRUE(run.h.RunUntil(
            [&] { return run.h.gameManager().currentGameState == game::GAME_STATE::LEVEL_CLEAR; },
            3.0));
        ASSERT_EQ(game::GameManager::count, win);

        // The popup asks at the end of its reveal, 3.75 s after it opened.
        const int adsShows = run.s.adsSdk->interstitialShows();
        const int mediatedShows = run.s.mediatedSdk->shows();
        run.h.log().Clear();
        auto asked = [&] {
            return run.s.adsSdk->interstitialShows() > adsShows ||
                   run.s.mediatedSdk->shows() > mediatedShows ||
                   run.Logged("Interstitial ad is not ready yet.") ||
                   run.Logged("Interstitial not ready, reloading...");
        };
        run.h.Seconds(3.5);
        EXPECT_FALSE(asked());
        ASSERT_TRUE(run.h.RunUntil(asked, 0.5));
        std::string request;
        if (run.s.adsSdk->interstitialShows() > adsShows) request = "AdsControl showed";
        if (run.s.mediatedSdk->shows() > mediatedShows) request = "AdManager showed";
        if (run.Logged("Interstitial ad is not ready yet.")) request = "AdsControl not ready";
        if (run.Logged("Interstitial not ready, reloading...")) request = "AdManager reloading";
        outcomes.push_back({win, request});

        if (run.Find("HouseInterstitial")) {
            ASSERT_TRUE(run.h.RunUntil(
                [&] { return run.h.FindButton("HouseAdCloseButton") != nullptr; }, 3.5));
            ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));
        }
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("WinClaimButton")));
        ASSERT_TRUE(run.h.RunUntil(
            [&] { return run.h.gameManager().currentGameState == game::GAME_STATE::IN_HOME; },
            2.0));
        // Time for the next interstitial to arrive.
        run.h.Seconds(3.0);
    }

    // The banner controller after every odd win, the mediated one after every even win; each
    // loads a new ad as soon as a shown one is closed, so every request finds one ready.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{1, "AdsControl showed"},
                                              {2, "AdManager showed"},
                                              {3, "AdsControl showed"},
                                              {4, "AdManager showed"},
                                              {5, "AdsControl showed"},
                                              {6, "AdManager showed"}}));
}

// The multiplied claim's video can start before the reveal ends: the interstitial due then is
// skipped, not laid over the video the player chose, nor shown after it; the turns go on.
TEST(ServicesAlternation, NoInterstitialOpensOverARewardedVideo) {
    ServicesSetup::Options options = WorkingServices();
    options.consent.consentApplies = false;
    ServicesRun run(options);
    run.h.StartGame();
    run.h.Seconds(3.0);
    run.h.PlayLevel(0);
    run.h.TapCell(1, 1);
    ASSERT_TRUE(run.h.RunUntil(
        [&] { return run.h.gameManager().currentGameState == game::GAME_STATE::LEVEL_CLEAR; },
        3.0));
    // The multiplied claim takes presses from 3.25 s; the interstitial is due at 3.75 s.
    ASSERT_TRUE(run.h.RunUntil(
        [&] { return run.h.ClickButton(run.h.FindButton("WinMultiClaimButton")); }, 3.6));
    ASSERT_TRUE(run.s.rewardedControl->showing());
    const int adsShows = run.s.adsSdk->interstitialShows();
    const int mediatedShows = run.s.mediatedSdk->shows();
    // Past the reveal's end, and on until the video has closed and paid.
    run.h.Seconds(1.0);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
    ASSERT_TRUE(run.WaitForLine("Rewarded video watched to the end.", 6.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
    ASSERT_TRUE(run.h.RunUntil(
        [&] { return run.h.gameManager().currentGameState == game::GAME_STATE::IN_HOME; }, 3.0));
    run.h.Seconds(2.0);
    EXPECT_EQ(run.s.adsSdk->interstitialShows(), adsShows);
    EXPECT_EQ(run.s.mediatedSdk->shows(), mediatedShows);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
}

}  // namespace
}  // namespace clearway::servicestest

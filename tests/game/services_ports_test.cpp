// The game's service ports as our local stand-ins serve them: readiness, and each completion told
// once, when the ad or video is gone, or at once when nothing could be shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/GameServices.h"
#include "game/services/RewardedVideoControl.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

// Starts a game run for each case, takes the service ports from GameServices, and drives them by
// hand. A request goes in through Show with a callback that counts or records, simulated time
// moves on in frames, the close button is clicked, and the record is then compared. The ports are
// looked up after StartGame, with the ServicesRun still alive.
const game::ServicePorts& Ports() {
    const game::ServicePorts* ports = game::GameServices::Ports();
    EXPECT_NE(ports, nullptr);
    // EXPECT_NE does not end the test, so a reference must still come back. The static empty set
    // outlives the call, and its null ports make the callers' ASSERT_NE stop them.
    static const game::ServicePorts none;
    return ports ? *ports : none;
}

TEST(ServicesPorts, EachInterstitialTellsItsCallerOnceItIsClosed) {
    struct Case {
        const char* name;
        std::shared_ptr<game::InterstitialService> game::ServicePorts::*port;
        // Whether an ad has arrived before the request.
        bool filled;
    };
    const Case cases[] = {
        {"banner controller's", &game::ServicePorts::interstitial, true},
        {"banner controller's, none loaded", &game::ServicePorts::interstitial, false},
        {"mediated", &game::ServicePorts::otherInterstitial, true},
        {"mediated, none loaded", &game::ServicePorts::otherInterstitial, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup::Options options = WorkingServices();
        options.consent.consentApplies = false;
        if (!c.filled) {
            options.ads.interstitialLoadError = "No fill.";
            options.mediation.interstitialLoadError = "No fill.";
        }
        ServicesRun run(options);
        run.h.StartGame();
        // Start and load delays add up to 0.5 + 1.5 = 2.0 seconds for one service and 0.8 + 2.0 =
        // 2.8 for the other, so 3.0 seconds leave room for both.
        run.h.Seconds(3.0);
        game::InterstitialService* ads = (Ports().*c.port).get();
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->IsReady(), c.filled);

        int closed = 0;
        ads->Show([&] { ++closed; });
        if (!c.filled) {
            // No frame has run since Show, so the completion must have come from inside the call.
            EXPECT_EQ(closed, 1);
            EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
            continue;
        }
        EXPECT_FALSE(ads->IsReady());
        // closeDelay is 3.0 seconds for both services, and the wait allows 3.5.
        ASSERT_TRUE(
            run.h.RunUntil([&] { return run.h.FindButton("HouseAdCloseButton") != nullptr; }, 3.5));
        EXPECT_EQ(closed, 0);
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));
        run.h.Seconds(1.0);
        EXPECT_EQ(closed, 1);
        // The next one is on its way, and the old completion is not told again.
        EXPECT_TRUE(run.h.RunUntil([&] { return ads->IsReady(); }, 5.0));
        EXPECT_EQ(closed, 1);
    }
}

TEST(ServicesPorts, ARewardedVideoTellsWhetherItWasEarned) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ServicesSetup::Options options = WorkingServices();
        options.consent.consentApplies = false;
        ServicesRun run(options);
        run.h.StartGame();
        game::RewardedVideoService* videos = Ports().rewardedVideo.get();
        ASSERT_NE(videos, nullptr);
        ASSERT_TRUE(run.h.RunUntil([&] { return videos->IsReady(); }, 3.0));

        std::vector<bool> answers;
        ASSERT_TRUE(videos->Show([&](bool earned) { answers.push_back(earned); }));
        // One on screen at a time.
        EXPECT_FALSE(videos->IsReady());
        EXPECT_FALSE(videos->Show([&](bool earned) { answers.push_back(earned); }));
        // The countdown is 5.0 seconds: 5.1 take the video past its end, 1.0 leaves it unearned.
        // Neither may answer before the close.
        run.h.Seconds(watched ? 5.1 : 1.0);
        EXPECT_TRUE(answers.empty());
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("RewardedVideoCloseButton")));
        // Comparing the whole list checks value and count together: an answer from the refused
        // second Show would add a second entry and fail.
        EXPECT_EQ(answers, std::vector<bool>{watched});
    }
}

TEST(ServicesPorts, NoVideoReadyMeansNothingShownAndNoAnswer) {
    ServicesSetup::Options options = WorkingServices();
    options.consent.consentApplies = false;
    options.rewarded.loadError = "No fill.";
    ServicesRun run(options);
    run.h.StartGame();
    game::RewardedVideoService* videos = Ports().rewardedVideo.get();
    ASSERT_NE(videos, nullptr);
    EXPECT_FALSE(videos->IsReady());
    bool answered = false;
    EXPECT_FALSE(videos->Show([&](bool) { answered = true; }));
    // Show has returned false, and two more seconds of frames make sure no late answer follows.
    run.h.Seconds(2.0);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(run.Logged(game::RewardedVideoControl::kNoVideoText));
}

}  // namespace
}  // namespace clearway::servicestest

// The mediated interstitial controller on the local mediating service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/AdManager.h"
#include "game/services/local/LocalMediatedAdsSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

using engine::LogLevel;
using engine::LogLine;

// 86 letters and digits, as the mediating service's account keys are.
const std::string kSecretKey =
    "Zq7RkP2vXw9LmN4bTc6YhJ1sGd8FuA3eKo5Wi0QrVy2xBn7MjH4gEt9CzS6aDl1UpO3fIk8NwR5vXe2QmT7cYb";
const std::string kUnit = "0f3a9c2b7d1e4a68";

const std::vector<std::string> kManagerLines = {"Mediated advertising SDK initialized.",
                                                "Interstitial Loaded",
                                                "Interstitial not ready, reloading..."};

ServicesSetup::Options Mediated() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    o.environment = [](const std::string& name) -> std::optional<std::string> {
        if (name == "CLEARWAY_SDK_KEY") return kSecretKey;
        if (name == "CLEARWAY_INTERSTITIAL_AD_UNIT_ID") return kUnit;
        return std::nullopt;
    };
    return o;
}

LogLine Info(const std::string& text) {
    return {LogLevel::Info, text};
}

TEST(ServicesAdManager, StartsAtCreationAndLoadsOnceTheServiceIsUp) {
    ServicesRun run(Mediated());
    game::LocalMediatedAdsSdk& sdk = *run.s.mediatedSdk;
    EXPECT_EQ(game::AdManager::Instance(), run.s.adManager.get());
    // Started at creation, with the key set first; nothing loads before it is up.
    EXPECT_EQ(sdk.initializeRequests(), 1);
    EXPECT_TRUE(sdk.keySetBeforeStart());
    EXPECT_TRUE(sdk.hasSdkKey());
    run.h.Seconds(0.7);
    EXPECT_EQ(sdk.loadRequests(), 0);
    EXPECT_EQ(run.LinesAmong(kManagerLines), std::vector<LogLine>{});

    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 1.0));
    EXPECT_EQ(run.LinesAmong(kManagerLines),
              (std::vector<LogLine>{Info("Mediated advertising SDK initialized."),
                                    Info("Interstitial Loaded")}));
    EXPECT_EQ(sdk.loadRequests(), 1);
    // The line is written at the request: the ad itself takes longer.
    EXPECT_FALSE(sdk.IsInterstitialReady(kUnit));
    run.h.Seconds(2.1);
    EXPECT_TRUE(sdk.IsInterstitialReady(kUnit));
    EXPECT_EQ(sdk.initializeRequests(), 1);
}

TEST(ServicesAdManager, TheAccountKeyIsNeverWrittenOut) {
    ServicesSetup::Options options = Mediated();
    ServicesRun run(options);
    run.h.Seconds(3.0);
    game::AdManager::Instance()->ShowInterstitial();
    run.h.Seconds(4.0);
    ASSERT_TRUE(run.Logged("Interstitial Loaded"));
    EXPECT_EQ(game::AdManager::Instance()->SDK_KEY, kSecretKey);
    for (const std::string& text : run.h.log().Texts()) {
        EXPECT_EQ(text.find(kSecretKey.substr(0, 12)), std::string::npos) << text;
    }
    EXPECT_FALSE(run.h.settings().HasKey("SDK_KEY"));
}

TEST(ServicesAdManager, AShowRequestShowsWhatIsReadyOrAsksForMore) {
    ServicesRun run(Mediated());
    game::LocalMediatedAdsSdk& sdk = *run.s.mediatedSdk;
    game::AdManager& manager = *run.s.adManager;

    // Up, but the first interstitial is still loading.
    run.h.Seconds(1.0);
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Lines(),
              (std::vector<LogLine>{Info("Interstitial not ready, reloading..."),
                                    Info("Interstitial Loaded")}));
    EXPECT_EQ(sdk.loadRequests(), 2);
    EXPECT_EQ(sdk.shows(), 0);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);

    // Ready: shown, without a word.
    ASSERT_TRUE(run.h.RunUntil([&] { return sdk.IsInterstitialReady(kUnit); }, 3.0));
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Lines(), std::vector<LogLine>{});
    EXPECT_EQ(sdk.shows(), 1);
    ASSERT_NE(run.Find("HouseInterstitial"), nullptr);
    ASSERT_TRUE(
        run.h.RunUntil([&] { return run.h.FindButton("HouseAdCloseButton") != nullptr; }, 3.5));
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);

    // A shown interstitial is not replaced on its own.
    run.h.Seconds(5.0);
    EXPECT_EQ(sdk.loadRequests(), 2);
    EXPECT_FALSE(sdk.IsInterstitialReady(kUnit));
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Texts(), (std::vector<std::string>{"Interstitial not ready, reloading...",
                                                             "Interstitial Loaded"}));
    EXPECT_EQ(sdk.shows(), 1);
}

TEST(ServicesAdManager, FailuresLeaveNothingReady) {
    struct Case {
        std::string name;
        std::function<void(ServicesSetup::Options&)> setUp;
        std::vector<LogLine> startUpLines;
    };
    const std::vector<Case> cases = {
        {"the service never comes up",
         [](auto& o) { o.mediation.startError = "Invalid account key."; },
         {}},
        {"loads find nothing",
         [](auto& o) { o.mediation.interstitialLoadError = "No fill."; },
         {Info("Mediated advertising SDK initialized."), Info("Interstitial Loaded")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup::Options options = Mediated();
        c.setUp(options);
        ServicesRun run(options);
        run.h.Seconds(5.0);
        EXPECT_EQ(run.LinesAmong(kManagerLines), c.startUpLines);
        run.h.log().Clear();
        run.s.adManager->ShowInterstitial();
        run.h.Seconds(5.0);
        EXPECT_EQ(run.h.log().Texts(),
                  (std::vector<std::string>{"Interstitial not ready, reloading...",
                                            "Interstitial Loaded"}));
        EXPECT_EQ(run.s.mediatedSdk->shows(), 0);
        EXPECT_FALSE(run.s.mediatedSdk->IsInterstitialReady(kUnit));
    }
}

}  // namespace
}  // namespace clearway::servicestest

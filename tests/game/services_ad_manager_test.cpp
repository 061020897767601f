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
// The manager gets this id through the environment, and the tests ask the service about the same
// id to see whether an ad is ready.
const std::string kUnit = "0f3a9c2b7d1e4a68";

// Passed to LinesAmong to pick these lines out of the log; others, such as the one announcing the
// advertising start, do not disturb the comparison.
const std::vector<std::string> kManagerLines = {"Mediated advertising SDK initialized.",
                                                "Interstitial Loaded",
                                                "Interstitial not ready, reloading..."};

// Returns the options by value, so a test can add a load or start error to its own copy before it
// builds the run.
ServicesSetup::Options Mediated() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    // Only these two names have a value; any other reads as unset, whatever the machine running
    // the test has defined.
    o.environment = [](const std::string& name) -> std::optional<std::string> {
        if (name == "CLEARWAY_SDK_KEY") return kSecretKey;
        if (name == "CLEARWAY_INTERSTITIAL_AD_UNIT_ID") return kUnit;
        return std::nullopt;
    };
    return o;
}

// Comparing whole lines checks the level along with the text.
LogLine Info(const std::string& text) {
    return {LogLevel::Info, text};
}

TEST(ServicesAdManager, StartsOnceConsentIsHandledAndLogsTheLoadWhenTheAdArrives) {
    ServicesRun run(Mediated());
    game::LocalMediatedAdsSdk& sdk = *run.s.mediatedSdk;
    EXPECT_EQ(game::AdManager::Instance(), run.s.adManager.get());
    // Nothing is started while the consent flow is still asking.
    run.h.Seconds(0.2);
    // The zero here and the one after the awaited line together pin the start to the end of the
    // consent flow.
    EXPECT_EQ(sdk.initializeRequests(), 0);
    ASSERT_TRUE(run.WaitForLine("Starting the advertising SDK now that consent is handled.", 1.0));
    EXPECT_EQ(sdk.initializeRequests(), 1);
    // The key must reach the service before the start request; the next check alone would not show
    // the order.
    EXPECT_TRUE(sdk.keySetBeforeStart());
    EXPECT_TRUE(sdk.hasSdkKey());
    // Consent does not apply here: the start carries a yes.
    EXPECT_TRUE(sdk.consentAtStart());
    // Stays just inside the 0.8 s a start takes, so no load may have been requested yet.
    run.h.Seconds(0.7);
    EXPECT_EQ(sdk.loadRequests(), 0);
    EXPECT_EQ(run.LinesAmong(kManagerLines), std::vector<LogLine>{});

    ASSERT_TRUE(run.WaitForLine("Mediated advertising SDK initialized.", 1.0));
    // The first load is requested by the time the start is reported, without anyone asking for an
    // ad.
    EXPECT_EQ(sdk.loadRequests(), 1);
    // The ad itself takes longer; the line waits for it.
    EXPECT_FALSE(run.Logged("Interstitial Loaded"));
    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 2.5));
    EXPECT_TRUE(sdk.IsInterstitialReady(kUnit));
    EXPECT_EQ(run.LinesAmong(kManagerLines),
              (std::vector<LogLine>{Info("Mediated advertising SDK initialized."),
                                    Info("Interstitial Loaded")}));
    EXPECT_EQ(sdk.initializeRequests(), 1);
    EXPECT_EQ(sdk.personalizedLoads(), 1);
}

TEST(ServicesAdManager, TheAccountKeyIsNeverWrittenOut) {
    ServicesSetup::Options options = Mediated();
    ServicesRun run(options);
    run.h.Seconds(3.0);
    // A show request is part of the run so that its log lines are searched for the key too.
    game::AdManager::Instance()->ShowInterstitial();
    run.h.Seconds(4.0);
    // Makes sure the manager really started and loaded with the key; a run that never used it
    // would pass the search below for nothing.
    ASSERT_TRUE(run.Logged("Interstitial Loaded"));
    EXPECT_EQ(game::AdManager::Instance()->SDK_KEY, kSecretKey);
    for (const std::string& text : run.h.log().Texts()) {
        // Searching for the first 12 characters also catches a key written out shortened.
        EXPECT_EQ(text.find(kSecretKey.substr(0, 12)), std::string::npos) << text;
    }
    EXPECT_FALSE(run.h.settings().HasKey("SDK_KEY"));
}

TEST(ServicesAdManager, AShowRequestShowsWhatIsReadyAndAClosedOneIsReplaced) {
    ServicesRun run(Mediated());
    game::LocalMediatedAdsSdk& sdk = *run.s.mediatedSdk;
    game::AdManager& manager = *run.s.adManager;

    // Up, but the first interstitial is still loading: the request joins it.
    ASSERT_TRUE(run.WaitForLine("Mediated advertising SDK initialized.", 2.0));
    // Emptied before each request, so the exact comparison that follows covers only what the
    // request itself logs.
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Lines(),
              (std::vector<LogLine>{Info("Interstitial not ready, reloading...")}));
    // The service counts the request as its second, though the first load is still running; the
    // single loaded line checked below shows that both end in one ad.
    EXPECT_EQ(sdk.loadRequests(), 2);
    EXPECT_EQ(sdk.shows(), 0);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 2.5));
    EXPECT_EQ(run.h.log().Count("Interstitial Loaded"), 1u);

    // Ready: shown, without a word.
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Lines(), std::vector<LogLine>{});
    EXPECT_EQ(sdk.shows(), 1);
    ASSERT_NE(run.Find("HouseInterstitial"), nullptr);
    // The close button is not there as soon as the ad opens, so the run goes on until it appears,
    // for at most 3.5 s.
    ASSERT_TRUE(
        run.h.RunUntil([&] { return run.h.FindButton("HouseAdCloseButton") != nullptr; }, 3.5));
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);

    // The closed one is replaced at once, and the next request finds it ready.
    run.h.Frames(2);
    // Two loads came before the ad was shown; closing it adds the third without another call to
    // the manager.
    EXPECT_EQ(sdk.loadRequests(), 3);
    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 2.5));
    EXPECT_TRUE(sdk.IsInterstitialReady(kUnit));
    run.h.log().Clear();
    manager.ShowInterstitial();
    EXPECT_EQ(run.h.log().Lines(), std::vector<LogLine>{});
    EXPECT_EQ(sdk.shows(), 2);
}

TEST(ServicesAdManager, FailedLoadsAreRetriedWithABackOffThatResetsOnSuccess) {
    ServicesSetup::Options options = Mediated();
    // Set before the run is built, so the very first load fails as well.
    options.mediation.interstitialLoadError = "No fill.";
    ServicesRun run(options);
    game::LocalMediatedAdsSdk& sdk = *run.s.mediatedSdk;
    // Each attempt takes the 2 s load, then waits 2, 4, 8, 16 s before the next.
    const std::vector<double> failures = run.TimesOf("Interstitial failed to load: No fill.", 45.0);
    ASSERT_EQ(failures.size(), 5u);
    // Each gap is the wait plus the next 2 s load: 2 + 2 = 4, 4 + 2 = 6, 8 + 2 = 10, 16 + 2 = 18.
    // The five failures span 38 s, which fits the 45 s window.
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{4.0, 6.0, 10.0, 18.0}));
    EXPECT_TRUE(
        run.h.log().Contains(engine::LogLevel::Error, "Interstitial failed to load: No fill."));
    EXPECT_FALSE(run.Logged("Interstitial Loaded"));

    // The network fills again: the pending retry loads, and the series starts over.
    sdk.config().interstitialLoadError = "";
    // No new request is made here; the retry already waiting picks up the changed setting. The
    // limit leaves room for a wait of 32 s and the 2 s load.
    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 40.0));
    EXPECT_TRUE(sdk.IsInterstitialReady(kUnit));
    // Back to the first wait of the series, not the one that would have followed 16 s.
    EXPECT_EQ(run.s.adManager->loadBackoff().Upcoming(), 2.0);
}

TEST(ServicesAdManager, AFailedStartIsReportedAndRetried) {
    ServicesSetup::Options options = Mediated();
    options.mediation.startError = "Invalid account key.";
    ServicesRun run(options);
    // Each start takes 0.8 s, then waits 2, then 4 s.
    const std::vector<double> failures =
        run.TimesOf("Mediated advertising SDK failed to start.", 12.0);
    ASSERT_EQ(failures.size(), 3u);
    // Measured from failure to failure: a 2 s wait and a 0.8 s start make 2.8, a 4 s wait and the
    // same start 4.8.
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{2.8, 4.8}));
    EXPECT_TRUE(run.h.log().Contains(LogLevel::Error,
                                     "Mediated advertising SDK failed to start. Retrying in 2 s."));
    EXPECT_EQ(run.LinesAmong(kManagerLines), std::vector<LogLine>{});
    // No load is requested as long as the service has not started.
    EXPECT_EQ(run.s.mediatedSdk->loadRequests(), 0);

    run.h.log().Clear();
    // Asking for an ad while the service is down gives the usual not-ready line and shows nothing.
    run.s.adManager->ShowInterstitial();
    EXPECT_EQ(run.h.log().Texts(),
              (std::vector<std::string>{"Interstitial not ready, reloading..."}));
    EXPECT_EQ(run.s.mediatedSdk->shows(), 0);

    run.s.mediatedSdk->config().startError = "";
    // The limit of 9.0 s covers a third wait of 8 s plus the 0.8 s start, 8.8 s in all.
    ASSERT_TRUE(run.WaitForLine("Mediated advertising SDK initialized.", 9.0));
    ASSERT_TRUE(run.WaitForLine("Interstitial Loaded", 2.5));
    EXPECT_TRUE(run.s.mediatedSdk->IsInterstitialReady(kUnit));
}

}  // namespace
}  // namespace clearway::servicestest

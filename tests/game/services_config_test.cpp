// The services' configuration: the shipped file, its reader, the environment overrides of the
// identifiers, and the quiet defaults of headless runs.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetPaths.h"
#include "content/GameConfig.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "game/services/AdManager.h"
#include "game/services/AdsControl.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/LocalAdsSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

// Checks how ServicesSetup::Options is filled from JSON text and from environment lookups, and
// what a game run does with the result. The earlier tests call LoadDefault and FromJson directly,
// most with a capturing log sink around the call, so the lines logged count as part of the result.
// The last two hand the options to a ServicesRun and inspect the service objects and the screen.
// The environment is a function that answers nullopt for an unset name, so each test supplies its
// own variables. Sinks are registered globally, so each test that adds one removes it again before
// checking.
TEST(ServicesConfig, TheShippedFileRunsTheServicesInFull) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(log);
    const ServicesSetup::Options o = ServicesSetup::Options::LoadDefault(
        [](const std::string&) { return std::optional<std::string>(); });
    engine::Log::RemoveSink(log);
    EXPECT_EQ(log->Lines(), std::vector<engine::LogLine>{});
    // A default set has this false, so true shows that the file was really read and the reader did
    // not fall back.
    EXPECT_TRUE(o.consent.consentApplies);
    // The defaults are not free of failures: a set built without a file has "No fill." for the
    // mediated interstitial, as the next test shows, so the shipped file has to override it for
    // this loop to pass.
    for (const std::string& failure :
         {o.consent.updateError, o.consent.formLoadError, o.consent.formShowError, o.ads.startError,
          o.ads.bannerLoadError, o.ads.interstitialLoadError, o.ads.showError,
          o.mediation.startError, o.mediation.interstitialLoadError, o.rewarded.loadError,
          o.rewarded.showError}) {
        EXPECT_EQ(failure, "");
    }
    EXPECT_EQ(o.analytics.dependencyStatus, 0);
    // Zero is inside the range the reader accepts, so this check, not the reader, keeps the
    // shipped delay above it.
    EXPECT_GT(o.ads.closeDelay, 0.0);
    EXPECT_EQ(o.rewarded.countdown, 5.0);
}

// Reads one good text over a default set, then feeds bad texts one by one and compares the whole
// message of each refusal.
TEST(ServicesConfig, TheReaderOverlaysKnownKeysAndRefusesWrongTypes) {
    ServicesSetup::Options o;
    std::string error;
    // The "unknown" key must not make the read fail. Whole numbers such as 5 are accepted for
    // fields of type double.
    ASSERT_TRUE(ServicesSetup::Options::FromJson(
        R"({"consent": {"applies": true, "formShowError": "Busy."},
            "ads": {"closeDelay": 5, "interstitialLoadError": ""},
            "rewarded": {"countdown": 3, "loadError": "No fill."},
            "analytics": {"dependencyStatus": 2}, "unknown": 1})",
        "services.json", &o, &error))
        << error;
    EXPECT_TRUE(o.consent.consentApplies);
    EXPECT_EQ(o.consent.formShowError, "Busy.");
    EXPECT_EQ(o.ads.closeDelay, 5.0);
    EXPECT_EQ(o.ads.interstitialLoadError, "");
    EXPECT_EQ(o.analytics.dependencyStatus, 2);
    EXPECT_EQ(o.rewarded.countdown, 3.0);
    EXPECT_EQ(o.rewarded.loadError, "No fill.");
    // Absent keys keep what they had.
    EXPECT_EQ(o.rewarded.loadDelay, ServicesSetup::Options().rewarded.loadDelay);
    // The text gives "interstitialLoadError" under "ads" only. The mediation key of the same name
    // keeps its default, so sections do not leak into each other.
    EXPECT_EQ(o.mediation.interstitialLoadError, "No fill.");
    EXPECT_EQ(o.ads.startDelay, ServicesSetup::Options().ads.startDelay);

    struct Case {
        std::string text;
        std::string error;
    };
    // A message starts with the name passed as the second argument, then gives the dotted path of
    // the key, the type wanted and the type found.
    const Case cases[] = {
        {"[1]", "services.json: the services configuration should be an object"},
        {R"({"consent": 3})", "services.json: \"consent\" should be an object, not number"},
        {R"({"consent": {"applies": "yes"}})",
         "services.json: \"consent.applies\" should be a boolean, not string"},
        {R"({"ads": {"startDelay": "soon"}})",
         "services.json: \"ads.startDelay\" should be a number, not string"},
        {R"({"analytics": {"dependencyStatus": true}})",
         "services.json: \"analytics.dependencyStatus\" should be a number, not boolean"},
        {R"({"ads": {"showError": 1}})",
         "services.json: \"ads.showError\" should be a string, not number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets fresh options, so a value changed by one refused text cannot hide in the
        // next.
        ServicesSetup::Options untouched;
        std::string message;
        EXPECT_FALSE(
            ServicesSetup::Options::FromJson(c.text, "services.json", &untouched, &message));
        EXPECT_EQ(message, c.error);
        // Two fields are sampled to show that a refused text leaves the target as it was.
        EXPECT_FALSE(untouched.consent.consentApplies);
        EXPECT_EQ(untouched.mediation.closeDelay, ServicesSetup::Options().mediation.closeDelay);
    }
    std::string message;
    EXPECT_FALSE(ServicesSetup::Options::FromJson("{", "services.json", &o, &message));
    // With position 0, rfind can match only at the very start, so this is a prefix test. The rest
    // of the parser's message is left open.
    EXPECT_EQ(message.rfind("services.json: line 1", 0), 0u) << message;
}

// Every delay of the services runs from 0 to 60 s: outside that it keeps its default, with one
// warning (an interstitial that can never be closed, a video that never ends, is no behaviour).
TEST(ServicesConfig, DelaysOutsideTheirRangeAreTheDefaultWithAWarning) {
    // Expected values come from here, but the warnings below spell out the defaults 3 and 5, so
    // changing a default means changing those texts too.
    const ServicesSetup::Options defaults;
    struct Case {
        const char* text;
        // Picks the field to compare, since each case may concern a different section.
        std::function<double(const ServicesSetup::Options&)> read;
        double expected;
        const char* warning;  // "" when none
    };
    // The upper bound is inclusive: 60 is kept without a warning, while 61 falls back to the
    // default.
    const Case cases[] = {
        {R"({"ads": {"closeDelay": 1e300}})",
         [](const ServicesSetup::Options& o) { return o.ads.closeDelay; }, defaults.ads.closeDelay,
         "services.json: \"ads.closeDelay\" is 1e+300, outside 0 to 60; the default 3 is used"},
        {R"({"mediation": {"closeDelay": -1}})",
         [](const ServicesSetup::Options& o) { return o.mediation.closeDelay; },
         defaults.mediation.closeDelay,
         "services.json: \"mediation.closeDelay\" is -1, outside 0 to 60; the default 3 is used"},
        {R"({"rewarded": {"countdown": -5}})",
         [](const ServicesSetup::Options& o) { return o.rewarded.countdown; },
         defaults.rewarded.countdown,
         "services.json: \"rewarded.countdown\" is -5, outside 0 to 60; the default 5 is used"},
        {R"({"rewarded": {"countdown": 60}})",
         [](const ServicesSetup::Options& o) { return o.rewarded.countdown; }, 60.0, ""},
        {R"({"consent": {"updateDelay": 61}})",
         [](const ServicesSetup::Options& o) { return o.consent.updateDelay; },
         defaults.consent.updateDelay, "services.json: \"consent.updateDelay\" is 61, outside"},
        {R"({"analytics": {"checkDelay": 1e300}})",
         [](const ServicesSetup::Options& o) { return o.analytics.checkDelay; },
         defaults.analytics.checkDelay,
         "services.json: \"analytics.checkDelay\" is 1e+300, outside 0 to 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto log = std::make_shared<engine::CaptureLogSink>();
        engine::Log::AddSink(log);
        ServicesSetup::Options o;
        std::string error;
        // Unlike a wrong type, a number out of range does not fail the read.
        EXPECT_TRUE(ServicesSetup::Options::FromJson(c.text, "services.json", &o, &error)) << error;
        engine::Log::RemoveSink(log);
        EXPECT_DOUBLE_EQ(c.read(o), c.expected);
        if (*c.warning) {
            // Stops the test here if the count is wrong, because the next lines index the first
            // entry.
            ASSERT_EQ(log->Lines().size(), 1u);
            EXPECT_EQ(log->Lines()[0].level, engine::LogLevel::Warning);
            // Only the start is compared, as some cases give a shortened warning that leaves out
            // the default used.
            EXPECT_EQ(log->Lines()[0].text.rfind(c.warning, 0), 0u) << log->Lines()[0].text;
        } else {
            EXPECT_TRUE(log->Lines().empty());
        }
    }
}

TEST(ServicesConfig, AnUnreadableFileFallsBackToTheQuietSet) {
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(log);
    // Named in the environment in place of the shipped one.
    const ServicesSetup::Options o =
        ServicesSetup::Options::LoadDefault([](const std::string& name) {
            // Only the file's path is answered; every other name counts as unset.
            return name == "CLEARWAY_SERVICES_FILE"
                       ? std::optional<std::string>("/nonexistent/services.json")
                       : std::nullopt;
        });
    engine::Log::RemoveSink(log);
    // Comparing the full list also proves that nothing else was logged. The ending is the system's
    // own error text.
    EXPECT_EQ(log->Texts(),
              (std::vector<std::string>{"services configuration: cannot read "
                                        "/nonexistent/services.json: No such file or directory"}));
    // The shipped file sets this to true, so false shows that it was not read as a second choice.
    EXPECT_FALSE(o.consent.consentApplies);
}

TEST(ServicesConfig, TheEnvironmentOverridesEachIdentifier) {
    // The iOS app identifier is not set here, which is why the rows without an override expect it
    // empty.
    content::GameConfig config;
    config.ads.androidAppId = "file-app";
    config.ads.androidBannerKey = "file-banner";
    config.ads.iosBannerKey = "file-ios-banner";
    config.ads.androidInterstitialKey = "file-interstitial";
    config.ads.iosInterstitialKey = "file-ios-interstitial";
    config.ads.sdkKey = "file-key";
    config.ads.interstitialAdUnitId = "file-unit";
    config.ads.rewardedAdUnitId = "file-rewarded";

    struct Case {
        std::string name;
        std::map<std::string, std::string> environment;
        // The order must match the list built from the live objects at the end of the loop.
        std::vector<std::string> expected;  // app, ios app, banner, ios banner, interstitial,
                                            // ios interstitial, key, unit, rewarded unit
    };
    // The last row separates unset from set to nothing: with CLEARWAY_SDK_KEY present but empty,
    // "file-key" gives way to an empty string instead of being kept.
    const Case cases[] = {
        {"nothing set",
         {},
         {"file-app", "", "file-banner", "file-ios-banner", "file-interstitial",
          "file-ios-interstitial", "file-key", "file-unit", "file-rewarded"}},
        {"every key set",
         {{"CLEARWAY_ANDROID_APPID", "env-app"},
          {"CLEARWAY_IOS_APPID", "env-ios-app"},
          {"CLEARWAY_ANDROID_BANNER_KEY", "env-banner"},
          {"CLEARWAY_IOS_BANNER_KEY", "env-ios-banner"},
          {"CLEARWAY_ANDROID_INTERESTITAL_KEY", "env-interstitial"},
          {"CLEARWAY_IOS_INTERESTITAL_KEY", "env-ios-interstitial"},
          {"CLEARWAY_SDK_KEY", "env-key"},
          {"CLEARWAY_INTERSTITIAL_AD_UNIT_ID", "env-unit"},
          {"CLEARWAY_REWARDED_AD_UNIT_ID", "env-rewarded"}},
         {"env-app", "env-ios-app", "env-banner", "env-ios-banner", "env-interstitial",
          "env-ios-interstitial", "env-key", "env-unit", "env-rewarded"}},
        {"set to nothing",
         {{"CLEARWAY_SDK_KEY", ""}, {"CLEARWAY_ANDROID_BANNER_KEY", ""}},
         {"file-app", "", "", "file-ios-banner", "file-interstitial", "file-ios-interstitial", "",
          "file-unit", "file-rewarded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup::Options options = WorkingServices();
        // The map is copied into the lambda, so the lookup does not depend on the lifetime of the
        // case.
        options.environment = [env = c.environment](const std::string& name) {
            auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        GameHarness::Options game = OneTapLevels();
        game.config = config;
        // No frame is run before the values are read, so the overrides must be in place once
        // construction ends.
        ServicesRun run(options, game);
        const game::AdsControl& ads = *run.s.adsControl;
        const game::AdManager& manager = *run.s.adManager;
        EXPECT_EQ((std::vector<std::string>{
                      ads.Android_AppID, ads.IOS_AppID, ads.Android_Banner_Key, ads.IOS_Banner_Key,
                      ads.androidInterstitialKey, ads.iosInterstitialKey, manager.SDK_KEY,
                      manager.INTERSTITIAL_AD_UNIT_ID, run.s.rewardedControl->adUnitId}),
                  c.expected);
    }
}

TEST(ServicesConfig, TheQuietSetLeavesTheScreenToTheGame) {
    ServicesSetup::Options options;
    // Answers unset for every name, so variables on the machine cannot change the outcome.
    options.environment = [](const std::string&) { return std::optional<std::string>(); };
    ServicesRun run(options);
    run.h.StartGame();
    // Gives the start and the loads time to happen, so that a missing form is not merely one that
    // has yet to come.
    run.h.Seconds(4.0);
    EXPECT_EQ(run.Find("ConsentForm"), nullptr);
    EXPECT_TRUE(run.Logged("Advertising SDK started, with consent handled."));
    EXPECT_NE(run.Find("HouseBannerCanvas"), nullptr);
    // Both interstitial services are asked, and each has to log its own refusal. The wait that
    // follows also covers an ad arriving late from the reload.
    run.s.adsControl->ShowInterstitialAd();
    run.s.adManager->ShowInterstitial();
    run.h.Seconds(4.0);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
    EXPECT_TRUE(run.Logged("Interstitial ad is not ready yet."));
    EXPECT_TRUE(run.Logged("Interstitial not ready, reloading..."));
    // The click succeeds only if nothing lies over the home screen's button.
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HomePlayButton")));
    // Videos fill, but only ever come up when a reward button asks.
    EXPECT_NE(run.s.rewardedControl->rewardedVideo, nullptr);
    EXPECT_EQ(run.Find("RewardedVideo"), nullptr);
}

}  // namespace
}  // namespace clearway::servicestest

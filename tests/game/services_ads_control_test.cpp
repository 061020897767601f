// The banner and interstitial controller on the local advertising service.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdsControl.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalBannerView.h"
#include "game/services/local/LocalInterstitialAd.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

using engine::LogLevel;
using engine::LogLine;

// Every line the controller writes starts with one of these.
const std::vector<std::string> kControllerLines = {
    "Initialization complete.",    "Banner view",
    "Creating banner view.",       "Loading banner ad.",
    "Showing banner view.",        "Hiding banner view.",
    "Destroying banner view.",     "Interstitial ad",
    "Loading interstitial ad.",    "Showing interstitial ad.",
    "Destroying interstitial ad.", "Unexpected error: Interstitial"};

LogLine Info(const std::string& text) {
    return {LogLevel::Info, text};
}
LogLine Error(const std::string& text) {
    return {LogLevel::Error, text};
}

ServicesSetup::Options WithUnits() {
    ServicesSetup::Options o = WorkingServices();
    o.consent.consentApplies = false;
    o.environment = [](const std::string& name) -> std::optional<std::string> {
        if (name == "CLEARWAY_ANDROID_BANNER_KEY") return "banner-unit-7";
        if (name == "CLEARWAY_ANDROID_INTERESTITAL_KEY") return "interstitial-unit-9";
        return std::nullopt;
    };
    return o;
}

game::AdsControl& Ads(ServicesRun& run) {
    return *run.s.adsControl;
}

// The controller's lines from the first one equal to `from` on.
std::vector<LogLine> ControllerLinesFrom(const ServicesRun& run, const std::string& from) {
    std::vector<LogLine> lines = run.LinesAmong(kControllerLines);
    auto it =
        std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == from; });
    return std::vector<LogLine>(it, lines.end());
}

TEST(ServicesAdsControl, StartUpLoadsTheBannerAndAnInterstitialOnTheNextFrame) {
    ServicesRun run(WithUnits());
    ASSERT_TRUE(run.WaitForLine("Initialization complete.", 2.0));
    EXPECT_TRUE(run.s.adsSdk->pauseOnBackground());
    // The loads wait for the main thread's next frame.
    EXPECT_FALSE(run.Logged("Creating banner view."));
    run.h.Frames(1);
    EXPECT_EQ(run.LinesAmong(kControllerLines),
              (std::vector<LogLine>{Info("Initialization complete."), Info("Creating banner view."),
                                    Info("Banner view created."), Info("Loading banner ad."),
                                    Info("Loading interstitial ad.")}));

    run.h.Seconds(2.0);
    EXPECT_EQ(ControllerLinesFrom(run, "Loading interstitial ad."),
              (std::vector<LogLine>{
                  Info("Loading interstitial ad."),
                  Info("Banner view loaded an ad with response : house-ad-1 skins for "
                       "banner-unit-7"),
                  Info("Showing banner view."), Info("Banner view recorded an impression."),
                  Info("Banner view paid 0 USD."),
                  Info("Interstitial ad loaded with response : house-ad-2 daily_gift for "
                       "interstitial-unit-9")}));
    EXPECT_EQ(run.s.adsSdk->lastInterstitialUnit(), "interstitial-unit-9");
    auto* banner = dynamic_cast<game::LocalBannerView*>(Ads(run).bannerView.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->adUnitId(), "banner-unit-7");
    EXPECT_NE(Ads(run).interstitialAd, nullptr);
    EXPECT_EQ(game::AdsControl::Instance(), run.s.adsControl.get());
}

TEST(ServicesAdsControl, TheBannerSitsInTheBannerZoneAndCoversNoButton) {
    ServicesRun run(WithUnits());
    run.h.StartGame();
    run.h.PlayLevel(0);
    ASSERT_TRUE(run.WaitForLine("Showing banner view.", 3.0));
    engine::Button* banner = run.h.FindButton("HouseAdBanner");
    ASSERT_NE(banner, nullptr);
    const engine::Rect zone =
        banner->gameObject()->GetComponent<engine::RectTransform>()->GetCanvasRect();
    // Canvas y grows upward: the banner zone is 1750 - 1920 from the top.
    EXPECT_GE(1920.0f - zone.yMax(), 1750.0f);
    EXPECT_LE(1920.0f - zone.yMin(), 1920.0f);
    EXPECT_FLOAT_EQ(zone.width, 960.0f);
    EXPECT_FLOAT_EQ(zone.center().x, 540.0f);

    int buttons = 0;
    for (engine::Button* other :
         run.h.engine().scene().FindObjectsOfType<engine::Button>(/*includeInactive=*/true)) {
        if (other == banner) continue;
        auto* rt = other->gameObject()->GetComponent<engine::RectTransform>();
        if (!rt || !rt->GetCanvas()) continue;
        const engine::Rect r = rt->GetCanvasRect();
        ++buttons;
        const bool overlaps = r.xMin() < zone.xMax() && zone.xMin() < r.xMax() &&
                              r.yMin() < zone.yMax() && zone.yMin() < r.yMax();
        EXPECT_FALSE(overlaps) << other->gameObject()->name();
    }
    EXPECT_GT(buttons, 5);

    EXPECT_TRUE(run.h.ClickButton(banner));
    EXPECT_TRUE(run.Logged("Banner view was clicked."));
}

TEST(ServicesAdsControl, AShowRequestBeforeAnythingLoadedShowsNothing) {
    ServicesRun run(WithUnits());
    run.h.Frames(1);
    // Before start-up, and again while the first interstitial is still on its way.
    for (double wait : {0.0, 1.0}) {
        SCOPED_TRACE(wait);
        run.h.Seconds(wait);
        const int loads = run.s.adsSdk->interstitialLoads();
        run.h.log().Clear();
        Ads(run).ShowInterstitialAd();
        EXPECT_EQ(run.h.log().Lines(),
                  (std::vector<LogLine>{Error("Interstitial ad is not ready yet.")}));
        run.h.Frames(1);
        EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
        EXPECT_EQ(run.s.adsSdk->interstitialShows(), 0);
        EXPECT_EQ(run.s.adsSdk->interstitialLoads(), loads);
    }
}

TEST(ServicesAdsControl, AClosedInterstitialIsReplacedByExactlyOneNewLoad) {
    ServicesRun run(WithUnits());
    ASSERT_TRUE(run.h.RunUntil([&] { return Ads(run).interstitialAd != nullptr; }, 5.0));
    std::shared_ptr<game::InterstitialAd> old = Ads(run).interstitialAd;
    auto* oldAd = dynamic_cast<game::LocalInterstitialAd*>(old.get());
    ASSERT_NE(oldAd, nullptr);
    ASSERT_TRUE(old->CanShowAd());
    const int loads = run.s.adsSdk->interstitialLoads();

    Ads(run).ShowInterstitialAd();
    EXPECT_FALSE(old->CanShowAd());
    ASSERT_NE(run.Find("HouseInterstitial"), nullptr);
    // The close button comes after the countdown; until then only the countdown is there.
    run.h.Seconds(2.9);
    EXPECT_EQ(run.h.FindButton("HouseAdCloseButton"), nullptr);
    ASSERT_NE(run.Find("HouseAdCountdown"), nullptr);
    EXPECT_EQ(oldAd->screen()->countdownTxt->text, "1");
    // The whole screen is the ad's: a press where the play button is lands on the ad's card.
    EXPECT_FALSE(run.h.ClickButton(run.h.FindButton("HomePlayButton")));
    run.h.Seconds(0.2);
    ASSERT_NE(run.h.FindButton("HouseAdCloseButton"), nullptr);
    EXPECT_EQ(run.Find("HouseAdCountdown"), nullptr);
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));

    EXPECT_EQ(
        ControllerLinesFrom(run, "Showing interstitial ad."),
        (std::vector<LogLine>{
            Info("Showing interstitial ad."), Info("Interstitial ad full screen content opened."),
            Info("Interstitial ad recorded an impression."), Info("Interstitial ad paid 0 USD."),
            Info("Interstitial ad was clicked."),
            Info("Interstitial ad full screen content closed."),
            Info("Destroying interstitial ad."), Info("Loading interstitial ad.")}));
    EXPECT_TRUE(oldAd->destroyed());
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
    EXPECT_EQ(run.s.adsSdk->interstitialLoads(), loads + 1);

    run.h.Seconds(5.0);
    EXPECT_EQ(run.s.adsSdk->interstitialLoads(), loads + 1);
    EXPECT_EQ(run.h.log().Count("Loading interstitial ad."), 2u);
    ASSERT_NE(Ads(run).interstitialAd, nullptr);
    EXPECT_NE(Ads(run).interstitialAd, old);
    EXPECT_TRUE(Ads(run).interstitialAd->CanShowAd());
}

TEST(ServicesAdsControl, AClickOnTheInterstitialIsReported) {
    ServicesRun run(WithUnits());
    ASSERT_TRUE(run.h.RunUntil([&] { return Ads(run).interstitialAd != nullptr; }, 5.0));
    Ads(run).ShowInterstitialAd();
    run.h.Frames(1);
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCardButton")));
    EXPECT_TRUE(run.Logged("Interstitial ad was clicked."));
    // A click does not close the ad.
    EXPECT_NE(run.Find("HouseInterstitial"), nullptr);
}

struct FailureCase {
    std::string name;
    std::function<void(ServicesSetup::Options&)> setUp;
    // Asks for an interstitial once start-up has settled.
    bool show;
    std::vector<LogLine> expectedAmongLines;
    int bannerLoads;
    int interstitialLoads;
    bool interstitialHeld;
};

TEST(ServicesAdsControl, FailuresAreLoggedAndOnlyACloseReloads) {
    const std::vector<FailureCase> cases = {
        {"banner has no fill",
         [](auto& o) { o.ads.bannerLoadError = "No fill."; },
         false,
         {Error("Banner view failed to load an ad with error : No fill. (code 3)")},
         1,
         1,
         true},
        {"interstitial has no fill",
         [](auto& o) { o.ads.interstitialLoadError = "No fill."; },
         true,
         {Error("Interstitial ad failed to load an ad with error : No fill. (code 3)"),
          Error("Interstitial ad is not ready yet.")},
         1,
         1,
         false},
        {"the ad source fails to start",
         [](auto& o) { o.ads.startError = "Adapter timed out."; },
         false,
         {Error("Banner view failed to load an ad with error : Adapter timed out. (code 0)"),
          Error("Interstitial ad failed to load an ad with error : Adapter timed out. (code 0)")},
         1,
         1,
         false},
        {"the interstitial fails to open",
         [](auto& o) { o.ads.showError = "The activity is gone."; },
         true,
         {Info("Showing interstitial ad."),
          Error("Interstitial ad failed to open full screen content with error : The activity "
                "is gone. (code 1)")},
         1,
         1,
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup::Options options = WithUnits();
        c.setUp(options);
        ServicesRun run(options);
        run.h.Seconds(3.0);
        if (c.show) Ads(run).ShowInterstitialAd();
        run.h.Seconds(10.0);

        std::vector<LogLine> errorsAndShows;
        for (const LogLine& line : run.LinesAmong(kControllerLines)) {
            if (line.level == LogLevel::Error || line.text == "Showing interstitial ad.") {
                errorsAndShows.push_back(line);
            }
        }
        EXPECT_EQ(errorsAndShows, c.expectedAmongLines);
        EXPECT_EQ(run.s.adsSdk->bannerLoads(), c.bannerLoads);
        EXPECT_EQ(run.s.adsSdk->interstitialLoads(), c.interstitialLoads);
        EXPECT_EQ(Ads(run).interstitialAd != nullptr, c.interstitialHeld);
        EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
    }
}

TEST(ServicesAdsControl, ALoadWithNeitherAdNorErrorIsReported) {
    ServicesRun run(WithUnits());
    run.s.adsSdk->deliverEmptyLoadResult = true;
    run.h.Seconds(3.0);
    EXPECT_TRUE(run.h.log().Contains(
        LogLevel::Error,
        "Unexpected error: Interstitial load event fired with null ad and null error."));
    EXPECT_EQ(Ads(run).interstitialAd, nullptr);
}

TEST(ServicesAdsControl, TheQuietShowAndTheBannerOperations) {
    ServicesRun run(WithUnits());
    ASSERT_TRUE(run.h.RunUntil([&] { return Ads(run).interstitialAd != nullptr; }, 5.0));
    run.h.Frames(1);

    // Another network selected: the quiet show does nothing.
    Ads(run).currentAdsType = static_cast<game::AdsControl::ADS_TYPE>(1);
    Ads(run).ShowInterstital();
    EXPECT_EQ(run.s.adsSdk->interstitialShows(), 0);
    Ads(run).currentAdsType = game::AdsControl::ADS_TYPE::AD_NETWORK;
    run.h.log().Clear();
    Ads(run).ShowInterstital();
    EXPECT_EQ(run.h.log().Texts(), std::vector<std::string>{});
    EXPECT_EQ(run.s.adsSdk->interstitialShows(), 1);
    EXPECT_NE(run.Find("HouseInterstitial"), nullptr);
    run.h.Frames(1);
    run.h.log().Clear();

    ASSERT_NE(run.Find("HouseBannerCanvas"), nullptr);
    Ads(run).HideBannerAd();
    EXPECT_EQ(run.Find("HouseBannerCanvas"), nullptr);
    Ads(run).ShowBannerAd();
    EXPECT_NE(run.Find("HouseBannerCanvas"), nullptr);
    // A new banner view replaces the old one.
    Ads(run).CreateBannerView();
    Ads(run).DestroyBannerAd();
    Ads(run).HideBannerAd();
    Ads(run).DestroyBannerAd();
    run.h.Frames(1);
    EXPECT_EQ(run.Find("HouseBannerCanvas"), nullptr);
    EXPECT_EQ(Ads(run).bannerView, nullptr);
    EXPECT_EQ(run.h.log().Texts(),
              (std::vector<std::string>{"Hiding banner view.", "Showing banner view.",
                                        "Creating banner view.", "Destroying banner view.",
                                        "Banner view created.", "Destroying banner view."}));
}

}  // namespace
}  // namespace clearway::servicestest

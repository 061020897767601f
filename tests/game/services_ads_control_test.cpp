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

// Answers for two variable names and gives nullopt for any other. The unit ids it hands out come
// back word for word in later checks, such as "house-ad-1 skins for banner-unit-7", so changing
// one here means changing those lines too.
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

// The reference points into the run's own controller, so it must not outlive the ServicesRun it
// came from.
game::AdsControl& Ads(ServicesRun& run) {
    return *run.s.adsControl;
}

// The controller's lines from the first one equal to `from` on.
std::vector<LogLine> ControllerLinesFrom(const ServicesRun& run, const std::string& from) {
    // LinesAmong keeps the lines that match an entry of kControllerLines, so a new controller
    // message has to be added there or these exact comparisons will not see it.
    std::vector<LogLine> lines = run.LinesAmong(kControllerLines);
    auto it =
        std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == from; });
    // If no line equals `from`, `it` is the end and the result is empty. A comparison with the
    // expected lines then fails as a normal mismatch and shows what is missing.
    return std::vector<LogLine>(it, lines.end());
}

TEST(ServicesAdsControl, StartUpLoadsTheBannerAndAnInterstitialOnTheNextFrame) {
    ServicesRun run(WithUnits());
    ASSERT_TRUE(run.WaitForLine("Initialization complete.", 2.0));
    EXPECT_TRUE(run.s.adsSdk->pauseOnBackground());
    // The loads wait for the main thread's next frame.
    EXPECT_FALSE(run.Logged("Creating banner view."));
    // One frame has to be enough to start both loads. The exact list below also fixes their order:
    // the banner view is made and asked to load before the interstitial.
    run.h.Frames(1);
    EXPECT_EQ(run.LinesAmong(kControllerLines),
              (std::vector<LogLine>{Info("Initialization complete."), Info("Creating banner view."),
                                    Info("Banner view created."), Info("Loading banner ad."),
                                    Info("Loading interstitial ad.")}));

    // Two seconds cover both loads: the banner takes 1 s and the interstitial 1.5 s, which is why
    // the banner's lines come first in the list. Starting from "Loading interstitial ad." leaves
    // out the lines already checked above.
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
    // The controller holds the banner through a general type; the cast reaches the local one,
    // which can tell its unit id. It gives null for another type, so the ASSERT must come before
    // the first use.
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
    // Both rectangles are compared in canvas units. The checks below put yMax at 170 or less and
    // yMin at 0 or more, and a width of 960 centred on 540 runs from x 60 to 1020.
    const engine::Rect zone =
        banner->gameObject()->GetComponent<engine::RectTransform>()->GetCanvasRect();
    // Canvas y grows upward: the banner zone is 1750 - 1920 from the top.
    EXPECT_GE(1920.0f - zone.yMax(), 1750.0f);
    EXPECT_LE(1920.0f - zone.yMin(), 1920.0f);
    EXPECT_FLOAT_EQ(zone.width, 960.0f);
    EXPECT_FLOAT_EQ(zone.center().x, 540.0f);

    int buttons = 0;
    // Inactive buttons are included, so those on closed popups and other screens have to keep
    // clear of the zone too, although they are not visible during this level.
    for (engine::Button* other :
         run.h.engine().scene().FindObjectsOfType<engine::Button>(/*includeInactive=*/true)) {
        // The banner fills its own zone and would always count as an overlap.
        if (other == banner) continue;
        auto* rt = other->gameObject()->GetComponent<engine::RectTransform>();
        if (!rt || !rt->GetCanvas()) continue;
        const engine::Rect r = rt->GetCanvasRect();
        ++buttons;
        // The comparisons are strict, so rectangles that just touch do not overlap: with
        // zone.yMax() at 170, a button whose yMin is 170 passes and one at 169 fails if their x
        // ranges cross.
        const bool overlaps = r.xMin() < zone.xMax() && zone.xMin() < r.xMax() &&
                              r.yMin() < zone.yMax() && zone.yMin() < r.yMax();
        EXPECT_FALSE(overlaps) << other->gameObject()->name();
    }
    // Without this the loop could pass by finding nothing to compare. At least six buttons must
    // have been measured.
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
        // Read after the wait and right before the request, so loads begun by start-up do not
        // count and a difference at the end can come from the request or the one frame after it.
        // The 1 s pass falls inside the first load: start-up takes 0.5 s and the load another 1.5
        // s.
        const int loads = run.s.adsSdk->interstitialLoads();
        // The check on Lines() covers the whole log, so start-up messages have to go first.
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
    // This second shared_ptr keeps the old ad alive after the controller lets go of it. That makes
    // it valid to ask oldAd whether it was destroyed, and the later comparison with the new ad
    // cannot be fooled by a reused address.
    std::shared_ptr<game::InterstitialAd> old = Ads(run).interstitialAd;
    auto* oldAd = dynamic_cast<game::LocalInterstitialAd*>(old.get());
    ASSERT_NE(oldAd, nullptr);
    ASSERT_TRUE(old->CanShowAd());
    const int loads = run.s.adsSdk->interstitialLoads();

    Ads(run).ShowInterstitialAd();
    // An ad can be shown once: CanShowAd() turns false as soon as it is on show, while the
    // controller still holds it.
    EXPECT_FALSE(old->CanShowAd());
    ASSERT_NE(run.Find("HouseInterstitial"), nullptr);
    // The close button comes after the countdown; until then only the countdown is there.
    run.h.Seconds(2.9);
    EXPECT_EQ(run.h.FindButton("HouseAdCloseButton"), nullptr);
    ASSERT_NE(run.Find("HouseAdCountdown"), nullptr);
    EXPECT_EQ(oldAd->screen()->countdownTxt->text, "1");
    // The whole screen is the ad's: a press where the play button is lands on the ad's card.
    EXPECT_FALSE(run.h.ClickButton(run.h.FindButton("HomePlayButton")));
    // The two waits add up to 3.1 s, just past the 3 s countdown. At 2.9 s the text is still "1";
    // now the countdown has given way to the close button.
    run.h.Seconds(0.2);
    ASSERT_NE(run.h.FindButton("HouseAdCloseButton"), nullptr);
    EXPECT_EQ(run.Find("HouseAdCountdown"), nullptr);
    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("HouseAdCloseButton")));

    // The click line comes from the press on the play button's place above, which landed on the
    // ad's card. Destroying comes before loading, so the closed ad is gone before its replacement
    // is asked for.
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

    // Long enough for the 1.5 s replacement load to finish and for a second, unwanted one to show
    // up. The two log lines counted below are the start-up load and this replacement.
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

TEST(ServicesAdsControl, AFailedBannerLoadIsRetriedWithADoublingBackOffUpToAMinute) {
    ServicesSetup::Options options = WithUnits();
    options.ads.bannerLoadError = "No fill.";
    ServicesRun run(options);
    // Each attempt takes the 1 s load, then waits 2, 4, 8 ... and at most 64 s.
    const std::vector<double> failures =
        run.TimesOf("Banner view failed to load an ad with error : No fill. (code 3)", 140.0);
    // The gaps add up to 132 s, so the seventh failure falls within the 140 s window, and an
    // eighth would come at least 65 s later. Changing the window or the load time changes this
    // count.
    ASSERT_EQ(failures.size(), 7u);
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{3.0, 5.0, 9.0, 17.0, 33.0, 65.0}));
    EXPECT_EQ(run.s.adsSdk->bannerLoads(), 7);
    // One banner view all along: a retry loads it again rather than making another.
    EXPECT_EQ(run.h.log().Count("Creating banner view."), 1u);
    EXPECT_EQ(run.Find("HouseBannerCanvas"), nullptr);

    // The network fills again: the pending retry shows a banner and the series starts over.
    run.s.adsSdk->config().bannerLoadError = "";
    // The wait in progress is at most 64 s and the load takes 1 s, so a successful retry is due
    // within 65 s even if the wait had only just begun.
    ASSERT_TRUE(run.WaitForLine("Showing banner view.", 66.0));
    EXPECT_NE(run.Find("HouseBannerCanvas"), nullptr);
    // Upcoming() is the wait the next failure would get. It was up at 64 s during the failures,
    // and 2 s shows that the success put it back to the first step.
    EXPECT_EQ(Ads(run).bannerBackoff().Upcoming(), 2.0);
}

TEST(ServicesAdsControl, AFailedInterstitialLoadIsRetriedAndASuccessResetsTheBackOff) {
    ServicesSetup::Options options = WithUnits();
    options.ads.interstitialLoadError = "No fill.";
    ServicesRun run(options);
    const std::string failed =
        "Interstitial ad failed to load an ad with error : No fill. (code 3)";
    std::vector<double> failures = run.TimesOf(failed, 40.0);
    ASSERT_EQ(failures.size(), 5u);
    // Each gap is the wait plus the 1.5 s load: 2 + 1.5, 4 + 1.5, 8 + 1.5, 16 + 1.5. They add up
    // to 36 s, which leaves room for five failures in 40 s.
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{3.5, 5.5, 9.5, 17.5}));
    // A show request meanwhile says so and leaves the retry to its time.
    const int loads = run.s.adsSdk->interstitialLoads();
    Ads(run).ShowInterstitialAd();
    EXPECT_TRUE(run.h.log().Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    EXPECT_EQ(run.s.adsSdk->interstitialLoads(), loads);

    run.s.adsSdk->config().interstitialLoadError = "";
    // The fifth failure set a wait of 32 s, so with the load the retry ends within 33.5 s.
    ASSERT_TRUE(run.h.RunUntil([&] { return Ads(run).interstitialAd != nullptr; }, 40.0));
    EXPECT_EQ(Ads(run).interstitialBackoff().Upcoming(), 2.0);
    // After a success the next failure waits 2 s again.
    run.s.adsSdk->config().interstitialLoadError = "No fill.";
    Ads(run).LoadInterstitialAd();
    // Counted from this call, the failures come at about 1.5 s and 5 s. The next would need 4 +
    // 1.5 s more and falls outside the 8 s.
    failures = run.TimesOf(failed, 8.0);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{3.5}));
}

TEST(ServicesAdsControl, AFailedStartIsReportedAsAFailureAndRetried) {
    ServicesSetup::Options options = WithUnits();
    options.ads.startError = "Adapter timed out.";
    ServicesRun run(options);
    // The text is just the beginning of the logged line, which goes on with the error and the
    // coming wait. Failures fall at about 0.5, 3 and 7.5 s; a fourth would come 8.5 s after the
    // third, past the 12 s.
    const std::vector<double> failures = run.TimesOf("Initialization failed: ", 12.0);
    // Each start takes 0.5 s, then waits 2, then 4 s.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(ServicesRun::Gaps(failures), (std::vector<double>{2.5, 4.5}));
    EXPECT_TRUE(run.h.log().Contains(
        LogLevel::Error, "Initialization failed: HouseAds: Adapter timed out. Retrying in 2 s."));
    EXPECT_TRUE(run.h.log().Contains(
        LogLevel::Error, "Advertising SDK failed to start: HouseAds: Adapter timed out."));
    // Neither success line, and nothing loaded from a service that is not up.
    EXPECT_FALSE(run.Logged("Initialization complete."));
    EXPECT_FALSE(run.Logged("Advertising SDK started, with consent handled."));
    EXPECT_EQ(run.s.adsSdk->bannerLoads(), 0);
    EXPECT_EQ(run.s.adsSdk->interstitialLoads(), 0);
    // starts() counts successful starts, not attempts: it is 0 after three failures and 1 once the
    // retry below works.
    EXPECT_EQ(run.s.adsSdk->starts(), 0);

    run.s.adsSdk->config().startError = "";
    ASSERT_TRUE(run.WaitForLine("Initialization complete.", 9.0));
    EXPECT_EQ(run.s.adsSdk->starts(), 1);
    run.h.Seconds(3.0);
    EXPECT_TRUE(run.Logged("Showing banner view."));
    EXPECT_NE(Ads(run).interstitialAd, nullptr);
    // Checked at the end so that it covers the failed starts, the waits between them and the
    // recovery: in none of them was an ad requested before the service was up.
    EXPECT_EQ(run.s.adsSdk->requestsBeforeStart(), 0);
}

TEST(ServicesAdsControl, AnInterstitialThatFailsToOpenStaysHeld) {
    ServicesSetup::Options options = WithUnits();
    options.ads.showError = "The activity is gone.";
    ServicesRun run(options);
    ASSERT_TRUE(run.h.RunUntil([&] { return Ads(run).interstitialAd != nullptr; }, 5.0));
    Ads(run).ShowInterstitialAd();
    run.h.Seconds(5.0);
    EXPECT_TRUE(run.h.log().Contains(LogLevel::Error,
                                     "Interstitial ad failed to open full screen content with "
                                     "error : The activity is gone. (code 1)"));
    // Still the one load from start-up. Failing to open is not treated like closing, so no
    // replacement is loaded, though 5 s would have left time for it.
    EXPECT_EQ(run.s.adsSdk->interstitialLoads(), 1);
    EXPECT_NE(Ads(run).interstitialAd, nullptr);
    EXPECT_EQ(run.Find("HouseInterstitial"), nullptr);
}

TEST(ServicesAdsControl, ALoadWithNeitherAdNorErrorIsReported) {
    ServicesRun run(WithUnits());
    // Set before the first frame runs, so the very first load already gets the empty result. The 3
    // s cover the 0.5 s start and the 1.5 s load.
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
    Ads(run).ShowInterstitial();
    EXPECT_EQ(run.s.adsSdk->interstitialShows(), 0);
    Ads(run).currentAdsType = game::AdsControl::ADS_TYPE::AD_NETWORK;
    run.h.log().Clear();
    Ads(run).ShowInterstitial();
    // The ad did open, yet nothing was logged: this show leaves out the "Showing interstitial ad."
    // line that ShowInterstitialAd() writes.
    EXPECT_EQ(run.h.log().Texts(), std::vector<std::string>{});
    EXPECT_EQ(run.s.adsSdk->interstitialShows(), 1);
    EXPECT_NE(run.Find("HouseInterstitial"), nullptr);
    // Gives the open ad's own event lines a frame to arrive, so the Clear() after it removes them
    // and the exact list at the end holds banner lines alone.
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
    // Creating over an existing view logs "Creating", then "Destroying" for the old view, then
    // "created". The last "Destroying" is the first DestroyBannerAd(); the hide and the second
    // destroy after it find no view and log nothing.
    EXPECT_EQ(run.h.log().Texts(),
              (std::vector<std::string>{"Hiding banner view.", "Showing banner view.",
                                        "Creating banner view.", "Destroying banner view.",
                                        "Banner view created.", "Destroying banner view."}));
}

}  // namespace
}  // namespace clearway::servicestest

// The consent flow at start-up: every path ends in exactly one start of the advertising
// service, the form is an in-game dialog over everything, and the answer is kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/io/LogSink.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/services/AdManager.h"
#include "game/services/AdsControl.h"
#include "game/services/GDPR.h"
#include "game/services/RewardedVideoControl.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalAnalyticsSdk.h"
#include "game/services/local/LocalConsentSdk.h"
#include "game/services/local/LocalMediatedAdsSdk.h"
#include "game/services/local/LocalRewardedVideoSdk.h"
#include "services_fixture.h"

namespace clearway::servicestest {
namespace {

using engine::LogLevel;
using engine::LogLine;

const std::string kRequest = "Requesting consent info update...";
const std::string kUpdated = "Consent info updated successfully.";
const std::string kShowing = "Showing consent form...";
const std::string kStart = "Starting the advertising SDK now that consent is handled.";
const std::string kStarted = "Advertising SDK started, with consent handled.";

// Every line the consent flow writes starts with one of these.
const std::vector<std::string> kFlowLines = {kRequest,
                                             kUpdated,
                                             kShowing,
                                             kStart,
                                             kStarted,
                                             "Consent info update failed: ",
                                             "Consent form load failed: ",
                                             "Consent form dismissed with error: "};

// Failures in the expected lists spell out their own level, so comparing whole LogLine values
// checks that a failed update is an Error and a failed show is a Warning, as well as the text.
LogLine Info(const std::string& text) {
    return {LogLevel::Info, text};
}

// None marks a path that must finish without the player: the test then presses nothing and goes
// straight to waiting for the start.
enum class Answer { None, Accept, Decline };

// One path through the flow. setUp receives both sets of options because service behaviour lives
// in the first, while settings saved by an earlier run live in the second.
struct ConsentCase {
    std::string name;
    std::function<void(ServicesSetup::Options&, GameHarness::Options&)> setUp;
    Answer answer;
    // The complete sequence of flow lines, in order and with levels. The comparison is for
    // equality, so a repeated or additional flow line fails the case as surely as a missing one.
    std::vector<LogLine> expected;
    // Whether the answer lets ads be personalised: only a yes, or no consent needed. A failure
    // on the way, or a status stored without its choice, asks for non-personalised ads.
    bool personalized;
};

TEST(ServicesConsent, EveryPathStartsTheAdvertisingServiceExactlyOnce) {
    // The already-answered case shows why status and choice are separate: it stores status 3
    // without a ConsentChoice, so kShowing is absent from its lines, yet personalisation is still
    // expected to be off.
    const std::vector<ConsentCase> cases = {
        {"consent does not apply",
         [](auto& s, auto&) { s.consent.consentApplies = false; },
         Answer::None,
         {Info(kRequest), Info(kUpdated), Info(kStart), Info(kStarted)},
         true},
        {"update fails",
         [](auto& s, auto&) { s.consent.updateError = "Network unreachable."; },
         Answer::None,
         {Info(kRequest),
          {LogLevel::Error, "Consent info update failed: Network unreachable."},
          Info(kStart),
          Info(kStarted)},
         false},
        {"form fails to load",
         [](auto& s, auto&) { s.consent.formLoadError = "Form unavailable."; },
         Answer::None,
         {Info(kRequest),
          Info(kUpdated),
          {LogLevel::Error, "Consent form load failed: Form unavailable."},
          Info(kStart),
          Info(kStarted)},
         false},
        {"already answered: the form loads and is not shown",
         [](auto&, auto& g) { g.storedInts["ConsentStatus"] = 3; },
         Answer::None,
         {Info(kRequest), Info(kUpdated), Info(kStart), Info(kStarted)},
         false},
        {"form shown and accepted",
         [](auto&, auto&) {},
         Answer::Accept,
         {Info(kRequest), Info(kUpdated), Info(kShowing), Info(kStart), Info(kStarted)},
         true},
        {"form shown and declined",
         [](auto&, auto&) {},
         Answer::Decline,
         {Info(kRequest), Info(kUpdated), Info(kShowing), Info(kStart), Info(kStarted)},
         false},
        {"form cannot be shown",
         [](auto& s, auto&) { s.consent.formShowError = "Form could not be presented."; },
         Answer::None,
         {Info(kRequest),
          Info(kUpdated),
          Info(kShowing),
          {LogLevel::Warning, "Consent form dismissed with error: Form could not be presented."},
          Info(kStart),
          Info(kStarted)},
         false},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both option sets are made afresh for each case, so an error text set by one case cannot
        // leak into the next.
        ServicesSetup::Options services = WorkingServices();
        GameHarness::Options game = OneTapLevels();
        // This must come before the run is constructed; a change to these options afterwards would
        // not reach the services.
        c.setUp(services, game);
        ServicesRun run(services, game);

        if (c.answer != Answer::None) {
            // Update and form load take 0.3 + 0.2 = 0.5 seconds here, so two seconds leaves room.
            // It is an ASSERT because the button presses below make no sense without a form.
            ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
            run.h.Frames(1);
            // The form waits for the player, however long they take, and nothing that can
            // identify them starts meanwhile.
            run.h.Seconds(5.0);
            // The five seconds are longer than every start and load delay in WorkingServices, the
            // longest being 2.0. The zeros that follow therefore show services waiting for the
            // answer, not services that are merely slow.
            EXPECT_FALSE(run.Logged(kStart));
            EXPECT_FALSE(run.s.gdpr->adsInitialized);
            EXPECT_FALSE(run.s.gdpr->consentHandled);
            EXPECT_EQ(run.s.adsSdk->initializeRequests(), 0);
            EXPECT_EQ(run.s.mediatedSdk->initializeRequests(), 0);
            EXPECT_FALSE(run.s.analyticsSdk->up());
            EXPECT_EQ(run.s.rewardedSdk->loads(), 0);
            const char* button =
                c.answer == Answer::Accept ? "ConsentAcceptButton" : "ConsentDeclineButton";
            EXPECT_TRUE(run.h.ClickButton(run.h.FindButton(button)));
            // The form has to be gone straight after the press, before the advertising service has
            // reported that it started.
            EXPECT_EQ(run.Find("ConsentForm"), nullptr);
        }
        ASSERT_TRUE(run.WaitForLine(kStarted, 5.0));
        // Gives the first ad requests time to go out, and gives any unwanted second start time to
        // appear in the log before the counts are read.
        run.h.Seconds(5.0);

        EXPECT_EQ(run.LinesAmong(kFlowLines), c.expected);
        EXPECT_TRUE(run.s.gdpr->adsInitialized);
        // The banner controller starts the same service once consent is handled; the flow adds
        // one start.
        EXPECT_EQ(run.s.adsSdk->initializeRequests(), 2);
        EXPECT_EQ(run.s.gdpr->personalizedAds, c.personalized);
        const game::LocalAdsSdk& ads = *run.s.adsSdk;
        // The lower bound gives the next check its meaning: without any requests, a count of zero
        // for the wrong kind would pass by itself.
        EXPECT_GE(ads.personalizedRequests() + ads.nonPersonalizedRequests(), 2);
        // Reads the counter of the kind that must not occur. For a declined case that is the
        // personalised one, and a single such request fails the test.
        EXPECT_EQ(c.personalized ? ads.nonPersonalizedRequests() : ads.personalizedRequests(), 0);
        // Mediation and analytics must get the same decision as the ad requests, so one flag in
        // the case is compared with all of them.
        EXPECT_EQ(run.s.mediatedSdk->consentAtStart(), c.personalized);
        EXPECT_EQ(run.s.analyticsSdk->identifierAllowed(), c.personalized);
        // One update request covers the whole run, even on the paths where the update or the form
        // load fails.
        EXPECT_EQ(run.s.consentSdk->updateRequests(), 1);
        EXPECT_FALSE(run.s.consentSdk->lastParameters().tagForUnderAgeOfConsent);
        if (c.answer != Answer::None) {
            // Accepting and declining both store status 3, the same value the already-answered
            // case preloads. The status says that an answer exists, and ConsentChoice alone tells
            // yes from no.
            EXPECT_EQ(run.h.settings().GetInt("ConsentStatus"), 3);
            EXPECT_EQ(run.h.settings().GetString("ConsentChoice"),
                      c.answer == Answer::Accept ? "accepted" : "declined");
            EXPECT_EQ(run.s.consentSdk->GetConsentStatus(),
                      game::ConsentSdk::ConsentStatus::OBTAINED);
        }
    }
}

TEST(ServicesConsent, FormIsADialogOverTheWholeGame) {
    ServicesRun run;
    run.h.StartGame();
    ASSERT_TRUE(run.WaitForLine(kShowing));
    ASSERT_NE(run.Find("ConsentForm"), nullptr);

    // Drawn above every other canvas, with its notice and both answers. Only the keyboard's
    // focus ring, which takes no presses, is drawn over it, to show which answer has the focus.
    auto* canvas = run.Find("ConsentForm")->GetComponent<engine::Canvas>();
    for (engine::Canvas* other : run.h.engine().scene().FindObjectsOfType<engine::Canvas>()) {
        if (other == canvas || other->gameObject()->name() == "FocusCanvas") continue;
        EXPECT_GT(canvas->sortingOrder, other->sortingOrder);
    }
    bool noticeDrawn = false;
    for (const engine::UIDrawItem& item :
         engine::UISystem::CollectDrawList(run.h.engine().scene())) {
        if (item.text && item.canvas == canvas &&
            item.text->text.find("advertis") != std::string::npos) {
            noticeDrawn = true;
        }
    }
    EXPECT_TRUE(noticeDrawn);

    // Nothing of the game can be pressed through it.
    engine::Button* play = run.h.FindButton("HomePlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(run.h.ClickButton(play));
    EXPECT_EQ(run.h.gameManager().currentGameState, game::GAME_STATE::IN_HOME);

    // Both answers are big enough to touch.
    for (const char* name : {"ConsentAcceptButton", "ConsentDeclineButton"}) {
        engine::Button* button = run.h.FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Rect rect =
            button->gameObject()->GetComponent<engine::RectTransform>()->GetCanvasRect();
        EXPECT_GE(rect.width, 144.0f) << name;
        EXPECT_GE(rect.height, 144.0f) << name;
    }

    EXPECT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentAcceptButton")));
    EXPECT_TRUE(run.h.ClickButton(play));
}

TEST(ServicesConsent, TheAnswerHoldsInLaterRuns) {
    // The test holds the store itself, so it outlives the first run. The inner block ends that run
    // before the second is built, leaving the settings as the one thing the two share.
    std::shared_ptr<engine::MemorySettings> store = std::make_shared<engine::MemorySettings>();
    {
        GameHarness::Options game = OneTapLevels();
        game.store = store;
        ServicesRun first(WorkingServices(), game);
        ASSERT_TRUE(first.WaitForLine(kShowing, 2.0));
        first.h.Frames(1);
        ASSERT_TRUE(first.h.ClickButton(first.h.FindButton("ConsentDeclineButton")));
        // Lets the flow finish before the first run is torn down, so the second starts from a
        // completed answer.
        ASSERT_TRUE(first.WaitForLine(kStarted, 2.0));
    }
    GameHarness::Options game = OneTapLevels();
    game.store = store;
    ServicesRun second(WorkingServices(), game);
    ASSERT_TRUE(second.WaitForLine(kStarted, 5.0));
    EXPECT_EQ(second.s.consentSdk->GetConsentStatus(), game::ConsentSdk::ConsentStatus::OBTAINED);
    // The form is still loaded once in the second run; what the stored answer prevents is showing
    // it, as the next two checks confirm.
    EXPECT_EQ(second.s.consentSdk->formLoads(), 1);
    EXPECT_FALSE(second.Logged(kShowing));
    EXPECT_EQ(second.Find("ConsentForm"), nullptr);
    EXPECT_EQ(store->GetString("ConsentChoice"), "declined");
    // The stored no holds for this run's requests too.
    second.h.Seconds(3.0);
    EXPECT_FALSE(second.s.gdpr->personalizedAds);
    EXPECT_EQ(second.s.adsSdk->personalizedRequests(), 0);
    // Proves that requests were really made, so the zero personalised requests above are not an
    // empty result.
    EXPECT_GT(second.s.adsSdk->nonPersonalizedRequests(), 0);
}

// An identifier kept from a run that had a yes goes once a later run's answer is a no.
TEST(ServicesConsent, ANoAtStartDeletesTheIdentifierKeptFromAnEarlierYes) {
    GameHarness::Options game = OneTapLevels();
    game.storedStrings["AnalyticsDeviceId"] = "cw-00000000000000ab";
    ServicesRun run(WorkingServices(), game);
    ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
    run.h.Frames(1);
    EXPECT_TRUE(run.h.settings().HasKey("AnalyticsDeviceId"));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentDeclineButton")));
    ASSERT_TRUE(run.WaitForLine(kStarted, 2.0));
    run.h.Seconds(1.0);
    EXPECT_FALSE(run.h.settings().HasKey("AnalyticsDeviceId"));
    for (const auto& event : run.s.analyticsSdk->events()) EXPECT_TRUE(event.device.empty());
}

TEST(ServicesConsent, StartingTwiceStartsOnce) {
    ServicesSetup::Options services = WorkingServices();
    // With no consent needed, the flow reaches kStarted without a form or a press.
    services.consent.consentApplies = false;
    ServicesRun run(services);
    ASSERT_TRUE(run.WaitForLine(kStarted, 5.0));
    // Repeats both ways into the start by hand: the direct call, and the form's dismissal without
    // an error. Neither may log another start or raise the service's count above the two it
    // already has.
    run.s.gdpr->InitializeAdsSdk();
    run.s.gdpr->OnConsentFormDismissed(std::nullopt);
    run.h.Seconds(1.0);
    EXPECT_EQ(run.h.log().Count(kStart), 1u);
    EXPECT_EQ(run.h.log().Count(kStarted), 1u);
    EXPECT_EQ(run.s.adsSdk->initializeRequests(), 2);
}

// Where in the log `text` first appears; the log's length when it never does.
size_t FirstIndex(const ServicesRun& run, const std::string& text) {
    const std::vector<std::string> texts = run.h.log().Texts();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Searching backwards from position 0 can match at the very beginning and nowhere else, so
        // this is a prefix test. Log lines that carry on after the given text still match.
        if (texts[i].rfind(text, 0) == 0) return i;
    }
    return texts.size();
}

TEST(ServicesConsent, EveryIdentifyingServiceStartsAfterTheAnswerAndCarriesIt) {
    // Each answer gets its own run, because counters and settings from the first would spoil the
    // second.
    for (const Answer answer : {Answer::Accept, Answer::Decline}) {
        const bool yes = answer == Answer::Accept;
        SCOPED_TRACE(yes ? "accepted" : "declined");
        ServicesRun run;
        ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
        run.h.Frames(1);
        run.h.StartGame();
        ASSERT_TRUE(run.h.ClickButton(
            run.h.FindButton(yes ? "ConsentAcceptButton" : "ConsentDeclineButton")));
        run.h.Seconds(5.0);

        // In order: the answer, then each service's start.
        const size_t showing = FirstIndex(run, kShowing);
        const size_t start = FirstIndex(run, kStart);
        // This also covers a form that was not shown: its index would be the log's length, which
        // cannot be less than kStart's.
        EXPECT_LT(showing, start);
        for (const char* line :
             {"Initialization complete.", "Mediated advertising SDK initialized.",
              "Analytics is ready (app [DEFAULT]).", "Loading rewarded video.",
              "Loading banner ad.", "Loading interstitial ad."}) {
            const size_t at = FirstIndex(run, line);
            // Needed alongside the next check. A line that is missing gets the log's length as its
            // index, which is greater than start and would pass the order test.
            EXPECT_LT(at, run.h.log().Texts().size()) << line << " never came";
            EXPECT_GT(at, start) << line;
        }

        const game::LocalAdsSdk& ads = *run.s.adsSdk;
        EXPECT_EQ(ads.requestsBeforeStart(), 0);
        EXPECT_EQ(yes ? ads.nonPersonalizedRequests() : ads.personalizedRequests(), 0);
        // An exact count: five seconds of play bring two requests, both of the kind the player
        // chose, with nothing dropped or repeated.
        EXPECT_EQ(yes ? ads.personalizedRequests() : ads.nonPersonalizedRequests(), 2);
        EXPECT_EQ(run.s.mediatedSdk->consentAtStart(), yes);
        EXPECT_EQ(yes ? run.s.mediatedSdk->personalizedLoads()
                      : run.s.mediatedSdk->nonPersonalizedLoads(),
                  1);
        EXPECT_EQ(yes ? run.s.rewardedSdk->personalizedLoads()
                      : run.s.rewardedSdk->nonPersonalizedLoads(),
                  1);
        // The start-up event goes without the device's identifier after a no.
        ASSERT_EQ(run.s.analyticsSdk->events().size(), 1u);
        EXPECT_EQ(run.s.analyticsSdk->events()[0].device.empty(), !yes);
        // After a no, the identifier must not even be written to the settings, beyond being left
        // out of the event.
        EXPECT_EQ(run.h.settings().HasKey("AnalyticsDeviceId"), yes);
    }
}

// A changed answer reloads what was asked for under the old one: the banner (the one on screen
// is replaced), both services' interstitials and the rewarded video; withdrawing consent deletes
// the stored analytics identifier and a yes after it makes a new one.
TEST(ServicesConsent, AdChoicesReloadTheAdsUnderTheNewAnswer) {
    ServicesRun run;
    ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
    run.h.Frames(1);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentAcceptButton")));
    run.h.StartGame();
    run.h.Seconds(4.0);
    game::LocalAdsSdk& ads = *run.s.adsSdk;
    game::LocalRewardedVideoSdk& videos = *run.s.rewardedSdk;
    ASSERT_EQ(ads.nonPersonalizedRequests(), 0);
    ASSERT_EQ(ads.personalizedRequests(), 2);
    ASSERT_EQ(videos.personalizedLoads(), 1);
    const std::string firstId = run.h.settings().GetString("AnalyticsDeviceId");
    ASSERT_FALSE(firstId.empty());
    engine::GameObject* firstBanner = run.Find("HouseAdBanner");
    ASSERT_NE(firstBanner, nullptr);
    ASSERT_TRUE(run.s.rewardedControl->IsRewardedVideoReady());

    struct Step {
        const char* button;
        const char* saved;
        bool personalized;
    };
    const Step steps[] = {
        {"ConsentDeclineButton", "Ad choices saved: non-personalised ads.", false},
        {"ConsentAcceptButton", "Ad choices saved: personalised ads.", true},
    };
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("HomeSettingButton")));
    run.h.Seconds(0.2);
    engine::GameObject* banner = firstBanner;
    std::vector<std::string> ids = {firstId};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.saved);
        const int personal = ads.personalizedRequests();
        const int plain = ads.nonPersonalizedRequests();
        const int personalVideos = videos.personalizedLoads();
        const int plainVideos = videos.nonPersonalizedLoads();
        const int personalMediated = run.s.mediatedSdk->personalizedLoads();
        const int plainMediated = run.s.mediatedSdk->nonPersonalizedLoads();
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("SettingAdChoicesButton")));
        ASSERT_TRUE(run.h.RunUntil([&] { return run.h.FindButton(step.button); }, 1.0));
        // Until the player answers, the old answer holds.
        EXPECT_EQ(run.s.gdpr->personalizedAds, !step.personalized);
        ASSERT_TRUE(run.h.ClickButton(run.h.FindButton(step.button)));
        ASSERT_TRUE(run.WaitForLine(step.saved, 1.0));
        EXPECT_EQ(run.s.gdpr->personalizedAds, step.personalized);
        EXPECT_EQ(run.s.analyticsSdk->identifierAllowed(), step.personalized);
        // The banner and the interstitial are asked for again, under the new answer.
        EXPECT_EQ(ads.personalizedRequests(), personal + (step.personalized ? 2 : 0));
        EXPECT_EQ(ads.nonPersonalizedRequests(), plain + (step.personalized ? 0 : 2));
        EXPECT_EQ(videos.personalizedLoads(), personalVideos + (step.personalized ? 1 : 0));
        EXPECT_EQ(videos.nonPersonalizedLoads(), plainVideos + (step.personalized ? 0 : 1));
        // So is the mediated service's interstitial.
        EXPECT_EQ(run.s.mediatedSdk->personalizedLoads(),
                  personalMediated + (step.personalized ? 1 : 0));
        EXPECT_EQ(run.s.mediatedSdk->nonPersonalizedLoads(),
                  plainMediated + (step.personalized ? 0 : 1));
        run.h.Seconds(3.0);
        // The banner on screen is a new one; the old one is gone.
        engine::GameObject* shown = run.Find("HouseAdBanner");
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, banner);
        banner = shown;
        EXPECT_TRUE(run.s.adsControl->IsInterstitialReady());
        EXPECT_TRUE(run.s.rewardedControl->IsRewardedVideoReady());
        EXPECT_TRUE(run.s.adManager->IsInterstitialReady());
        // A no deletes the identifier; a yes makes a new one.
        const std::string id = run.h.settings().GetString("AnalyticsDeviceId");
        EXPECT_EQ(run.h.settings().HasKey("AnalyticsDeviceId"), step.personalized);
        if (step.personalized) {
            for (const std::string& old : ids) EXPECT_NE(id, old);
            ids.push_back(id);
        }
    }
    // The advertising service was started once, at the first answer.
    EXPECT_EQ(run.h.log().Count(kStart), 1u);
}

// An answer changed while an ad is loading or on screen: what arrives under the old answer is
// not kept, and the interstitial on screen is replaced when it closes.
TEST(ServicesConsent, LoadsUnderAnOldAnswerAreDroppedAndTheShownAdReplacedOnClose) {
    ServicesRun run;
    ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
    run.h.Frames(1);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentDeclineButton")));
    run.h.StartGame();
    // The service has started and asked for the first interstitial, which has not come yet.
    ASSERT_TRUE(run.WaitForLine("Loading interstitial ad.", 2.0));
    ASSERT_FALSE(run.s.adsControl->IsInterstitialReady());
    run.s.gdpr->ShowPrivacyOptionsForm();
    ASSERT_TRUE(run.h.RunUntil([&] { return run.h.FindButton("ConsentAcceptButton"); }, 1.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentAcceptButton")));
    run.h.Seconds(3.0);
    ASSERT_TRUE(run.s.adsControl->IsInterstitialReady());
    // The one asked for under the no arrived and was dropped: one kept, from the yes.
    size_t loaded = 0;
    for (const std::string& line : run.h.log().Texts())
        loaded += line.rfind("Interstitial ad loaded with response : ", 0) == 0;
    EXPECT_EQ(loaded, 1u);

    // On screen when the answer changes: it stays up, and its successor carries the new answer.
    run.s.adsControl->ShowInterstitialAd();
    run.h.Frames(2);
    const int plain = run.s.adsSdk->nonPersonalizedRequests();
    run.s.gdpr->ShowPrivacyOptionsForm();
    ASSERT_TRUE(run.h.RunUntil([&] { return run.h.FindButton("ConsentDeclineButton"); }, 1.0));
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentDeclineButton")));
    run.h.Frames(2);
    // Only the banner so far.
    EXPECT_EQ(run.s.adsSdk->nonPersonalizedRequests(), plain + 1);
    EXPECT_NE(run.Find("HouseInterstitial"), nullptr);
}

TEST(ServicesConsent, AdChoicesWhereConsentDoesNotApplySaySoAndChangeNothing) {
    ServicesSetup::Options services = WorkingServices();
    services.consent.consentApplies = false;
    ServicesRun run(services);
    ASSERT_TRUE(run.WaitForLine(kStarted, 2.0));
    run.s.gdpr->ShowPrivacyOptionsForm();
    run.h.Seconds(1.0);
    EXPECT_TRUE(run.h.log().Contains(
        LogLevel::Error, "Ad choices form could not be shown: No consent form is available."));
    EXPECT_EQ(run.Find("ConsentForm"), nullptr);
    // Where consent does not apply, ads were personalised from the start, and the failed attempt
    // to open the form must not switch that off.
    EXPECT_TRUE(run.s.gdpr->personalizedAds);
    // The open state must be cleared after a failure too, since a request made while the form is
    // up is ignored.
    EXPECT_FALSE(run.s.gdpr->privacyOptionsOpen());
}

TEST(ServicesConsent, AdChoicesAfterAFailedUpdateAskTheServiceAgain) {
    ServicesSetup::Options services = WorkingServices();
    services.consent.updateError = "Network unreachable.";
    ServicesRun run(services);
    ASSERT_TRUE(run.WaitForLine(kStarted, 2.0));
    // A failed update counts as no permission, although the ads themselves still start.
    EXPECT_FALSE(run.s.gdpr->personalizedAds);

    // Still unreachable: said so, nothing changes.
    run.s.gdpr->ShowPrivacyOptionsForm();
    run.h.Seconds(1.0);
    EXPECT_TRUE(run.h.log().Contains(LogLevel::Error,
                                     "Ad choices form could not be shown: Network unreachable."));
    // If this stayed set, the second attempt below would be ignored.
    EXPECT_FALSE(run.s.gdpr->privacyOptionsOpen());

    // Back: the form comes up and the answer counts.
    run.s.consentSdk->config().updateError = "";
    run.s.gdpr->ShowPrivacyOptionsForm();
    ASSERT_TRUE(run.h.RunUntil([&] { return run.h.FindButton("ConsentAcceptButton"); }, 1.0));
    // One request at start-up, one for the attempt that failed and one for this attempt: reopening
    // the form after a failed update asks again each time.
    EXPECT_EQ(run.s.consentSdk->updateRequests(), 3);
    ASSERT_TRUE(run.h.ClickButton(run.h.FindButton("ConsentAcceptButton")));
    ASSERT_TRUE(run.WaitForLine("Ad choices saved: personalised ads.", 1.0));
    EXPECT_TRUE(run.s.gdpr->personalizedAds);
}

}  // namespace
}  // namespace clearway::servicestest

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
#include "game/services/GDPR.h"
#include "game/services/local/LocalAdsSdk.h"
#include "game/services/local/LocalConsentSdk.h"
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

LogLine Info(const std::string& text) {
    return {LogLevel::Info, text};
}

enum class Answer { None, Accept, Decline };

struct ConsentCase {
    std::string name;
    std::function<void(ServicesSetup::Options&, GameHarness::Options&)> setUp;
    Answer answer;
    std::vector<LogLine> expected;
};

TEST(ServicesConsent, EveryPathStartsTheAdvertisingServiceExactlyOnce) {
    const std::vector<ConsentCase> cases = {
        {"consent does not apply",
         [](auto& s, auto&) { s.consent.consentApplies = false; },
         Answer::None,
         {Info(kRequest), Info(kUpdated), Info(kStart), Info(kStarted)}},
        {"update fails",
         [](auto& s, auto&) { s.consent.updateError = "Network unreachable."; },
         Answer::None,
         {Info(kRequest),
          {LogLevel::Error, "Consent info update failed: Network unreachable."},
          Info(kStart),
          Info(kStarted)}},
        {"form fails to load",
         [](auto& s, auto&) { s.consent.formLoadError = "Form unavailable."; },
         Answer::None,
         {Info(kRequest),
          Info(kUpdated),
          {LogLevel::Error, "Consent form load failed: Form unavailable."},
          Info(kStart),
          Info(kStarted)}},
        {"already answered: the form loads and is not shown",
         [](auto&, auto& g) { g.storedInts["ConsentStatus"] = 3; },
         Answer::None,
         {Info(kRequest), Info(kUpdated), Info(kStart), Info(kStarted)}},
        {"form shown and accepted",
         [](auto&, auto&) {},
         Answer::Accept,
         {Info(kRequest), Info(kUpdated), Info(kShowing), Info(kStart), Info(kStarted)}},
        {"form shown and declined",
         [](auto&, auto&) {},
         Answer::Decline,
         {Info(kRequest), Info(kUpdated), Info(kShowing), Info(kStart), Info(kStarted)}},
        {"form cannot be shown",
         [](auto& s, auto&) { s.consent.formShowError = "Form could not be presented."; },
         Answer::None,
         {Info(kRequest),
          Info(kUpdated),
          Info(kShowing),
          {LogLevel::Warning, "Consent form dismissed with error: Form could not be presented."},
          Info(kStart),
          Info(kStarted)}},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesSetup::Options services = WorkingServices();
        GameHarness::Options game = OneTapLevels();
        c.setUp(services, game);
        ServicesRun run(services, game);

        if (c.answer != Answer::None) {
            ASSERT_TRUE(run.WaitForLine(kShowing, 2.0));
            run.h.Frames(1);
            // The form waits for the player, however long they take.
            run.h.Seconds(5.0);
            EXPECT_FALSE(run.Logged(kStart));
            EXPECT_FALSE(run.s.gdpr->adsInitialized);
            const char* button =
                c.answer == Answer::Accept ? "ConsentAcceptButton" : "ConsentDeclineButton";
            EXPECT_TRUE(run.h.ClickButton(run.h.FindButton(button)));
            EXPECT_EQ(run.Find("ConsentForm"), nullptr);
        }
        ASSERT_TRUE(run.WaitForLine(kStarted, 5.0));
        run.h.Seconds(5.0);

        EXPECT_EQ(run.LinesAmong(kFlowLines), c.expected);
        EXPECT_TRUE(run.s.gdpr->adsInitialized);
        // The banner controller starts the same service on its own; the flow adds one start.
        EXPECT_EQ(run.s.adsSdk->initializeRequests(), 2);
        EXPECT_EQ(run.s.consentSdk->updateRequests(), 1);
        EXPECT_FALSE(run.s.consentSdk->lastParameters().tagForUnderAgeOfConsent);
        if (c.answer != Answer::None) {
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
    ASSERT_NE(run.Find("ConsentForm"), nullptr);

    // Drawn above every other canvas, with its notice and both answers.
    auto* canvas = run.Find("ConsentForm")->GetComponent<engine::Canvas>();
    for (engine::Canvas* other : run.h.engine().scene().FindObjectsOfType<engine::Canvas>()) {
        if (other == canvas) continue;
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
    std::shared_ptr<engine::MemorySettings> store = std::make_shared<engine::MemorySettings>();
    {
        GameHarness::Options game = OneTapLevels();
        game.store = store;
        ServicesRun first(WorkingServices(), game);
        ASSERT_TRUE(first.WaitForLine(kShowing, 2.0));
        first.h.Frames(1);
        ASSERT_TRUE(first.h.ClickButton(first.h.FindButton("ConsentDeclineButton")));
        ASSERT_TRUE(first.WaitForLine(kStarted, 2.0));
    }
    GameHarness::Options game = OneTapLevels();
    game.store = store;
    ServicesRun second(WorkingServices(), game);
    ASSERT_TRUE(second.WaitForLine(kStarted, 5.0));
    EXPECT_EQ(second.s.consentSdk->GetConsentStatus(), game::ConsentSdk::ConsentStatus::OBTAINED);
    EXPECT_EQ(second.s.consentSdk->formLoads(), 1);
    EXPECT_FALSE(second.Logged(kShowing));
    EXPECT_EQ(second.Find("ConsentForm"), nullptr);
    EXPECT_EQ(store->GetString("ConsentChoice"), "declined");
}

TEST(ServicesConsent, StartingTwiceStartsOnce) {
    ServicesSetup::Options services = WorkingServices();
    services.consent.consentApplies = false;
    ServicesRun run(services);
    ASSERT_TRUE(run.WaitForLine(kStarted, 5.0));
    run.s.gdpr->InitializeAdsSdk();
    run.s.gdpr->OnConsentFormDismissed(std::nullopt);
    run.h.Seconds(1.0);
    EXPECT_EQ(run.h.log().Count(kStart), 1u);
    EXPECT_EQ(run.h.log().Count(kStarted), 1u);
    EXPECT_EQ(run.s.adsSdk->initializeRequests(), 2);
}

}  // namespace
}  // namespace clearway::servicestest

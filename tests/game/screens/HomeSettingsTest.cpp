// The home screen's buttons, the settings popup with its switches and links, and the two link
// popups.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/GameConfig.h"
#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/HomeView.h"
#include "game/ui/MoreGamesView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;

// These tests press the home screen's buttons by name through the harness, let the popup fades run
// out, then check the views, the stored settings, the opened links and the recorded sounds. A
// popup lies over the home screen and takes its presses, so a test has to close one before it can
// use another home button. Sound counts are compared with a number taken just before the presses
// under test, while opened links and log entries add up over the whole test.
class HomeScreen : public ::testing::Test {
protected:
    HomeScreen() : h(Options()) {
        h.StartGame();
        // Drops what was recorded during start-up, so a test's click counts hold its own presses
        // only.
        h.audio().Clear();
    }

    static GameHarness::Options Options() {
        GameHarness::Options options;
        options.levels = {MakeLevel(2, 2, 3, {{0, 0, 0}})};
        return options;
    }

    size_t Clicks() const { return h.audio().CountPlays(content::sounds::kClick); }
    // The result tells whether the press got through: it is false for a button covered by a popup
    // or still fading in.
    bool Click(const std::string& name) { return h.ClickButton(h.FindButton(name)); }
    // Clicks and lets the fades run out.
    void ClickAndSettle(const std::string& name) {
        // A failed ASSERT here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(Click(name)) << name;
        h.Seconds(0.2);
    }

    // Which image of each switch is on: music, sound, vibration.
    std::vector<bool> Switches() {
        // Each switch is a pair of images of which exactly one may be active. The pair is checked
        // first, so reading the "on" image alone is then enough: {false, false, true} means music
        // and sound off, vibration on.
        game::SettingView& s = *h.ui().settingView;
        EXPECT_NE(s.musicOn->activeSelf(), s.musicOff->activeSelf());
        EXPECT_NE(s.soundOn->activeSelf(), s.soundOff->activeSelf());
        EXPECT_NE(s.vibrationOn->activeSelf(), s.vibrationOff->activeSelf());
        return {s.musicOn->activeSelf(), s.soundOn->activeSelf(), s.vibrationOn->activeSelf()};
    }

    GameHarness h;
};

TEST_F(HomeScreen, EachButtonOpensItsViewOverTheHomeScreen) {
    struct Case {
        const char* button;
        // The view is looked up through a function because the UI manager exists only once the
        // fixture is built. The lambdas name their return type so that each view pointer converts
        // to BaseView*.
        game::BaseView* (*view)(game::UIManager&);
    };
    const Case cases[] = {
        {"HomeSettingButton", [](game::UIManager& u) -> game::BaseView* { return u.settingView; }},
        {"HomeMoreGamesButton",
         [](game::UIManager& u) -> game::BaseView* { return u.moreGamesView; }},
        {"HomeRateUsButton", [](game::UIManager& u) -> game::BaseView* { return u.rateUsView; }},
        {"HomeSkinButton", [](game::UIManager& u) -> game::BaseView* { return u.skinView; }},
        {"HomeDailyButton", [](game::UIManager& u) -> game::BaseView* { return u.dailyGiftView; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        game::BaseView* view = c.view(h.ui());
        // Taken anew for each button, so the check below sees exactly the one click of this press.
        const size_t clicks = Clicks();
        ClickAndSettle(c.button);
        EXPECT_TRUE(view->isShow);
        EXPECT_TRUE(h.ui().homeView->isShow);
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_HOME);
        // The view has to go before the next round, or it would take the press meant for the next
        // home button. Hiding it directly needs no close button, whose name differs from view to
        // view.
        view->HideView();
        h.Seconds(0.2);
    }
}

TEST_F(HomeScreen, OpenPopupTakesEveryPressMeantForTheHomeScreen) {
    ClickAndSettle("HomeSettingButton");
    // The play button is still there, but the popup above it gets the press, so the game stays at
    // home.
    EXPECT_FALSE(Click("HomePlayButton"));
    EXPECT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_HOME);
    ClickAndSettle("SettingCloseButton");
    EXPECT_FALSE(h.ui().settingView->isShow);
    EXPECT_TRUE(Click("HomePlayButton"));
    EXPECT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_GAME);
}

TEST_F(HomeScreen, AFadingInPopupIsNotYetClickable) {
    // Plain Click is used here instead of ClickAndSettle, so the close button is tried while the
    // popup is still fading in. After 0.2 seconds the same press works.
    ASSERT_TRUE(Click("HomeSettingButton"));
    EXPECT_FALSE(Click("SettingCloseButton"));
    h.Seconds(0.2);
    EXPECT_TRUE(Click("SettingCloseButton"));
}

TEST_F(HomeScreen, SettingsShowAllSwitchesOnAtFirstStart) {
    ClickAndSettle("HomeSettingButton");
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, true}));
}

TEST_F(HomeScreen, SwitchesApplyStoreAndAreShownAgainOnReopening) {
    ClickAndSettle("HomeSettingButton");
    const size_t clicks = Clicks();
    // Sound is pressed before music, but Switches() lists music first. Both are off here, and
    // vibration, third in the list, stays on.
    ASSERT_TRUE(Click("SettingSoundButton"));
    ASSERT_TRUE(Click("SettingMusicButton"));
    EXPECT_EQ(Switches(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Clicks(), clicks + 2);
    game::AudioManager& audio = h.audioManager();
    // The manager holds each switch as 1 for on and 0 for off, and the same number is stored in
    // the settings.
    EXPECT_EQ(audio.soundState, 0);
    EXPECT_EQ(audio.musicState, 0);
    EXPECT_EQ(audio.hapticState, 1);
    EXPECT_EQ(h.settings().GetInt("Sound"), 0);
    EXPECT_EQ(h.settings().GetInt("Music"), 0);

    ClickAndSettle("SettingCloseButton");
    ClickAndSettle("HomeSettingButton");
    EXPECT_EQ(Switches(), (std::vector<bool>{false, false, true}));

    // Switching back on.
    ASSERT_TRUE(Click("SettingVibrationButton"));
    // The second press undoes the first, taking vibration from 1 to 0 and back to 1. Music comes
    // back with a single press and sound is left off, which gives {true, false, true}.
    ASSERT_TRUE(Click("SettingVibrationButton"));
    ASSERT_TRUE(Click("SettingMusicButton"));
    EXPECT_EQ(Switches(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h.settings().GetInt("Haptic"), 1);
    EXPECT_EQ(audio.musicState, 1);
}

TEST_F(HomeScreen, SettingsFollowSwitchesChangedElsewhere) {
    // Opening and closing once first means the popup has already shown vibration as on. The change
    // made while it is closed must therefore be picked up on reopening, not just at the first
    // opening.
    ClickAndSettle("HomeSettingButton");
    ClickAndSettle("SettingCloseButton");
    h.audioManager().ToggleHaptic(false);
    ClickAndSettle("HomeSettingButton");
    EXPECT_EQ(Switches(), (std::vector<bool>{true, true, false}));
}

TEST_F(HomeScreen, LinksOpenTheConfiguredPagesAndQuitQuits) {
    ClickAndSettle("HomeSettingButton");
    const content::GameConfig& config = h.config();
    const size_t clicks = Clicks();
    // The order of this list matters: opened links are recorded in press order and compared with
    // the expected list entry by entry.
    for (const char* name : {"SettingTermButton", "SettingPolicyButton", "SettingContactButton",
                             "SettingStoreButton"}) {
        ASSERT_TRUE(Click(name)) << name;
    }
    EXPECT_EQ(h.engine().application().openedUrls(),
              (std::vector<std::string>{config.termUrl, config.privacyUrl, config.contactUrl,
                                        config.gameStoreUrl}));
    EXPECT_EQ(Clicks(), clicks + 4);
    // Checked before the quit button is pressed, so the request seen afterwards can only come from
    // that button.
    EXPECT_FALSE(h.engine().application().quitRequested());
    ASSERT_TRUE(Click("SettingQuitButton"));
    EXPECT_TRUE(h.engine().application().quitRequested());
}

TEST_F(HomeScreen, ShippedConfigurationGivesEveryLink) {
    const content::GameConfig& config = h.config();
    EXPECT_FALSE(config.termUrl.empty());
    EXPECT_FALSE(config.privacyUrl.empty());
    EXPECT_FALSE(config.contactUrl.empty());
    EXPECT_FALSE(config.gameStoreUrl.empty());
    // An ASSERT, because with an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(config.moreGames.empty());
    for (const auto& game : config.moreGames) EXPECT_FALSE(game.url.empty()) << game.name;
}

TEST_F(HomeScreen, MoreGamesOpensItsLinksAndLogsEveryClose) {
    const content::GameConfig& config = h.config();
    // Two rounds show that the popup works again after a close. The log count is a running total,
    // so it must be 1 after the first close and 2 after the second.
    for (int round = 1; round <= 2; ++round) {
        ClickAndSettle("HomeMoreGamesButton");
        ASSERT_TRUE(Click("MoreGamesButton0"));
        // Taken after the link press, so the one click expected below is the close button's.
        const size_t clicks = Clicks();
        ClickAndSettle("MoreGamesCloseButton");
        EXPECT_FALSE(h.ui().moreGamesView->isShow);
        EXPECT_EQ(h.log().Count("Clicked"), static_cast<size_t>(round));
        EXPECT_EQ(Clicks(), clicks + 1);
    }
    EXPECT_EQ(h.engine().application().openedUrls(),
              (std::vector<std::string>{config.moreGames[0].url, config.moreGames[0].url}));
}

TEST_F(HomeScreen, RateUsOpensTheGamesStorePage) {
    ClickAndSettle("HomeRateUsButton");
    ASSERT_TRUE(Click("RateUsRateButton"));
    EXPECT_EQ(h.engine().application().openedUrls(),
              std::vector<std::string>{h.config().gameStoreUrl});
    const size_t clicks = Clicks();
    ClickAndSettle("RateUsCloseButton");
    EXPECT_FALSE(h.ui().rateUsView->isShow);
    EXPECT_EQ(Clicks(), clicks + 1);
    // Unlike the More Games popup, closing this one logs no "Clicked" entry.
    EXPECT_EQ(h.log().Count("Clicked"), 0u);
}

}  // namespace

namespace {

// A settings link with no target configured is not shown; those left share their row, centred
// on the panel.
TEST(SettingsLinks, OnlyLinksWithATargetAreShown) {
    struct Case {
        std::string name;
        bool term, privacy, contact, store;
    };
    const std::vector<Case> cases = {
        {"every target", true, true, true, true},
        {"no terms, no store page", false, true, true, false},
        {"only contact", false, false, true, true},
        {"none", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options;
        options.levels = {MakeLevel(2, 2, 3, {{0, 0, 0}})};
        // Each case starts from the shipped configuration and clears only the targets it lacks.
        // This has to happen before the harness is built, since the configuration is handed over
        // in its options.
        content::GameConfig config = content::GameConfig::LoadDefault();
        if (!c.term) config.termUrl.clear();
        if (!c.privacy) config.privacyUrl.clear();
        if (!c.contact) config.contactUrl.clear();
        if (!c.store) config.gameStoreUrl.clear();
        options.config = config;
        GameHarness h(options);
        h.StartGame();
        ASSERT_TRUE(h.ClickButton(h.FindButton("HomeSettingButton")));
        h.Seconds(0.5);

        const std::pair<const char*, bool> links[] = {{"SettingTermButton", c.term},
                                                      {"SettingPolicyButton", c.privacy},
                                                      {"SettingContactButton", c.contact}};
        // The range starts inside out, so the first shown link sets both ends. With no link shown,
        // left stays above right and the centring check is skipped.
        float left = 1e9f, right = -1e9f;
        for (const auto& [name, shown] : links) {
            engine::Button* button = h.FindButton(name);
            // A link without a target must not be found at all; being found but dead to presses
            // would not do.
            EXPECT_EQ(button != nullptr, shown) << name;
            if (!button) continue;
            EXPECT_TRUE(h.ClickButton(button)) << name;
            const engine::Rect r =
                button->gameObject()->GetComponent<engine::RectTransform>()->GetCanvasRect();
            left = std::min(left, r.xMin());
            right = std::max(right, r.xMax());
        }
        if (left < right) {
            // The sum of the two ends is twice the row's centre, so a row centred at 540 gives
            // 1080.
            EXPECT_NEAR(left + right, 1080.0f, 1.0f) << "the row is centred";
        }
        EXPECT_EQ(h.FindButton("SettingStoreButton") != nullptr, c.store);
        // What is shown opens its target.
        std::vector<std::string> opened;
        // Listed in the order the loop pressed them. The store button is only looked up, never
        // pressed, so its target is not expected here.
        if (c.term) opened.push_back(config.termUrl);
        if (c.privacy) opened.push_back(config.privacyUrl);
        if (c.contact) opened.push_back(config.contactUrl);
        EXPECT_EQ(h.engine().application().openedUrls(), opened);
        // Expected in every case, even with no link configured. It is pressed after the comparison
        // above, so nothing it does can affect that list.
        EXPECT_TRUE(h.ClickButton(h.FindButton("SettingAdChoicesButton")));
    }
}

}  // namespace

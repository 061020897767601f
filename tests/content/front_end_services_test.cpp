// A front end's own services in place of the local stand-ins: the game's start-up, its win
// interstitials and its rewarded videos go through them, and nothing of ours is built.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/FrontEndGame.h"
#include "content/GameScene.h"
#include "content/PlaySession.h"
#include "content/ServicePorts.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/TestLevels.h"

namespace content {
namespace {

// Records every call into one list and keeps each completion until the test gives the answer.
// The doubles point at it rather than share it: a kept completion holds services of the game.
struct Recorder {
    std::vector<std::string> calls;
    std::function<void()> consentHandled;
    std::function<void()> interstitialClosed;
    std::function<void(bool)> videoClosed;
};

class RecordingConsent final : public ConsentPort {
public:
    explicit RecordingConsent(Recorder* r) : r_(r) {}
    void Ask(std::function<void()> handled) override {
        r_->calls.push_back("consent asked");
        r_->consentHandled = std::move(handled);
    }
    bool Answer() const override { return true; }
    void Reopen() override { r_->calls.push_back("consent reopened"); }

private:
    Recorder* r_;
};

class RecordingInterstitial final : public InterstitialPort {
public:
    RecordingInterstitial(Recorder* r, std::string name) : r_(r), name_(std::move(name)) {}
    bool IsReady() const override { return true; }
    void Show(std::function<void()> closed) override {
        r_->calls.push_back(name_ + " shown");
        r_->interstitialClosed = std::move(closed);
    }

private:
    Recorder* r_;
    std::string name_;
};

class RecordingVideo final : public RewardedVideoPort {
public:
    explicit RecordingVideo(Recorder* r) : r_(r) {}
    bool IsReady() const override { return true; }
    bool Show(std::function<void(bool earned)> closed) override {
        r_->calls.push_back("video shown");
        r_->videoClosed = std::move(closed);
        return true;
    }

private:
    Recorder* r_;
};

class RecordingBanner final : public BannerPort {
public:
    explicit RecordingBanner(Recorder* r) : r_(r) {}
    void Show() override { r_->calls.push_back("banner shown"); }
    void Hide() override { r_->calls.push_back("banner hidden"); }

private:
    Recorder* r_;
};

class RecordingAnalytics final : public AnalyticsPort {
public:
    explicit RecordingAnalytics(Recorder* r) : r_(r) {}
    void Event(const std::string& name) override { r_->calls.push_back("event " + name); }

private:
    Recorder* r_;
};

// Levels of one tile that a single tap on (1, 1) clears.
CatalogueSource OneTapLevels() {
    return [](std::string*) {
        auto levels = std::make_shared<game::LevelSortConfig>();
        for (int i = 0; i < 3; ++i) {
            levels->levelDataList.push_back(clearway::testing::MakeLevel(3, 3, 5, {{1, 1, 3}}));
        }
        return levels;
    };
}

class FrontEndServicesTest : public testing::Test {
protected:
    FrontEndServicesTest() {
        engine.SetSettings(std::make_unique<engine::MemorySettings>());
        FrontEndGame::Options options;
        options.catalogue = OneTapLevels();
        ServicePorts ports;
        ports.consent = std::make_shared<RecordingConsent>(&recorder);
        ports.interstitial = std::make_shared<RecordingInterstitial>(&recorder, "first");
        ports.otherInterstitial = std::make_shared<RecordingInterstitial>(&recorder, "second");
        ports.rewardedVideo = std::make_shared<RecordingVideo>(&recorder);
        ports.banner = std::make_shared<RecordingBanner>(&recorder);
        ports.analytics = std::make_shared<RecordingAnalytics>(&recorder);
        options.servicePorts = ports;
        game = FrontEndGame::Build(engine, options);
        play = std::make_unique<PlaySession>(engine, game->scene());
    }

    game::GameManager& gm() { return *game->scene().gameManager; }
    game::WinView& win() { return *game->scene().uiManager->winView; }
    bool InState(game::GAME_STATE state) { return gm().currentGameState == state; }

    // Plays the next level to its win and waits out the popup's reveal; the calls made from the
    // win on are returned.
    std::vector<std::string> WinALevel() {
        EXPECT_EQ(play->Press("HomePlayButton"), "");
        EXPECT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::IN_GAME); }, 2.0));
        EXPECT_TRUE(play->Settle(2.0));
        const size_t before = recorder.calls.size();
        play->TapCell(1, 1);
        EXPECT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::LEVEL_CLEAR); }, 3.0));
        // The reveal takes 3.75 s, and the interstitial comes at its end.
        play->Wait(4.0);
        return {recorder.calls.begin() + static_cast<long>(before), recorder.calls.end()};
    }

    // Outlives the game, whose services hold it.
    Recorder recorder;
    engine::Engine engine;
    std::unique_ptr<FrontEndGame> game;
    std::unique_ptr<PlaySession> play;
};

TEST_F(FrontEndServicesTest, StartUpAsksConsentThenReportsLoginAndShowsTheBanner) {
    std::string error;
    ASSERT_TRUE(play->Start(10.0, &error)) << error;
    // None of the local stand-ins was built.
    EXPECT_EQ(engine.scene().Find("LocalServices"), nullptr);
    EXPECT_EQ(game->scene().services.adsControl.get(), nullptr);

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"consent asked"}));
    ASSERT_TRUE(recorder.consentHandled);
    recorder.consentHandled();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"consent asked", "event login", "banner shown"}));
}

TEST_F(FrontEndServicesTest, TheSettingsAdChoicesAskAgain) {
    std::string error;
    ASSERT_TRUE(play->Start(10.0, &error)) << error;
    ASSERT_EQ(play->Press("HomeSettingButton"), "");
    ASSERT_TRUE(
        play->RunUntil([&] { return play->PressRefusal("SettingAdChoicesButton").empty(); }, 2.0));
    ASSERT_EQ(play->Press("SettingAdChoicesButton"), "");
    EXPECT_EQ(recorder.calls.back(), "consent reopened");
}

TEST_F(FrontEndServicesTest, WinsTakeTurnsBetweenTheInterstitialsAndTheVideoPaysTheClaim) {
    std::string error;
    ASSERT_TRUE(play->Start(10.0, &error)) << error;

    // The count of wins is the process's, so which one comes first depends on earlier wins.
    const bool firstGoesFirst = (game::GameManager::count + 1) % 2 != 0;
    const std::string expected[] = {firstGoesFirst ? "first shown" : "second shown",
                                    firstGoesFirst ? "second shown" : "first shown"};
    for (const std::string& interstitial : expected) {
        SCOPED_TRACE(interstitial);
        EXPECT_EQ(WinALevel(), (std::vector<std::string>{interstitial}));
        // The popup waits for no interstitial; a closed one is just gone.
        if (auto closed = std::exchange(recorder.interstitialClosed, nullptr)) closed();

        const int32_t coins = engine.settings().GetInt("Coin");
        const int32_t reward = win().coinReward;
        ASSERT_EQ(play->Press("WinMultiClaimButton"), "");
        EXPECT_EQ(recorder.calls.back(), "video shown");
        const int32_t multiplier = win().rewardMultiplier;
        EXPECT_TRUE(multiplier == 2 || multiplier == 3 || multiplier == 5) << multiplier;
        // While the video plays the needle stands on the multiplier it pays.
        const float needle = win().rwPicker->transform().localPosition().x;
        const std::string shown = win().multiRewardTxt->text;
        play->Wait(0.7);
        EXPECT_EQ(win().rwPicker->transform().localPosition().x, needle);
        EXPECT_EQ(win().multiCoin, multiplier);
        EXPECT_EQ(win().multiRewardTxt->text, shown);
        EXPECT_EQ(shown, std::to_string(reward * multiplier));

        // A video closed before its end pays nothing and leaves the popup open.
        ASSERT_TRUE(recorder.videoClosed);
        std::exchange(recorder.videoClosed, nullptr)(false);
        play->Wait(1.0);
        EXPECT_NE(win().rwPicker->transform().localPosition().x, needle) << "sweeping again";
        EXPECT_TRUE(InState(game::GAME_STATE::LEVEL_CLEAR));
        EXPECT_EQ(engine.settings().GetInt("Coin"), coins);

        ASSERT_EQ(play->Press("WinMultiClaimButton"), "");
        ASSERT_TRUE(recorder.videoClosed);
        std::exchange(recorder.videoClosed, nullptr)(true);
        EXPECT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::IN_HOME); }, 2.0));
        play->Wait(1.0);
        EXPECT_EQ(engine.settings().GetInt("Coin"), coins + reward * win().rewardMultiplier);
    }
}

// A front end's video does not say whether it is up: the game counts it as on screen from its
// show to its close, and the interstitial due meanwhile is skipped.
TEST_F(FrontEndServicesTest, NoInterstitialWhileTheFrontEndsVideoIsUp) {
    std::string error;
    ASSERT_TRUE(play->Start(10.0, &error)) << error;
    ASSERT_EQ(play->Press("HomePlayButton"), "");
    ASSERT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::IN_GAME); }, 2.0));
    ASSERT_TRUE(play->Settle(2.0));
    play->TapCell(1, 1);
    ASSERT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::LEVEL_CLEAR); }, 3.0));
    ASSERT_TRUE(
        play->RunUntil([&] { return play->PressRefusal("WinMultiClaimButton").empty(); }, 3.6));
    ASSERT_EQ(play->Press("WinMultiClaimButton"), "");
    ASSERT_EQ(recorder.calls.back(), "video shown");
    play->Wait(1.5);
    EXPECT_EQ(recorder.calls.back(), "video shown");
    ASSERT_TRUE(recorder.videoClosed);
    std::exchange(recorder.videoClosed, nullptr)(true);
    ASSERT_TRUE(play->RunUntil([&] { return InState(game::GAME_STATE::IN_HOME); }, 2.0));
    play->Wait(1.0);
    for (const std::string& call : recorder.calls) {
        EXPECT_NE(call, "first shown");
        EXPECT_NE(call, "second shown");
    }
}

}  // namespace
}  // namespace content

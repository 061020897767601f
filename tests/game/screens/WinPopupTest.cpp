// The win popup: the reward rule, the needle and its multiplier zones, the level advance, the
// staged reveal with the interstitial request at its end, and the two claims.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PlayScreens.h"
#include "content/ServicesSetup.h"
#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/managers/BoardController.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/WinView.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::PlayLevels;
using clearway::testing::PlayScreens;
using game::GAME_STATE;

constexpr int kFps = 60;

class WinPopup : public ::testing::Test {
protected:
    explicit WinPopup(int levels = 2) : p(PlayLevels(levels)) {}

    game::WinView& win() { return *p.h.ui().winView; }
    game::GameManager& gm() { return p.gm(); }
    // Ends the reveal, so nothing of this win is still pending.
    void FinishReveal() { p.h.Seconds(3.8); }
    // Holds the needle where a test puts it.
    void StopNeedle() { engine::tween::Kill(win().rwPicker->gameObject()); }
    void PutNeedle(float x) {
        win().rwPicker->transform().SetLocalPosition({x, 0.0f, 0.0f});
        p.h.Frames(1);
    }

    PlayScreens p;
};

class WinPopupManyLevels : public WinPopup {
protected:
    WinPopupManyLevels() : WinPopup(21) {}
};

TEST_F(WinPopupManyLevels, RewardIsFiveCoinsMorePerTenLevels) {
    struct Case {
        int32_t levelIndex;
        int32_t reward;
    };
    const Case cases[] = {{0, 5}, {9, 5}, {10, 10}, {19, 10}, {20, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        ASSERT_TRUE(p.WinLevel(c.levelIndex));
        EXPECT_EQ(win().coinReward, c.reward);
        EXPECT_EQ(win().resultRewardTxt->text, "+" + std::to_string(c.reward));
        EXPECT_EQ(win().normalRewardTxt->text, std::to_string(c.reward));
        // The multiplied value follows the needle: five, three or two times the reward.
        const std::string multiplied = win().multiRewardTxt->text;
        EXPECT_TRUE(multiplied == std::to_string(c.reward * 5) ||
                    multiplied == std::to_string(c.reward * 3) ||
                    multiplied == std::to_string(c.reward * 2))
            << multiplied;
        FinishReveal();
        ASSERT_TRUE(p.Click("WinClaimButton"));
        p.h.Seconds(1.0);
    }
    // The rule has no upper bound.
    EXPECT_EQ(game::WinView::RewardFor(105), 55);
}

TEST_F(WinPopup, NeedleZonesSetTheMultiplierAndKeepTheLastOneOffTheBar) {
    ASSERT_TRUE(p.WinLevel(0));
    StopNeedle();
    struct Case {
        float x;
        int32_t multiplier;
    };
    // In order: a needle off the bar (|x| >= 250) keeps whatever the frame before read.
    const Case cases[] = {
        {0.0f, 5},    {49.9f, 5},   {-49.9f, 5},  {50.0f, 3},   {-50.0f, 3},  {149.9f, 3},
        {150.0f, 2},  {-150.0f, 2}, {249.9f, 2},  {250.0f, 2},  {0.0f, 5},    {250.0f, 5},
        {-250.0f, 5}, {1000.0f, 5}, {-149.9f, 3}, {-260.0f, 3}, {-249.9f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("needle at " + std::to_string(c.x));
        PutNeedle(c.x);
        EXPECT_EQ(win().multiCoin, c.multiplier);
        EXPECT_EQ(win().multiRewardTxt->text, std::to_string(5 * c.multiplier));
    }
}

TEST(WinPopupNeedle, SweepsFiveHundredUnitsEachSecondBackAndForthFromTheStart) {
    GameHarness h(PlayLevels(1));
    game::WinView& win = *h.ui().winView;
    // The first frame reads the needle at its start, off the bar: no multiplier yet.
    h.Frames(1);
    EXPECT_EQ(win.multiCoin, 0);
    EXPECT_EQ(win.multiRewardTxt->text, "0");
    const struct {
        int frame;
        float x;
    } samples[] = {{30, 0.0f}, {60, 250.0f}, {90, 0.0f}, {120, -250.0f}, {150, 0.0f}};
    int frame = 1;
    for (const auto& s : samples) {
        h.Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Within one frame's travel.
        EXPECT_NEAR(win.rwPicker->transform().localPosition().x, s.x, 500.0f / kFps + 0.01f);
    }
    // Whether or not the popup was ever shown, the multiplier follows the needle.
    EXPECT_EQ(win.multiCoin, 5);
}

// The level advance is booked with the win; the reveal fades each part in turn, and a part
// takes presses only once it has faded in.
TEST_F(WinPopup, RevealFadesEachPartInTurnAfterTheLevelHasAdvanced) {
    ASSERT_TRUE(p.WinLevel(0));
    EXPECT_EQ(gm().levelIndex, 1);
    EXPECT_EQ(p.h.settings().GetInt("LevelIndex"), 1);
    engine::CanvasGroup* parts[] = {win().finalTxt, win().levelReward, win().bonusBar,
                                    win().doubleGetBtn, win().normalGetBtn};
    // Frames (at 60 fps after ShowView) at which each part starts and ends its fade.
    const struct {
        const char* name;
        int start;
        int end;
    } steps[] = {{"title", 120, 135},
                 {"reward", 135, 150},
                 {"bonus bar", 150, 165},
                 {"multiplied claim", 165, 195},
                 {"claim", 195, 225}};
    constexpr int kEnd = 225;
    std::vector<std::vector<float>> alpha(5);
    std::vector<std::vector<bool>> interactable(5);
    std::vector<int32_t> levelIndex;
    for (int f = 0; f <= kEnd + 5; ++f) {
        if (f > 0) p.h.Frames(1);
        for (int i = 0; i < 5; ++i) {
            alpha[i].push_back(parts[i]->alpha);
            interactable[i].push_back(parts[i]->interactable);
        }
        levelIndex.push_back(gm().levelIndex);
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(steps[i].name);
        const std::vector<float>& a = alpha[i];
        EXPECT_EQ(a[0], 0.0f);
        EXPECT_LT(a[steps[i].start], 0.01f);
        EXPECT_GT(a[steps[i].start + 1], 0.0f);
        EXPECT_LT(a[steps[i].end - 1], 1.0f);
        EXPECT_EQ(a[steps[i].end], 1.0f);
        // Linear: halfway through, half faded in.
        EXPECT_NEAR(a[(steps[i].start + steps[i].end) / 2], 0.5f, 0.07f);
        EXPECT_FALSE(interactable[i][0]);
        EXPECT_FALSE(interactable[i][steps[i].end - 1]);
        EXPECT_TRUE(interactable[i][steps[i].end]);
    }
    // The end of the reveal does not advance the level again.
    for (int32_t index : levelIndex) EXPECT_EQ(index, 1);
    EXPECT_EQ(p.h.settings().GetInt("LevelIndex"), 1);
    // The popup waits for a claim.
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_TRUE(win().isShow);
}

// Pressing the claim before it shows, then PLAY, used to replay the cleared level, and the
// advance at the end of the reveal then skipped the next one; closing the game before the end
// of the reveal lost the advance.
TEST_F(WinPopup, AClaimStillTransparentDoesNothingAndTheAdvanceHappensOnce) {
    ASSERT_TRUE(p.WinLevel(0));
    p.h.Seconds(0.5);
    const size_t clicks = p.Clicks();
    EXPECT_EQ(win().normalGetBtn->alpha, 0.0f);
    p.Click("WinClaimButton");
    p.h.Seconds(0.3);
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_EQ(p.Clicks(), clicks);
    EXPECT_TRUE(win().isShow);
    EXPECT_EQ(gm().currentCoin, 100);

    // Closing the game now keeps the level won: it is already stored.
    EXPECT_EQ(gm().levelIndex, 1);
    EXPECT_EQ(p.h.settings().GetInt("LevelIndex"), 1);

    FinishReveal();
    ASSERT_TRUE(p.Click("WinClaimButton"));
    EXPECT_EQ(p.Clicks(), clicks + 1);
    EXPECT_EQ(p.state(), GAME_STATE::IN_HOME);
    EXPECT_TRUE(p.h.boardController().tileHolderList.empty());
    EXPECT_FALSE(win().winVfx->activeSelf());
    // Held at once, shown when the coins land.
    EXPECT_EQ(gm().currentCoin, 105);
    p.h.Seconds(0.75);
    EXPECT_EQ(p.h.ui().currencyView->coinTxt->text, "105");
    EXPECT_FALSE(win().isShow);
    EXPECT_FALSE(p.h.ui().gameView->isShow);
    EXPECT_EQ(gm().levelIndex, 1);
    EXPECT_EQ(p.h.ui().homeView->levelTxt->text, "2");
    // The play button starts the next level, which stays the level played.
    ASSERT_TRUE(p.Click("HomePlayButton"));
    EXPECT_EQ(p.h.ui().gameView->levelTxt->text, "2");
    p.h.Seconds(4.0);
    EXPECT_EQ(gm().levelIndex, 1);
    EXPECT_EQ(p.h.settings().GetInt("LevelIndex"), 1);
}

// With the rewarded-video service, the multiplied claim is covered by the rewards tests.
TEST_F(WinPopup, MultipliedClaimWithoutAVideoServiceOnlyClicks) {
    ASSERT_TRUE(p.WinLevel(0));
    FinishReveal();
    const size_t clicks = p.Clicks();
    ASSERT_TRUE(p.Click("WinMultiClaimButton"));
    p.h.Seconds(1.0);
    EXPECT_EQ(p.Clicks(), clicks + 1);
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_TRUE(win().isShow);
    EXPECT_EQ(gm().currentCoin, 100);
    EXPECT_EQ(p.h.settings().GetInt("Coin"), 100);
}

TEST_F(WinPopup, OpeningPlaysTheWinSoundAndTheCelebrationUntilTheClaim) {
    ASSERT_TRUE(p.WinLevel(0));
    EXPECT_EQ(p.h.audio().CountPlays(content::sounds::kWin), 1u);
    ASSERT_TRUE(win().winVfx->activeSelf());
    auto* burst = win().winVfx->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->playCount(), 1);
    EXPECT_TRUE(burst->isPlaying());
    // The game view stays under the popup, which takes every press over it.
    FinishReveal();
    EXPECT_TRUE(p.h.ui().gameView->isShow);
    EXPECT_FALSE(p.Click("GameHomeButton"));
    EXPECT_EQ(p.state(), GAME_STATE::LEVEL_CLEAR);
    ASSERT_TRUE(p.Click("WinClaimButton"));
    EXPECT_FALSE(win().winVfx->activeSelf());

    // The next win starts the burst again.
    p.h.Seconds(1.0);
    ASSERT_TRUE(p.WinLevel(1));
    EXPECT_EQ(burst->playCount(), 2);
    EXPECT_EQ(p.h.audio().CountPlays(content::sounds::kWin), 2u);
}

// The interstitial goes to AdsControl after an odd-numbered win and to AdManager after an even
// one, at the end of each reveal. The quiet local services have nothing to show, so each request
// leaves its controller's not-ready line.
TEST(WinPopupAds, InterstitialRequestsAlternateBetweenTheControllersByWinCount) {
    PlayScreens p(PlayLevels(3));
    content::ServicesSetup::Options quiet;
    quiet.environment = [](const std::string&) { return std::optional<std::string>(); };
    content::ServicesSetup services =
        content::BuildServices(p.h.engine().scene(), p.h.config(), quiet);
    p.h.Seconds(3.0);
    const std::string adsControl = "Interstitial ad is not ready yet.";
    const std::string adManager = "Interstitial not ready, reloading...";
    auto requests = [&] {
        std::vector<std::string> out;
        for (const std::string& line : p.h.log().Texts()) {
            if (line == adsControl || line == adManager) out.push_back(line);
        }
        return out;
    };
    const std::string expected[] = {adsControl, adManager, adsControl};
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        ASSERT_TRUE(p.WinLevel(win - 1));
        ASSERT_EQ(game::GameManager::count, win);
        p.h.log().Clear();
        p.h.Frames(224);
        EXPECT_TRUE(requests().empty());
        p.h.Frames(1);
        EXPECT_EQ(requests(), std::vector<std::string>{expected[win - 1]});
        ASSERT_TRUE(p.Click("WinClaimButton"));
        p.h.Seconds(1.0);
    }
}

}  // namespace

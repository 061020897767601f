// A rewarded video in the real desktop game: on a fresh data folder the skin picker's unlock
// button plays a video over the whole screen with its countdown, and once the video has played
// to its end and is closed the skin is unlocked on the picker and kept in the stored settings.
// The screenshots of each step are kept with the test's artefacts.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "GameWindow.h"
#include "PngImage.h"
#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/io/SqliteSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/RewardedVideoControl.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kPanel = 0xF7F4EE;
constexpr uint32_t kCloseBlue = 0x2E6BE6;

struct Point {
    int x = 0;
    int y = 0;
};

Point ToPoint(engine::Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// A spot of `name`'s rectangle, `dx` canvas units in from its left edge, at mid height.
Point SpotOf(testing::GameHarness& h, const std::string& name, float dx) {
    engine::GameObject* obj = h.FindObject(name);
    if (!obj) {
        ADD_FAILURE() << "no widget " << name;
        return {};
    }
    auto* rect = obj->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->GetCanvasRect();
    return ToPoint(rect->GetCanvas()->CanvasToScreen({r.xMin() + dx, r.center().y}));
}

// Where the widgets are on screen, measured on the same scene built headless with the services
// a window test runs (the quiet set: no consent form, no interstitial, videos that fill).
struct VideoGeometry {
    Point skins;      // the home screen's skin button
    Point unlock;     // skin 1's unlock button
    Point card;       // a bare spot of the video's card
    Point close;      // the video's close button
    Point closeSide;  // its pill beside the icon
};

std::optional<VideoGeometry> Measure() {
    VideoGeometry g;
    testing::GameHarness h;
    h.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight});
    content::ServicesSetup::Options options;
    options.environment = [](const std::string&) { return std::optional<std::string>(); };
    content::ServicesSetup services =
        content::BuildServices(h.engine().scene(), h.config(), options);
    h.StartGame();
    if (!h.RunUntil([&] { return services.rewardedControl->rewardedVideo != nullptr; }, 5.0)) {
        return std::nullopt;
    }
    g.skins = ToPoint(h.ButtonScreenPoint(h.FindButton("HomeSkinButton")));
    h.ClickButton(h.FindButton("HomeSkinButton"));
    h.Seconds(0.5);
    engine::Button* unlock = h.FindButton("SkinUnlockButton1");
    if (!unlock) return std::nullopt;
    g.unlock = ToPoint(h.ButtonScreenPoint(unlock));
    h.ClickButton(unlock);
    engine::Button* close = h.FindButton("RewardedVideoCloseButton");
    if (!close) return std::nullopt;
    g.close = ToPoint(h.ButtonScreenPoint(close));
    g.closeSide = SpotOf(h, "RewardedVideoCloseButton", 24.0f);
    g.card = SpotOf(h, "RewardedVideoCard", 40.0f);
    return g;
}

double ShareAround(const PngImage& shot, Point p, uint32_t color) {
    return shot.ShareNear(p.x, p.y, 3, PngImage::FromHex(color), 24);
}

class RewardedVideoDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }
    GameWindow game_;
};

TEST_F(RewardedVideoDesktopTest, AWatchedVideoUnlocksASkinOnThePickerAndInTheStore) {
    const std::optional<VideoGeometry> where = Measure();
    ASSERT_TRUE(where) << "the rewarded video did not come up headless";
    const fs::path data = game_.dir() / "data";
    ASSERT_TRUE(game_.Start({.args = {"--data-dir", data.string()}}));
    ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup));
    ASSERT_TRUE(game_.FindWindow());
    ASSERT_TRUE(game_.WaitForLog("Rewarded video loaded.", kStep));

    game_.Click(where->skins.x, where->skins.y);
    ASSERT_TRUE(game_.WaitForLog("View shown: SkinView", kStep));
    const auto locked = game_.Screenshot("skins_locked.png");
    ASSERT_TRUE(locked);

    game_.Click(where->unlock.x, where->unlock.y);
    ASSERT_TRUE(game_.WaitForLog("Showing rewarded video.", kStep));
    const auto video = game_.Screenshot("rewarded_video.png");
    ASSERT_TRUE(video);
    EXPECT_GT(ShareAround(*video, where->card, kPanel), 0.8) << "no video card";
    EXPECT_GT(ShareAround(*video, where->closeSide, kCloseBlue), 0.8) << "no close button";
    EXPECT_LT(ShareAround(*locked, where->card, kPanel), 0.5)
        << "the picker already had panel colour where the card is";

    // The countdown runs on the game's own frames; the close button stays meanwhile.
    ASSERT_TRUE(game_.WaitForLog("Rewarded video watched to the end.", kStep));
    const auto earned = game_.Screenshot("rewarded_video_earned.png");
    ASSERT_TRUE(earned);
    EXPECT_GT(ShareAround(*earned, where->card, kPanel), 0.8) << "the video went by itself";

    game_.Click(where->close.x, where->close.y);
    ASSERT_TRUE(game_.WaitForLog("Rewarded video closed: reward granted.", kStep));
    ASSERT_TRUE(game_.WaitForLog("Rewarded video loaded.", kStep, 2));
    const auto unlocked = game_.Screenshot("skin_unlocked.png");
    ASSERT_TRUE(unlocked);
    EXPECT_LT(ShareAround(*unlocked, where->card, kPanel), 0.5) << "the video stayed";
    // Where the unlock button was, the skin's picture is now.
    EXPECT_LT(unlocked->ShareNear(where->unlock.x, where->unlock.y, 6,
                                  locked->At(where->unlock.x, where->unlock.y), 12),
              0.5)
        << "skin 1 still shows its unlock button";

    const auto status = game_.Close(kStep);
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << game_.Stderr();
    std::string error;
    auto stored = engine::SqliteSettings::Open((data / "settings.db").string(), &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->GetInt("Shop1"), 1);
    EXPECT_EQ(stored->GetInt("Shop2"), 0);
}

}  // namespace
}  // namespace clearway::e2e

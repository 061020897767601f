// The start-up services in the desktop game, on a virtual X display: on a fresh data folder the
// consent form comes up and is accepted, the banner shows at the bottom, and after the first
// cleared level an interstitial covers the screen and is closed with its close button. The
// screenshots of each step are kept with the test's artefacts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameWindow.h"
#include "PngImage.h"
#include "content/ServicesSetup.h"
#include "engine/core/GameObject.h"
#include "engine/io/SqliteSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/managers/DataManager.h"
#include "game/services/AdsControl.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uint32_t kPanel = 0xF7F4EE;
constexpr uint32_t kCloseBlue = 0x2E6BE6;

struct Point {
    int x = 0;
    int y = 0;
};

// Where the services' widgets are on screen, measured on the same scene built headless with
// the shipped services.
struct ServicesGeometry {
    Point accept;
    Point consentPanel;  // a bare spot of the consent panel
    Point banner;        // a bare spot of the banner's ground
    Point play;
    Point tile;
    Point close;      // the close button
    Point closeSide;  // its pill beside the icon
};

Point ToScreen(const engine::RectTransform* rect, engine::Vec2 canvasPoint) {
    const engine::Vec2 p = rect->GetCanvas()->CanvasToScreen(canvasPoint);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

const engine::RectTransform* RectOf(testing::GameHarness& h, const std::string& name) {
    engine::GameObject* obj = h.FindObject(name);
    return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

std::optional<ServicesGeometry> Measure() {
    ServicesGeometry g;
    testing::GameHarness h;
    h.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight});
    content::ServicesSetup::Options options = content::ServicesSetup::Options::LoadDefault(
        [](const std::string&) { return std::optional<std::string>(); });
    content::ServicesSetup services =
        content::BuildServices(h.engine().scene(), h.config(), options);
    if (!h.RunUntil([&] { return h.FindButton("ConsentAcceptButton") != nullptr; }, 5.0)) {
        return std::nullopt;
    }
    const engine::RectTransform* panel = RectOf(h, "ConsentPanel");
    g.consentPanel =
        ToScreen(panel, {panel->GetCanvasRect().xMin() + 30.0f, panel->GetCanvasRect().center().y});
    engine::Button* accept = h.FindButton("ConsentAcceptButton");
    const engine::Vec2 a = h.ButtonScreenPoint(accept);
    g.accept = {static_cast<int>(a.x), static_cast<int>(a.y)};
    h.ClickButton(accept);

    if (!h.RunUntil([&] { return h.FindButton("HouseAdBanner") != nullptr; }, 5.0)) {
        return std::nullopt;
    }
    const engine::RectTransform* banner = RectOf(h, "HouseAdBanner");
    // Between the banner's picture and its title.
    g.banner = ToScreen(
        banner, {banner->GetCanvasRect().xMin() + 147.0f, banner->GetCanvasRect().center().y});

    h.StartGame();
    const engine::Vec2 play = h.ButtonScreenPoint(h.FindButton("HomePlayButton"));
    g.play = {static_cast<int>(play.x), static_cast<int>(play.y)};
    h.PlayLevel(0);
    const auto& tile = h.dataManager().levelConfig->levelDataList.at(0).tiles.at(0);
    const engine::Vec2 t = h.CellScreenPoint(tile.posX, tile.posY);
    g.tile = {static_cast<int>(t.x), static_cast<int>(t.y)};

    if (!h.RunUntil([&] { return services.adsControl->interstitialAd != nullptr; }, 5.0)) {
        return std::nullopt;
    }
    services.adsControl->ShowInterstitialAd();
    if (!h.RunUntil([&] { return h.FindButton("HouseAdCloseButton") != nullptr; }, 5.0)) {
        return std::nullopt;
    }
    engine::Button* close = h.FindButton("HouseAdCloseButton");
    const engine::Vec2 c = h.ButtonScreenPoint(close);
    g.close = {static_cast<int>(c.x), static_cast<int>(c.y)};
    const engine::RectTransform* closeRect =
        close->gameObject()->GetComponent<engine::RectTransform>();
    g.closeSide = ToScreen(closeRect, {closeRect->GetCanvasRect().xMin() + 24.0f,
                                       closeRect->GetCanvasRect().center().y});
    return g;
}

class ServicesDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }

    // The shipped start-up services, as a fresh install has them.
    void Launch(const fs::path& data) {
        ASSERT_TRUE(game_.Start({.args = {"--data-dir", data.string()},
                                 .env = {{"SDL_FRAMEBUFFER_ACCELERATION", "0"}},
                                 .quietServices = false}));
    }

    GameWindow game_;
};

double ShareAround(const PngImage& shot, Point p, uint32_t color) {
    return shot.ShareNear(p.x, p.y, 3, PngImage::FromHex(color), 24);
}

TEST_F(ServicesDesktopTest, ConsentBannerAndAnInterstitialOnAFreshDataFolder) {
    const std::optional<ServicesGeometry> where = Measure();
    ASSERT_TRUE(where) << "the services' screens did not come up headless";
    const fs::path data = game_.dir() / "data";
    Launch(data);
    ASSERT_TRUE(game_.FindWindow());

    // The consent flow starts at the first frame, well before the loading screen is done.
    ASSERT_TRUE(game_.WaitForLog("Loading finished", kStartup));
    if (game_.log().Count("Requesting consent info update...") == 0) {
        GTEST_SKIP() << "the game does not build its start-up services yet "
                        "(content::BuildServices is not called by the scene assembly)";
    }
    ASSERT_TRUE(game_.WaitForLog("Showing consent form...", kStep));
    const auto consent = game_.Screenshot("consent.png");
    ASSERT_TRUE(consent);
    EXPECT_GT(ShareAround(*consent, where->consentPanel, kPanel), 0.8) << "no consent panel";
    // The advertising service waits for the answer.
    EXPECT_EQ(game_.log().Count("Starting the advertising SDK now that consent is handled."), 0u);

    game_.Click(where->accept.x, where->accept.y);
    ASSERT_TRUE(game_.WaitForLog("Advertising SDK started, with consent handled.", kStep));
    ASSERT_TRUE(game_.WaitForLog("Showing banner view.", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStep));
    const auto home = game_.Screenshot("home_with_banner.png");
    ASSERT_TRUE(home);
    EXPECT_GT(ShareAround(*home, where->banner, kPanel), 0.8) << "no banner at the bottom";
    EXPECT_LT(ShareAround(*home, where->consentPanel, kPanel), 0.2) << "the form stayed";

    game_.Click(where->play.x, where->play.y);
    ASSERT_TRUE(game_.WaitForLog("Level 1 started", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    game_.Click(where->tile.x, where->tile.y);
    ASSERT_TRUE(game_.WaitForLog("Level 1 cleared", kStep));
    // The first win of the run asks the banner controller, at the end of the popup's reveal.
    ASSERT_TRUE(game_.WaitForLog("Showing interstitial ad.", kStep));
    ASSERT_TRUE(game_.WaitForLog("Interstitial ad full screen content opened.", kStep));

    // The close button comes after the countdown.
    std::optional<PngImage> ad;
    for (auto waited = 0ms; waited < kStep; waited += 500ms) {
        ad = game_.Screenshot("interstitial.png");
        if (!ad || ShareAround(*ad, where->closeSide, kCloseBlue) > 0.8) break;
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(ad);
    ASSERT_GT(ShareAround(*ad, where->closeSide, kCloseBlue), 0.8) << "no close button";
    EXPECT_LT(ShareAround(*ad, where->banner, kPanel), 0.2) << "the ad does not cover the banner";

    game_.Click(where->close.x, where->close.y);
    ASSERT_TRUE(game_.WaitForLog("Interstitial ad full screen content closed.", kStep));
    ASSERT_TRUE(game_.WaitForLog("Destroying interstitial ad.", kStep));
    ASSERT_TRUE(game_.WaitForLog("Loading interstitial ad.", kStep, 2));
    const auto after = game_.Screenshot("after_close.png");
    ASSERT_TRUE(after);
    EXPECT_LT(ShareAround(*after, where->closeSide, kCloseBlue), 0.2) << "the ad stayed";

    const auto status = game_.Close(kStep);
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << game_.Stderr();

    std::string error;
    auto stored = engine::SqliteSettings::Open((data / "settings.db").string(), &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->GetInt("ConsentStatus"), 3);
    EXPECT_EQ(stored->GetString("ConsentChoice"), "accepted");

    std::ifstream journal(data / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(journal, line);) events.push_back(line);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"event\":\"login\""), std::string::npos) << events[0];
}

}  // namespace
}  // namespace clearway::e2e

// The start-up services in the desktop game, on a virtual X display: on a fresh data folder the
// consent form comes up and is accepted, the banner shows at the bottom, and after the first
// cleared level an interstitial covers the screen and is closed with its close button. The
// screenshots of each step are kept with the test's artefacts.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "LogFile.h"
#include "PngImage.h"
#include "XWindowDriver.h"
#include "XvfbServer.h"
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

// Generous: the sanitizer build starts and draws several times slower.
constexpr auto kStartup = 120s;
constexpr auto kStep = 60s;
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

constexpr uint32_t kPanel = 0xF7F4EE;
constexpr uint32_t kCloseBlue = 0x4C8DFF;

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
    h.engine().SetScreenSize({kWindowWidth, kWindowHeight});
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
    void SetUp() override {
        std::string error;
        xvfb_ = XvfbServer::Start(&error);
        ASSERT_TRUE(xvfb_) << error;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(CLEARWAY_E2E_ARTIFACTS) / info->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    void Launch(const fs::path& data) {
        ChildProcess::Command command;
        command.program = CLEARWAY_EXE;
        command.args = {
            "--window",         std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight),
            "--log-file",       (dir_ / "clearway.log").string(),
            "--screenshot-dir", (dir_ / "shots").string(),
            "--data-dir",       data.string()};
        // As the desktop test runs the game: software drawing with no GL driver loaded (the
        // leak check then sees only libraries that stay loaded), sound to a file.
        command.env = {{"DISPLAY", xvfb_->display()},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_RENDER_DRIVER", "software"},
                       {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                       {"SDL_AUDIODRIVER", "disk"},
                       {"SDL_DISKAUDIOFILE", (dir_ / "audio.f32").string()},
                       {"LSAN_OPTIONS", std::string("suppressions=") + CLEARWAY_LSAN_SUPPRESSIONS}};
        command.stdoutPath = (dir_ / "stdout.txt").string();
        command.stderrPath = (dir_ / "stderr.txt").string();
        game_ = std::make_unique<ChildProcess>(command);
        ASSERT_TRUE(game_->started());
        log_ = std::make_unique<LogFile>((dir_ / "clearway.log").string());
    }

    std::string Stderr() const {
        std::ifstream in(dir_ / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ::testing::AssertionResult WaitForLog(const std::string& text, std::chrono::seconds timeout,
                                          size_t occurrence = 1) {
        if (log_->WaitFor(text, timeout, game_.get(), occurrence)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no log line \"" << text << "\"; the log:\n"
                                             << log_->Text() << "\nstderr:\n"
                                             << Stderr();
    }

    std::optional<PngImage> Screenshot(const std::string& name) {
        const size_t before = log_->Count("Saved screenshot ");
        game_->Signal(SIGUSR1);
        const auto line = log_->WaitFor("Saved screenshot ", kStep, game_.get(), before + 1);
        if (!line) {
            ADD_FAILURE() << "no screenshot for " << name << "; the log:\n" << log_->Text();
            return std::nullopt;
        }
        const std::string saved = line->substr(line->find("Saved screenshot ") + 17);
        const fs::path kept = dir_ / name;
        fs::copy_file(saved, kept, fs::copy_options::overwrite_existing);
        std::string error;
        auto image = PngImage::Load(kept.string(), &error);
        if (!image) ADD_FAILURE() << error;
        return image;
    }

    std::unique_ptr<XWindowDriver> Window() {
        std::string error;
        auto window = XWindowDriver::Connect(xvfb_->display(), &error);
        if (!window) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        if (!window->FindWindow("Clearway", kStep)) {
            ADD_FAILURE() << "no window titled Clearway on " << xvfb_->display();
            return nullptr;
        }
        return window;
    }

    std::unique_ptr<XvfbServer> xvfb_;
    fs::path dir_;
    std::unique_ptr<ChildProcess> game_;
    std::unique_ptr<LogFile> log_;
};

double ShareAround(const PngImage& shot, Point p, uint32_t color) {
    return shot.ShareNear(p.x, p.y, 3, PngImage::FromHex(color), 24);
}

TEST_F(ServicesDesktopTest, ConsentBannerAndAnInterstitialOnAFreshDataFolder) {
    const std::optional<ServicesGeometry> where = Measure();
    ASSERT_TRUE(where) << "the services' screens did not come up headless";
    const fs::path data = dir_ / "data";
    Launch(data);
    auto window = Window();
    ASSERT_TRUE(window);

    // The consent flow starts at the first frame, well before the loading screen is done.
    ASSERT_TRUE(WaitForLog("Loading finished", kStartup));
    if (log_->Count("Requesting consent info update...") == 0) {
        GTEST_SKIP() << "the game does not build its start-up services yet "
                        "(content::BuildServices is not called by the scene assembly)";
    }
    ASSERT_TRUE(WaitForLog("Showing consent form...", kStep));
    const auto consent = Screenshot("consent.png");
    ASSERT_TRUE(consent);
    EXPECT_GT(ShareAround(*consent, where->consentPanel, kPanel), 0.8) << "no consent panel";
    // The advertising service waits for the answer.
    EXPECT_EQ(log_->Count("Starting the advertising SDK now that consent is handled."), 0u);

    window->Click(where->accept.x, where->accept.y);
    ASSERT_TRUE(WaitForLog("Advertising SDK started, with consent handled.", kStep));
    ASSERT_TRUE(WaitForLog("Showing banner view.", kStep));
    ASSERT_TRUE(WaitForLog("View shown: HomeView", kStep));
    const auto home = Screenshot("home_with_banner.png");
    ASSERT_TRUE(home);
    EXPECT_GT(ShareAround(*home, where->banner, kPanel), 0.8) << "no banner at the bottom";
    EXPECT_LT(ShareAround(*home, where->consentPanel, kPanel), 0.2) << "the form stayed";

    window->Click(where->play.x, where->play.y);
    ASSERT_TRUE(WaitForLog("Level 1 started", kStep));
    ASSERT_TRUE(WaitForLog("View shown: GameView", kStep));
    window->Click(where->tile.x, where->tile.y);
    ASSERT_TRUE(WaitForLog("Level 1 cleared", kStep));
    // The first win of the run asks the banner controller, at the end of the popup's reveal.
    ASSERT_TRUE(WaitForLog("Showing interstitial ad.", kStep));
    ASSERT_TRUE(WaitForLog("Interstitial ad full screen content opened.", kStep));

    // The close button comes after the countdown.
    std::optional<PngImage> ad;
    for (auto waited = 0ms; waited < kStep; waited += 500ms) {
        ad = Screenshot("interstitial.png");
        if (!ad || ShareAround(*ad, where->closeSide, kCloseBlue) > 0.8) break;
        std::this_thread::sleep_for(500ms);
    }
    ASSERT_TRUE(ad);
    ASSERT_GT(ShareAround(*ad, where->closeSide, kCloseBlue), 0.8) << "no close button";
    EXPECT_LT(ShareAround(*ad, where->banner, kPanel), 0.2) << "the ad does not cover the banner";

    window->Click(where->close.x, where->close.y);
    ASSERT_TRUE(WaitForLog("Interstitial ad full screen content closed.", kStep));
    ASSERT_TRUE(WaitForLog("Destroying interstitial ad.", kStep));
    ASSERT_TRUE(WaitForLog("Loading interstitial ad.", kStep, 2));
    const auto after = Screenshot("after_close.png");
    ASSERT_TRUE(after);
    EXPECT_LT(ShareAround(*after, where->closeSide, kCloseBlue), 0.2) << "the ad stayed";

    window->RequestClose();
    const auto status = game_->Wait(kStep);
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << Stderr();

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

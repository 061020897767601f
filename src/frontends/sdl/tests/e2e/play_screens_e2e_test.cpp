// The screens around play in the real desktop game: the win popup after its reveal and the
// claim that pays the reward, the booster-pack store and the coin-shortage popup over the board,
// and the out-of-moves popup. Each screen is kept as a screenshot and judged by its pixels.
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
#include "engine/core/GameObject.h"
#include "engine/io/SqliteSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/DataManager.h"
#include "game/ui/FailView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

// An empty services file: every local service keeps its quiet defaults.
inline std::string QuietServicesFile(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / "services.json";
    std::ofstream(path) << "{}\n";
    return path.string();
}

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
constexpr uint32_t kGreen = 0x3CCB7F;
constexpr uint32_t kCoral = 0xFF6B5A;

// Window points of the game's widgets, measured on the same scene built headless.
class Geometry {
public:
    Geometry() { h_.engine().SetScreenSize({kWindowWidth, kWindowHeight}); }

    testing::GameHarness& h() { return h_; }
    engine::Vec2 Button(const std::string& name) {
        return h_.ButtonScreenPoint(h_.FindButton(name));
    }
    // A point `dx`, `dy` canvas units in from the top-left corner of a shown widget.
    engine::Vec2 Inside(const std::string& name, float dx, float dy) {
        engine::GameObject* obj = h_.FindObject(name);
        if (!obj) ADD_FAILURE() << "no widget " << name;
        return Inside(obj, dx, dy);
    }
    engine::Vec2 Inside(engine::GameObject* obj, float dx, float dy) {
        if (!obj) return {};
        auto* rect = obj->GetComponent<engine::RectTransform>();
        const engine::Rect r = rect->GetCanvasRect();
        return rect->GetCanvas()->CanvasToScreen({r.xMin() + dx, r.yMax() - dy});
    }

private:
    testing::GameHarness h_;
};

// A level of the shipped catalogue with a tile that faces a neighbouring tile: a tap on it
// spends a move and moves nothing, so tapping it runs the budget out.
struct BlockedTile {
    int32_t levelIndex = -1;
    int32_t moves = 0;
    engine::Vec2 point;
};

BlockedTile FindBlockedTile(Geometry& g) {
    testing::GameHarness& h = g.h();
    const auto& levels = h.dataManager().levelConfig->levelDataList;
    for (size_t i = 0; i < levels.size(); ++i) {
        const game::LevelData& level = levels[i];
        if (!level.rotators.empty() || level.moves <= 0 || level.moves > 30) continue;
        for (const game::TileComponent& tile : level.tiles) {
            const int dx[] = {0, -1, 0, 1};
            const int dy[] = {-1, 0, 1, 0};
            const int nx = tile.posX + dx[tile.tileValue & 3];
            const int ny = tile.posY + dy[tile.tileValue & 3];
            for (const game::TileComponent& other : level.tiles) {
                if (other.posX != nx || other.posY != ny) continue;
                BlockedTile found{static_cast<int32_t>(i), level.moves, {}};
                h.PlayLevel(found.levelIndex);
                found.point = h.CellScreenPoint(tile.posX, tile.posY);
                return found;
            }
        }
    }
    return {};
}

class PlayScreensDesktopTest : public ::testing::Test {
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

    fs::path Data() const { return dir_ / "data"; }

    // Progress the game finds at start, written to its store before it runs.
    void Store(const std::map<std::string, int32_t>& ints) {
        std::string error;
        auto store = engine::SqliteSettings::Open((Data() / "settings.db").string(), &error);
        ASSERT_TRUE(store) << error;
        for (const auto& [key, value] : ints) store->SetInt(key, value);
        const engine::SaveResult saved = store->Save();
        ASSERT_TRUE(saved.ok) << saved.message;
    }
    std::optional<int32_t> Stored(const std::string& key) {
        std::string error;
        auto store = engine::SqliteSettings::Open((Data() / "settings.db").string(), &error);
        if (!store) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        return store->GetInt(key);
    }

    void Launch() {
        ChildProcess::Command command;
        command.program = CLEARWAY_EXE;
        command.args = {
            "--window",         std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight),
            "--log-file",       (dir_ / "clearway.log").string(),
            "--screenshot-dir", (dir_ / "shots").string(),
            "--data-dir",       Data().string()};
        command.env = {{"DISPLAY", xvfb_->display()},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_RENDER_DRIVER", "software"},
                       {"SDL_AUDIODRIVER", "disk"},
                       {"SDL_DISKAUDIOFILE", (dir_ / "audio.f32").string()},
                       {"LSAN_OPTIONS", std::string("suppressions=") + CLEARWAY_LSAN_SUPPRESSIONS},
                       // The quiet start-up services: no consent form and no interstitial over the
                       // screens under test (the services' own window test covers those).
                       {"CLEARWAY_SERVICES_FILE", QuietServicesFile(dir_)}};
        command.stdoutPath = (dir_ / "stdout.txt").string();
        command.stderrPath = (dir_ / "stderr.txt").string();
        game_ = std::make_unique<ChildProcess>(command);
        ASSERT_TRUE(game_->started());
        log_ = std::make_unique<LogFile>((dir_ / "clearway.log").string());
        ASSERT_TRUE(WaitForLog("View shown: HomeView", kStartup));
        // The home screen as the game opens. Without an early read-back of the screen, the
        // sanitizer build's leak check reports a system driver module the game has already
        // unloaded, which the suppressions can then no longer name.
        Screenshot("home.png");
        std::string error;
        window_ = XWindowDriver::Connect(xvfb_->display(), &error);
        ASSERT_TRUE(window_) << error;
        ASSERT_TRUE(window_->FindWindow("Clearway", kStep));
    }

    void Quit() {
        window_->RequestClose();
        const auto status = game_->Wait(kStep);
        ASSERT_TRUE(status) << "the game did not quit when its window was closed";
        EXPECT_EQ(*status, 0) << Stderr();
    }

    std::string Stderr() const {
        std::ifstream in(dir_ / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Waits for the `occurrence`-th line with `text`.
    ::testing::AssertionResult WaitForLog(const std::string& text, std::chrono::seconds timeout,
                                          size_t occurrence = 1) {
        if (log_->WaitFor(text, timeout, game_.get(), occurrence)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no log line \"" << text << "\"; the log:\n"
                                             << log_->Text() << "\nstderr:\n"
                                             << Stderr();
    }
    size_t Count(const std::string& text) const { return log_->Count(text); }

    void Click(engine::Vec2 p) { window_->Click(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // Asks the running game for a screenshot and keeps it as `name` in the test's folder.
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

    // Most of the square around `p` has `color`.
    static void ExpectColour(const std::optional<PngImage>& shot, engine::Vec2 p, uint32_t color,
                             const char* what) {
        ASSERT_TRUE(shot);
        EXPECT_GT(shot->ShareNear(static_cast<int>(p.x), static_cast<int>(p.y), 5,
                                  PngImage::FromHex(color), 16),
                  0.8)
            << what;
    }

    std::unique_ptr<XvfbServer> xvfb_;
    fs::path dir_;
    std::unique_ptr<ChildProcess> game_;
    std::unique_ptr<LogFile> log_;
    std::unique_ptr<XWindowDriver> window_;
};

TEST_F(PlayScreensDesktopTest, WinPopupRevealsItsPartsAndItsClaimPaysTheReward) {
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    g.h().PlayLevel(0);
    const auto& level = g.h().dataManager().levelConfig->levelDataList.at(0);
    ASSERT_EQ(level.tiles.size(), 1u);
    const engine::Vec2 tile = g.h().CellScreenPoint(level.tiles[0].posX, level.tiles[0].posY);
    const engine::Vec2 claim = g.Button("WinClaimButton");
    const engine::Vec2 panelMargin = g.Inside("WinPanel", 40, 600);
    const engine::Vec2 multiClaim = g.Inside("WinMultiClaimButton", 220, 82);

    Launch();
    Click(play);
    ASSERT_TRUE(WaitForLog("View shown: GameView", kStep));
    Click(tile);
    ASSERT_TRUE(WaitForLog("Level 1 cleared", kStep));
    ASSERT_TRUE(WaitForLog("View shown: WinView", kStep));
    // The reveal takes 3.75 s; the claim buttons come last.
    std::this_thread::sleep_for(5s);
    const auto win = Screenshot("win.png");
    ExpectColour(win, panelMargin, kPanel, "the win panel");
    ExpectColour(win, multiClaim, kGreen, "the multiplied-claim button, faded in");

    Click(claim);
    ASSERT_TRUE(WaitForLog("View shown: HomeView", kStep, 2));
    // The coins fly for 0.95 s and the balance grows as the first lands.
    std::this_thread::sleep_for(2s);
    Screenshot("home_after_claim.png");
    Quit();
    EXPECT_EQ(Stored("Coin"), 100 + 5);
    EXPECT_EQ(Stored("LevelIndex"), 1);
}

TEST_F(PlayScreensDesktopTest, BoosterPackAndCoinShortagePopupsOpenOverTheBoard) {
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    g.h().PlayLevel(3);
    const engine::Vec2 hammer = g.Button("HammerBooster");
    const engine::Vec2 buy = g.Button("MoreBoosterBuyButton");
    const engine::Vec2 ok = g.Button("MoreCoinOkButton");
    const engine::Vec2 packMargin = g.Inside("MoreBoosterPanel", 40, 450);
    const engine::Vec2 buyFace = g.Inside("MoreBoosterBuyButton", 240, 77);
    const engine::Vec2 shortageMargin = g.Inside("MoreCoinPanel", 40, 400);
    const engine::Vec2 okFace = g.Inside("MoreCoinOkButton", 60, 72);

    // The fourth level, no boosters and too few coins for a pack.
    Store({{"InitData", 1},
           {"Shop0", 1},
           {"Coin", 150},
           {"Hammer", 0},
           {"Bomb", 0},
           {"LevelIndex", 3}});
    Launch();
    Click(play);
    ASSERT_TRUE(WaitForLog("Level 4 started", kStep));
    ASSERT_TRUE(WaitForLog("View shown: GameView", kStep));
    Click(hammer);
    ASSERT_TRUE(WaitForLog("View shown: MoreBoosterView", kStep));
    const auto pack = Screenshot("booster_pack.png");
    ExpectColour(pack, packMargin, kPanel, "the booster pack panel");
    ExpectColour(pack, buyFace, kGreen, "the buy button");

    Click(buy);
    ASSERT_TRUE(WaitForLog("View shown: MoreCoinView", kStep));
    const auto shortage = Screenshot("coin_shortage.png");
    ExpectColour(shortage, shortageMargin, kPanel, "the coin shortage panel");
    ExpectColour(shortage, okFace, kGreen, "its OK button");
    Click(ok);
    ASSERT_TRUE(WaitForLog("View hidden: MoreCoinView", kStep));
    Quit();
    EXPECT_EQ(Stored("Coin"), 150);
    EXPECT_EQ(Stored("Hammer"), 0);
}

TEST_F(PlayScreensDesktopTest, OutOfMovesPopupOpensWhenTheBudgetIsSpent) {
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    const BlockedTile blocked = FindBlockedTile(g);
    ASSERT_GE(blocked.levelIndex, 0) << "no shipped level has a tile facing another";
    const engine::Vec2 panelMargin = g.Inside("FailPanel", 40, 500);
    // The effect is off until the popup opens.
    const engine::Vec2 badgeRing = g.Inside(g.h().ui().failView->vfx, 16, 94);
    const engine::Vec2 buyFace = g.Inside("FailBuyMovesButton", 30, 77);

    Store({{"InitData", 1},
           {"Shop0", 1},
           {"Coin", 100},
           {"Hammer", 3},
           {"Bomb", 3},
           {"LevelIndex", blocked.levelIndex}});
    Launch();
    Click(play);
    const std::string level = "Level " + std::to_string(blocked.levelIndex + 1);
    ASSERT_TRUE(WaitForLog(level + " started", kStep));
    ASSERT_TRUE(WaitForLog("View shown: GameView", kStep));
    for (int i = 0; i < blocked.moves; ++i) {
        Click(blocked.point);
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_TRUE(WaitForLog(level + " failed", kStep));
    ASSERT_TRUE(WaitForLog("View shown: FailView", kStep));
    const auto fail = Screenshot("out_of_moves.png");
    ExpectColour(fail, panelMargin, kPanel, "the out-of-moves panel");
    ExpectColour(fail, badgeRing, kCoral, "its effect badge");
    ExpectColour(fail, buyFace, kGreen, "the buy-moves button");
    Quit();
}

}  // namespace
}  // namespace clearway::e2e

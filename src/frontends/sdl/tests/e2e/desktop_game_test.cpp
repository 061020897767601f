// The desktop game in a real window on a virtual X display: started as a player starts it,
// clicked through X events, judged by its own log, its stored settings, its screenshots and the
// sound it wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "LogFile.h"
#include "PngImage.h"
#include "XWindowDriver.h"
#include "XvfbServer.h"
#include "content/BoardTemplates.h"
#include "engine/io/SqliteSettings.h"
#include "engine/render/Camera.h"
#include "game/managers/DataManager.h"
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

// Where things are on screen in level 1, measured on the same scene built headless.
struct LevelOneGeometry {
    engine::Vec2 playButton;
    engine::Vec2 tile;
    float cellPixels = 0;
    PngImage::Rgb tileColor;
};

LevelOneGeometry MeasureLevelOne() {
    LevelOneGeometry g;
    testing::GameHarness h;
    h.engine().SetScreenSize({kWindowWidth, kWindowHeight});
    h.StartGame();
    g.playButton = h.ButtonScreenPoint(h.FindButton("HomePlayButton"));
    h.PlayLevel(0);
    // Level 1 is the tutorial: one tap on its one tile clears it.
    const auto& level = h.dataManager().levelConfig->levelDataList.at(0);
    EXPECT_EQ(level.solution.size(), 1u) << "level 1 is no longer solved by one tap";
    const auto& step = level.solution.at(0);
    const auto tile = std::find_if(level.tiles.begin(), level.tiles.end(), [&](const auto& t) {
        return t.posX == step.posX && t.posY == step.posY;
    });
    EXPECT_NE(tile, level.tiles.end()) << "level 1's solution taps no tile";
    if (tile == level.tiles.end()) return g;
    g.tile = h.CellScreenPoint(tile->posX, tile->posY);
    g.cellPixels = h.config().tileSize / h.engine().mainCamera()->WorldUnitsPerPixel();
    const engine::Color c = content::TrailColors().at(static_cast<size_t>(tile->tileValue));
    g.tileColor = {static_cast<int>(std::lround(c.r * 255)),
                   static_cast<int>(std::lround(c.g * 255)),
                   static_cast<int>(std::lround(c.b * 255))};
    return g;
}

// An int the running game has stored, read beside it (the store's write-ahead log lets a reader
// in at any time); nothing while the key or the file is not there.
std::optional<int> StoredInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM settings WHERE key = ?", -1, &query,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

class DesktopGameTest : public ::testing::Test {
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

    // Starts the game with a fresh data folder unless `args` names one.
    void Launch(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
        ChildProcess::Command command;
        command.program = CLEARWAY_EXE;
        command.args = {
            "--window",         std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight),
            "--log-file",       (dir_ / "clearway.log").string(),
            "--screenshot-dir", (dir_ / "shots").string()};
        command.args.insert(command.args.end(), args.begin(), args.end());
        command.env = {{"DISPLAY", xvfb_->display()},
                       {"SDL_VIDEODRIVER", "x11"},
                       // Software drawing, straight into the X window: nothing depends on the
                       // machine's GL driver.
                       {"SDL_RENDER_DRIVER", "software"},
                       {"SDL_AUDIODRIVER", "disk"},
                       {"SDL_DISKAUDIOFILE", (dir_ / "audio.f32").string()},
                       {"LSAN_OPTIONS", std::string("suppressions=") + CLEARWAY_LSAN_SUPPRESSIONS},
                       // The quiet start-up services: no consent form and no interstitial over the
                       // screens under test (the services' own window test covers those).
                       {"CLEARWAY_SERVICES_FILE", QuietServicesFile(dir_)}};
        for (const auto& [k, v] : env) command.env[k] = v;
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
    std::string Stdout() const {
        std::ifstream in(dir_ / "stdout.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ::testing::AssertionResult WaitForLog(const std::string& text, std::chrono::seconds timeout) {
        if (log_->WaitFor(text, timeout, game_.get())) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no log line \"" << text << "\"; the log:\n"
                                             << log_->Text() << "\nstderr:\n"
                                             << Stderr();
    }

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

TEST_F(DesktopGameTest, LevelOneIsPlayedToItsEndWithTheMouse) {
    const LevelOneGeometry where = MeasureLevelOne();
    const fs::path data = dir_ / "data";
    Launch({"--data-dir", data.string()});

    ASSERT_TRUE(WaitForLog("Loading finished", kStartup));
    ASSERT_TRUE(WaitForLog("View shown: HomeView", kStep));
    const auto home = Screenshot("home.png");
    auto window = Window();
    ASSERT_TRUE(window);

    window->Click(static_cast<int>(where.playButton.x), static_cast<int>(where.playButton.y));
    ASSERT_TRUE(WaitForLog("Level 1 started", kStep));
    ASSERT_TRUE(WaitForLog("View shown: GameView", kStep));
    const auto board = Screenshot("board.png");

    window->Click(static_cast<int>(where.tile.x), static_cast<int>(where.tile.y));
    ASSERT_TRUE(WaitForLog("Level 1 cleared", kStep));
    ASSERT_TRUE(WaitForLog("View shown: WinView", kStep));
    const auto celebration = Screenshot("win-open.png");  // while the confetti bursts
    // The win popup moves the player on to the next level once it has revealed itself.
    const fs::path store = data / "settings.db";
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    while (StoredInt(store, "LevelIndex") != 1 && std::chrono::steady_clock::now() < deadline &&
           game_->running()) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(StoredInt(store, "LevelIndex"), 1) << log_->Text();
    const auto win = Screenshot("win.png");

    window->RequestClose();
    const auto status = game_->Wait(kStep);
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << Stderr();

    // Progress went through the real store and survived the process.
    std::string error;
    auto stored = engine::SqliteSettings::Open(store.string(), &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->GetInt("LevelIndex"), 1);
    EXPECT_EQ(stored->GetInt("InitData"), 1);

    ASSERT_TRUE(home && board && celebration && win);
    for (const PngImage* shot : {&*home, &*board, &*celebration, &*win}) {
        EXPECT_EQ(shot->width(), kWindowWidth);
        EXPECT_EQ(shot->height(), kWindowHeight);
        EXPECT_GT(shot->DistinctColors(), 50u) << "a blank screenshot";
    }
    // The play button's green beside its caption; the tile's colour over its cell.
    const int side = static_cast<int>(where.playButton.x) - 100;
    EXPECT_GT(home->ShareNear(side, static_cast<int>(where.playButton.y), 8,
                              PngImage::FromHex(0x3CCB7F), 24),
              0.8);
    const int radius = static_cast<int>(where.cellPixels * 0.4f);
    EXPECT_GT(board->ShareNear(static_cast<int>(where.tile.x), static_cast<int>(where.tile.y),
                               radius, where.tileColor, 40),
              0.3)
        << "the level's tile is not where its cell is";
    EXPECT_LT(home->ShareNear(static_cast<int>(where.tile.x), static_cast<int>(where.tile.y),
                              radius, where.tileColor, 40),
              0.05)
        << "the home screen already shows the tile";

    // The sound device got real sound, not silence.
    size_t loud = 0;
    std::ifstream raw(dir_ / "audio.f32", std::ios::binary);
    for (float s = 0; raw.read(reinterpret_cast<char*>(&s), sizeof s);) {
        loud += std::abs(s) > 1e-3f ? 1 : 0;
    }
    EXPECT_GT(loud, 4800u) << "less than a tenth of a second of sound was played";
}

TEST_F(DesktopGameTest, RunsWithoutItsStoreOrAnAudioDeviceAndSaysSo) {
    // A file where the data folder should be: the store cannot be created.
    const fs::path blocked = dir_ / "not-a-folder";
    std::ofstream(blocked) << "x";
    Launch({"--data-dir", blocked.string()}, {{"SDL_AUDIODRIVER", "no-such-driver"}});

    ASSERT_TRUE(WaitForLog("View shown: HomeView", kStartup));
    EXPECT_EQ(
        log_->Count("[Error] Cannot open the settings store " + (blocked / "settings.db").string()),
        1u)
        << log_->Text();
    EXPECT_EQ(
        log_->Count("[Warning] Playing on settings held in memory: progress will not be kept"), 1u)
        << log_->Text();
    EXPECT_EQ(log_->Count("[Warning] No audio device"), 1u) << log_->Text();

    auto window = Window();
    ASSERT_TRUE(window);
    window->RequestClose();
    const auto status = game_->Wait(kStep);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << Stderr();
}

TEST_F(DesktopGameTest, AMissingFontIsAClearErrorAtStart) {
    Launch({"--font", "/no/such/font.ttf", "--data-dir", (dir_ / "data").string()});
    const auto status = game_->Wait(kStep);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    const std::string err = Stderr();
    EXPECT_NE(err.find("No font for the game's text"), std::string::npos) << err;
    EXPECT_NE(err.find("/no/such/font.ttf"), std::string::npos) << err;
    std::string error;
    auto display = XWindowDriver::Connect(xvfb_->display(), &error);
    ASSERT_TRUE(display) << error;
    EXPECT_FALSE(display->FindWindow("Clearway", 0ms)) << "a window was opened all the same";
}

TEST_F(DesktopGameTest, FrameTimeReportPlaysTheLargestLevel) {
    Launch({"--bench-frames", "1200"});
    const auto status = game_->Wait(kStartup);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << Stderr();
    const std::string out = Stdout();
    EXPECT_NE(out.find("update: median "), std::string::npos) << out;
    EXPECT_NE(out.find("draw:   median "), std::string::npos) << out;
    EXPECT_NE(out.find(" p99 "), std::string::npos) << out;
    // At least one run of the solution reached the win.
    EXPECT_EQ(out.find("(0 cleared"), std::string::npos) << out;
    EXPECT_GE(log_->Count("cleared with"), 1u) << log_->Text();
}

}  // namespace
}  // namespace clearway::e2e

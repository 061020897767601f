// The desktop game in a real window on a virtual X display: started as a player starts it,
// clicked through X events, judged by its own log, its stored settings, its screenshots and the
// sound it wrote.
#include <gtest/gtest.h>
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

#include "GameWindow.h"
#include "PngImage.h"
#include "XWindowDriver.h"
#include "content/BoardTemplates.h"
#include "engine/io/SqliteSettings.h"
#include "engine/render/Camera.h"
#include "game/managers/DataManager.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
    h.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight});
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
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }

    GameWindow game_;
};

TEST_F(DesktopGameTest, LevelOneIsPlayedToItsEndWithTheMouse) {
    const LevelOneGeometry where = MeasureLevelOne();
    const fs::path data = game_.dir() / "data";
    ASSERT_TRUE(game_.Start({.args = {"--data-dir", data.string()}}));

    ASSERT_TRUE(game_.WaitForLog("Loading finished", kStartup));
    ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStep));
    const auto home = game_.Screenshot("home.png");
    ASSERT_TRUE(game_.FindWindow());

    game_.Click(static_cast<int>(where.playButton.x), static_cast<int>(where.playButton.y));
    ASSERT_TRUE(game_.WaitForLog("Level 1 started", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    const auto board = game_.Screenshot("board.png");

    game_.Click(static_cast<int>(where.tile.x), static_cast<int>(where.tile.y));
    ASSERT_TRUE(game_.WaitForLog("Level 1 cleared", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: WinView", kStep));
    const auto celebration = game_.Screenshot("win-open.png");  // while the confetti bursts
    // The win popup moves the player on to the next level once it has revealed itself.
    const fs::path store = data / "settings.db";
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    while (StoredInt(store, "LevelIndex") != 1 && std::chrono::steady_clock::now() < deadline &&
           game_.running()) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(StoredInt(store, "LevelIndex"), 1) << game_.log().Text();
    const auto win = game_.Screenshot("win.png");

    const auto status = game_.Close(kStep);
    ASSERT_TRUE(status) << "the game did not quit when its window was closed";
    EXPECT_EQ(*status, 0) << game_.Stderr();

    // Progress went through the real store and survived the process.
    std::string error;
    auto stored = engine::SqliteSettings::Open(store.string(), &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->GetInt("LevelIndex"), 1);
    EXPECT_EQ(stored->GetInt("InitData"), 1);

    ASSERT_TRUE(home && board && celebration && win);
    for (const PngImage* shot : {&*home, &*board, &*celebration, &*win}) {
        EXPECT_EQ(shot->width(), GameWindow::kWidth);
        EXPECT_EQ(shot->height(), GameWindow::kHeight);
        EXPECT_GT(shot->DistinctColors(), 50u) << "a blank screenshot";
    }
    // The play button's green beside its caption; the tile's colour over its cell.
    const int side = static_cast<int>(where.playButton.x) - 100;
    EXPECT_GT(home->ShareNear(side, static_cast<int>(where.playButton.y), 8,
                              PngImage::FromHex(0x248551), 24),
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
    std::ifstream raw(game_.dir() / "audio.f32", std::ios::binary);
    for (float s = 0; raw.read(reinterpret_cast<char*>(&s), sizeof s);) {
        loud += std::abs(s) > 1e-3f ? 1 : 0;
    }
    EXPECT_GT(loud, 4800u) << "less than a tenth of a second of sound was played";
}

TEST_F(DesktopGameTest, RunsWithoutItsStoreOrAnAudioDeviceAndSaysSo) {
    // A file where the data folder should be: the store cannot be created.
    const fs::path blocked = game_.dir() / "not-a-folder";
    std::ofstream(blocked) << "x";
    ASSERT_TRUE(game_.Start({.args = {"--data-dir", blocked.string()},
                             .env = {{"SDL_AUDIODRIVER", "no-such-driver"}}}));

    ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup));
    EXPECT_EQ(
        game_.log().Count("[Warning] Settings: cannot open " + (blocked / "settings.db").string()),
        1u)
        << game_.log().Text();
    // The player is told once, on screen, though the store is tried again while the game plays.
    EXPECT_EQ(game_.log().Count("[Warning] Notice: Progress is not being saved: the save file "
                                "cannot be opened"),
              1u)
        << game_.log().Text();
    EXPECT_EQ(game_.log().Count("[Warning] No audio device"), 1u) << game_.log().Text();

    ASSERT_TRUE(game_.FindWindow());
    const auto status = game_.Close(kStep);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << game_.Stderr();
}

TEST_F(DesktopGameTest, AMissingFontIsAClearErrorAtStart) {
    ASSERT_TRUE(game_.Start(
        {.args = {"--font", "/no/such/font.ttf", "--data-dir", (game_.dir() / "data").string()}}));
    const auto status = game_.WaitForExit(kStep);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    const std::string err = game_.Stderr();
    EXPECT_NE(err.find("No font for the game's text"), std::string::npos) << err;
    EXPECT_NE(err.find("/no/such/font.ttf"), std::string::npos) << err;
    std::string error;
    auto display = XWindowDriver::Connect(game_.display(), &error);
    ASSERT_TRUE(display) << error;
    EXPECT_FALSE(display->FindWindow("Clearway", 0ms)) << "a window was opened all the same";
}

TEST_F(DesktopGameTest, FrameTimeReportPlaysTheLargestLevel) {
    ASSERT_TRUE(game_.Start({.args = {"--bench-frames", "1200"}}));
    const auto status = game_.WaitForExit(kStartup);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << game_.Stderr();
    const std::string out = game_.Stdout();
    EXPECT_NE(out.find("update: median "), std::string::npos) << out;
    EXPECT_NE(out.find("draw:   median "), std::string::npos) << out;
    EXPECT_NE(out.find(" p99 "), std::string::npos) << out;
    // At least one run of the solution reached the win.
    EXPECT_EQ(out.find("(0 cleared"), std::string::npos) << out;
    EXPECT_GE(game_.log().Count("cleared with"), 1u) << game_.log().Text();
}

}  // namespace
}  // namespace clearway::e2e

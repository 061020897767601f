// The screens around play in the real desktop game: the win popup after its reveal and the
// claim that pays the reward, the booster-pack store and the coin-shortage popup over the board,
// and the out-of-moves popup. Each screen is kept as a screenshot and judged by its pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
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
#include "engine/core/GameObject.h"
#include "engine/io/SqliteSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace clearway::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uint32_t kPanel = 0xF7F4EE;
constexpr uint32_t kGreen = 0x248551;
constexpr uint32_t kCoral = 0xC8402F;

// Window points of the game's widgets, measured on the same scene built headless.
class Geometry {
public:
    Geometry() { h_.engine().SetScreenSize({GameWindow::kWidth, GameWindow::kHeight}); }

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
    void SetUp() override { ASSERT_TRUE(game_.Prepare()); }

    fs::path Data() const { return game_.dir() / "data"; }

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
        ASSERT_TRUE(game_.Start({.args = {"--data-dir", Data().string()}}));
        ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup));
        // The home screen as the game opens. Without an early read-back of the screen, the
        // sanitizer build's leak check reports a system driver module the game has already
        // unloaded, which the suppressions can then no longer name.
        game_.Screenshot("home.png");
        ASSERT_TRUE(game_.FindWindow());
    }

    // A screenshot taken once most of the square around `p` has `color`, or the last one taken
    // when `timeout` runs out.
    std::optional<PngImage> ScreenshotWhen(const std::string& name, engine::Vec2 p, uint32_t color,
                                           std::chrono::seconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::optional<PngImage> shot;
        do {
            shot = game_.Screenshot(name);
            if (shot && shot->ShareNear(static_cast<int>(p.x), static_cast<int>(p.y), 5,
                                        PngImage::FromHex(color), 16) > 0.8) {
                break;
            }
            std::this_thread::sleep_for(200ms);
        } while (std::chrono::steady_clock::now() < end);
        return shot;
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

    GameWindow game_;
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
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    game_.Click(tile);
    ASSERT_TRUE(game_.WaitForLog("Level 1 cleared", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: WinView", kStep));
    // The reveal takes 3.75 s of game time; the claim buttons come last. On a loaded machine
    // game time runs behind the wall clock, so wait for the picture rather than a fixed time.
    const auto win = ScreenshotWhen("win.png", multiClaim, kGreen, kStep);
    ExpectColour(win, panelMargin, kPanel, "the win panel");
    ExpectColour(win, multiClaim, kGreen, "the multiplied-claim button, faded in");

    // A claim button takes presses only once it is fully shown, which may be a few frames
    // after the picture looks done: press again until the home screen comes.
    bool home = false;
    for (int i = 0; i < 10 && !home; ++i) {
        game_.Click(claim);
        home = game_.WaitForLog("View shown: HomeView", 2s, 2);
    }
    ASSERT_TRUE(home) << "the claim never led home";
    // The coins fly for 0.95 s and the balance grows as the first lands.
    std::this_thread::sleep_for(2s);
    game_.Screenshot("home_after_claim.png");
    game_.Quit();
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
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("Level 4 started", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    game_.Click(hammer);
    ASSERT_TRUE(game_.WaitForLog("View shown: MoreBoosterView", kStep));
    const auto pack = game_.Screenshot("booster_pack.png");
    ExpectColour(pack, packMargin, kPanel, "the booster pack panel");
    ExpectColour(pack, buyFace, kGreen, "the buy button");

    game_.Click(buy);
    ASSERT_TRUE(game_.WaitForLog("View shown: MoreCoinView", kStep));
    const auto shortage = game_.Screenshot("coin_shortage.png");
    ExpectColour(shortage, shortageMargin, kPanel, "the coin shortage panel");
    ExpectColour(shortage, okFace, kGreen, "its OK button");
    game_.Click(ok);
    ASSERT_TRUE(game_.WaitForLog("View hidden: MoreCoinView", kStep));
    game_.Quit();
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
    game_.Click(play);
    const std::string level = "Level " + std::to_string(blocked.levelIndex + 1);
    ASSERT_TRUE(game_.WaitForLog(level + " started", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    for (int i = 0; i < blocked.moves; ++i) {
        game_.Click(blocked.point);
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_TRUE(game_.WaitForLog(level + " failed", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: FailView", kStep));
    const auto fail = game_.Screenshot("out_of_moves.png");
    ExpectColour(fail, panelMargin, kPanel, "the out-of-moves panel");
    ExpectColour(fail, badgeRing, kCoral, "its effect badge");
    ExpectColour(fail, buyFace, kGreen, "the buy-moves button");
    game_.Quit();
}

// How far apart two screenshots are over the square of half-side `radius` around `p`: the mean
// difference of the channels, 0 to 255.
double MeanDifference(const PngImage& a, const PngImage& b, engine::Vec2 p, int radius) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y) {
        for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
            const PngImage::Rgb ca = a.At(x, y);
            const PngImage::Rgb cb = b.At(x, y);
            sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
            count += 3;
        }
    }
    return count ? sum / count : 0.0;
}

TEST_F(PlayScreensDesktopTest, AHintRingsTheTileToTapAndAnUndoBringsTheBoardBack) {
    constexpr uint32_t kGold = 0xFFC93C;
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    // The eleventh level, where the hint opens; the headless game finds the same hint.
    g.h().PlayLevel(10);
    const engine::Vec2 hintButton = g.Button("HintBooster");
    const engine::Vec2 undoButton = g.Button("UndoBooster");
    const engine::Vec2 noticeSide = g.Inside(g.h().ui().gameView->noticeObj.get(), 30, 75);
    ASSERT_TRUE(g.h().ClickButton(g.h().FindButton("HintBooster")));
    const int32_t hinted = g.h().ui().gameView->HintCell();
    ASSERT_GE(hinted, 0);
    const int sizeX = g.h().boardGenerator().sizeX;
    const engine::Vec2 cell = g.h().CellScreenPoint(hinted % sizeX, hinted / sizeX);
    const engine::Vec2 next = g.h().CellScreenPoint(hinted % sizeX + 1, hinted / sizeX);
    const int edge = static_cast<int>(std::abs(next.x - cell.x));
    ASSERT_GT(edge, 10);

    Store({{"InitData", 1},
           {"Shop0", 1},
           {"Coin", 100},
           {"Undo", 3},
           {"Hint", 3},
           {"LevelIndex", 10}});
    Launch();
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("Level 11 started", kStep));
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    std::this_thread::sleep_for(500ms);
    const auto board = game_.Screenshot("board.png");
    ASSERT_TRUE(board);

    game_.Click(hintButton);
    std::this_thread::sleep_for(500ms);
    const auto hint = game_.Screenshot("hint.png");
    ASSERT_TRUE(hint);
    // The gold ring stands around the cell, over its edge.
    const double goldBefore = board->ShareNear(static_cast<int>(cell.x), static_cast<int>(cell.y),
                                               edge * 6 / 10, PngImage::FromHex(kGold), 40);
    const double goldWithHint = hint->ShareNear(static_cast<int>(cell.x), static_cast<int>(cell.y),
                                                edge * 6 / 10, PngImage::FromHex(kGold), 40);
    EXPECT_GT(goldWithHint, goldBefore + 0.05) << goldBefore << " before the hint";

    game_.Click(cell);
    std::this_thread::sleep_for(1500ms);
    const auto tapped = game_.Screenshot("hint_tapped.png");
    ASSERT_TRUE(tapped);
    // Around the cell: a rotator turns its arms and what they carry, a tile leaves.
    const int around = edge * 3 / 2;
    EXPECT_GT(MeanDifference(*board, *tapped, cell, around), 8.0) << "the tap changed nothing";

    game_.Click(undoButton);
    std::this_thread::sleep_for(100ms);
    game_.Screenshot("undo_fading.png");
    std::this_thread::sleep_for(900ms);
    const auto undone = game_.Screenshot("undo.png");
    ASSERT_TRUE(undone);
    // The board as it stood before the tap, the ring gone with the tap.
    EXPECT_LT(MeanDifference(*board, *undone, cell, around), 3.0);

    // Back at the start, a second undo has nothing to take back and says so.
    game_.Click(undoButton);
    std::this_thread::sleep_for(400ms);
    const auto nothing = game_.Screenshot("undo_nothing.png");
    ExpectColour(nothing, noticeSide, 0x141B3A, "the notice");
    game_.Quit();
    EXPECT_EQ(Stored("Hint"), 2);
    EXPECT_EQ(Stored("Undo"), 2);
}

// An armed hammer stands in its own button's place under the hint, and that button pressed
// again puts it back; quitting while it is armed keeps it. A locked booster says when it opens.
TEST_F(PlayScreensDesktopTest, AnArmedHammerIsKeptUntilItBreaksAndALockedBoosterSaysWhenItOpens) {
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    g.h().PlayLevel(3);
    const engine::Vec2 hammer = g.Button("HammerBooster");
    const engine::Vec2 undo = g.Button("UndoBooster");
    const engine::Vec2 hammerFace = g.Inside("HammerBooster", 30, 100);
    const engine::Vec2 noticeSide = g.Inside(g.h().ui().gameView->noticeObj.get(), 30, 75);
    const std::map<std::string, int32_t> progress = {
        {"InitData", 1}, {"Shop0", 1}, {"Coin", 100}, {"Hammer", 2}, {"LevelIndex", 3}};

    Store(progress);
    Launch();
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    game_.Click(hammer);
    ASSERT_TRUE(game_.WaitForLog("View shown: BoosterView", kStep));
    std::this_thread::sleep_for(300ms);
    const auto armed = game_.Screenshot("hammer_armed.png");
    ExpectColour(armed, hammerFace, 0x2E6BE6, "the armed hammer's button");
    game_.Click(hammer);
    ASSERT_TRUE(game_.WaitForLog("View hidden: BoosterView", kStep));
    std::this_thread::sleep_for(300ms);

    game_.Click(undo);
    std::this_thread::sleep_for(400ms);
    const auto locked = game_.Screenshot("locked_notice.png");
    ExpectColour(locked, noticeSide, 0x141B3A, "the notice");

    // Armed again, then the game quits: the hammer is still owned.
    game_.Click(hammer);
    ASSERT_TRUE(game_.WaitForLog("View shown: BoosterView", kStep, 2));
    game_.Quit();
    EXPECT_EQ(Stored("Hammer"), 2);
}

// Killed in the middle of a level, the game offers to continue it at its next start, and the
// board comes back as it stood, moves and all.
TEST_F(PlayScreensDesktopTest, AGameKilledInTheMiddleOfALevelContinuesItAtTheNextStart) {
    Geometry g;
    g.h().StartGame();
    const engine::Vec2 play = g.Button("HomePlayButton");
    g.h().PlayLevel(10);
    ASSERT_TRUE(g.h().ClickButton(g.h().FindButton("HintBooster")));
    const int32_t hinted = g.h().ui().gameView->HintCell();
    ASSERT_GE(hinted, 0);
    const int sizeX = g.h().boardGenerator().sizeX;
    const engine::Vec2 cell = g.h().CellScreenPoint(hinted % sizeX, hinted / sizeX);
    const engine::Vec2 next = g.h().CellScreenPoint(hinted % sizeX + 1, hinted / sizeX);
    const int around = static_cast<int>(std::abs(next.x - cell.x)) * 3 / 2;
    ASSERT_GT(around, 15);
    engine::GameObject* movesLabel = g.h().FindObject("GameMoves");
    ASSERT_TRUE(movesLabel);
    const engine::Rect movesRect =
        movesLabel->GetComponent<engine::RectTransform>()->GetCanvasRect();
    const engine::Vec2 movesCentre =
        g.Inside("GameMoves", movesRect.width / 2, movesRect.height / 2);

    Store({{"InitData", 1}, {"Shop0", 1}, {"Coin", 100}, {"LevelIndex", 10}});
    Launch();
    const auto home = game_.Screenshot("home_fresh.png");
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep));
    std::this_thread::sleep_for(500ms);
    const auto fresh = game_.Screenshot("board_fresh.png");
    game_.Click(cell);
    std::this_thread::sleep_for(1500ms);
    const auto tapped = game_.Screenshot("board_tapped.png");
    ASSERT_TRUE(fresh && tapped && home);
    ASSERT_GT(MeanDifference(*fresh, *tapped, cell, around), 8.0) << "the tap changed nothing";
    game_.Kill();

    ASSERT_TRUE(game_.Start({.args = {"--data-dir", Data().string()}}));
    ASSERT_TRUE(game_.WaitForLog("View shown: HomeView", kStartup, 2));
    ASSERT_TRUE(game_.FindWindow());
    std::this_thread::sleep_for(500ms);
    const auto offered = game_.Screenshot("home_continue.png");
    ASSERT_TRUE(offered);
    // The play button's caption has changed (it reads "Continue level 11"); its pill is green.
    ExpectColour(offered, {play.x - 140, play.y}, kGreen, "the play button");
    EXPECT_GT(MeanDifference(*home, *offered, play, 40), 4.0) << "the caption did not change";
    game_.Click(play);
    ASSERT_TRUE(game_.WaitForLog("View shown: GameView", kStep, 2));
    std::this_thread::sleep_for(800ms);
    const auto continued = game_.Screenshot("board_continued.png");
    ASSERT_TRUE(continued);
    EXPECT_LT(MeanDifference(*tapped, *continued, cell, around), 3.0);
    // The moves left as they stood: the label reads the same.
    EXPECT_LT(MeanDifference(*tapped, *continued, movesCentre, 30), 3.0);
    game_.Quit();
}

}  // namespace
}  // namespace clearway::e2e

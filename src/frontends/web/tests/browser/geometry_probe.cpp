// Plays the browser tests' script on the same scene built headless, for a page of the given
// size, and prints as JSON where each thing it taps is (in CSS pixels of the page) and what
// the game holds afterwards. The browser tests tap those points and compare.
//
//   web_geometry_probe CSS_WIDTH CSS_HEIGHT PIXEL_RATIO [slow-hint]
//
// With slow-hint it prints instead the position of the late levels whose hint takes the longest
// search (a tap, or a proof that none is left: "found" says which):
// its stored record (to continue it), the cell its hint rings and the hint button.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/BoardTemplates.h"
#include "content/ServicesSetup.h"
#include "engine/input/Input.h"
#include "engine/io/JsonText.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "frontends/common/Letterbox.h"
#include "frontends/web/PageStatus.h"
#include "game/managers/BoardCursor.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelResume.h"
#include "game/rules/Hint.h"
#include "game/ui/DailyView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"

namespace {

using clearway::testing::GameHarness;

// Collects the results as JSON text. The text stays without its closing brace while members are
// added, and main prints that brace.
struct Page {
    frontend::Letterbox box;
    std::string json;

    // Turns a point in viewport pixels into CSS pixels of the page: the viewport's offset is added
    // first, then the sum is divided by the pixel ratio. With an offset of 100, a ratio of 2 and a
    // point at x = 50, x comes out as (50 + 100) / 2 = 75.00.
    std::string Point(engine::Vec2 viewportPixels) const {
        const engine::Vec2 r = box.pixelRatio();
        const auto& v = box.viewport();
        char out[96];
        std::snprintf(out, sizeof out, "{\"x\":%.2f,\"y\":%.2f}",
                      (viewportPixels.x + static_cast<float>(v.x)) / r.x,
                      (viewportPixels.y + static_cast<float>(v.y)) / r.y);
        return out;
    }
    // The key is quoted here but the value goes in as it is, so a caller with a string must quote
    // it first. The first call opens the object: adding a = 1 and then b = 2 leaves {"a":1,"b":2
    // in json.
    void Add(const std::string& key, const std::string& value) {
        json += (json.empty() ? "{" : ",") + engine::JsonText::Quote(key) + ":" + value;
    }
    void AddPoint(const std::string& key, engine::Vec2 p) { Add(key, Point(p)); }
};

// Gives the screen point at the fractions fx and fy of the object's rectangle, counted from its
// xMin and yMin, so 0.5 and 0.5 is the centre. An object that is absent or has no RectTransform
// gives {-1, -1} and does not end the run.
engine::Vec2 CanvasPointOf(GameHarness& h, const std::string& name, float fx, float fy) {
    engine::GameObject* obj = h.FindObject(name);
    auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {-1, -1};
    const engine::Rect r = rect->GetCanvasRect();
    return rect->GetCanvas()->CanvasToScreen({r.xMin() + r.width * fx, r.yMin() + r.height * fy});
}

// A point in the white band of the keyboard's ring, on its left side halfway down.
engine::Vec2 RingWhite(GameHarness& h) {
    engine::GameObject* canvas = h.FindObject("FocusCanvas");
    engine::GameObject* ring = canvas ? canvas->FindChild("FocusRing") : nullptr;
    if (!ring || !ring->activeInHierarchy()) return {-1, -1};
    const engine::Rect r = ring->GetComponent<engine::RectTransform>()->GetCanvasRect();
    return canvas->GetComponent<engine::Canvas>()->CanvasToScreen({r.xMin() + 5.0f, r.center().y});
}

// Writes to stderr, which leaves stdout to the JSON, and returns false so that Run can report and
// stop in one statement.
bool Fail(const char* what) {
    std::fprintf(stderr, "web_geometry_probe: %s\n", what);
    return false;
}

// The smallest touch target of every button built so far, shown or not, in CSS pixels.
void AddSmallestButton(GameHarness& h, Page& page) {
    std::string name;
    float width = 0.0f, height = 0.0f;
    for (engine::Button* button : h.engine().scene().FindObjectsOfType<engine::Button>(true)) {
        auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        if (!canvas) continue;
        const engine::Rect r = rect->GetCanvasRect();
        const float scale = canvas->ScaleFactor() / page.box.pixelRatio().x;
        const float w = r.width * scale, ht = r.height * scale;
        if (name.empty() || std::min(w, ht) < std::min(width, height)) {
            name = button->gameObject()->name();
            width = w;
            height = ht;
        }
    }
    char out[160];
    std::snprintf(out, sizeof out, "{\"name\":%s,\"width\":%.2f,\"height\":%.2f}",
                  engine::JsonText::Quote(name).c_str(), width, height);
    page.Add("smallestButton", out);
}

// The date whose daily puzzle the browser test plays, on a game of its own.
constexpr int kDailyYear = 2027, kDailyMonth = 3, kDailyDay = 10;

// That date's daily board on a fresh game: its date, and the cells of its solution in order
// (the board's cells stay where they are as its pieces go).
bool AddDailySolution(Page& page) {
    GameHarness::Options options;
    options.now = engine::DateTime::FromDate(kDailyYear, kDailyMonth, kDailyDay, 10, 0, 0);
    GameHarness h(std::move(options));
    h.engine().SetScreenSize(page.box.viewportSize());
    h.StartGame();
    h.ClickButton(h.FindButton("DailyButton"));
    game::DailyView* daily = h.ui().dailyView;
    if (!daily || !h.RunUntil([&] { return daily->Puzzle() != nullptr; }, 10.0)) {
        return Fail("no daily board made");
    }
    h.Seconds(0.5);
    h.ClickButton(h.FindButton("DailyPuzzlePlayButton"));
    h.Seconds(0.5);
    if (!h.ui().gameView || !h.ui().gameView->isShow) return Fail("the daily board is not played");
    char date[16];
    std::snprintf(date, sizeof date, "\"%04d-%02d-%02d\"", kDailyYear, kDailyMonth, kDailyDay);
    page.Add("dailyDate", date);
    std::string steps;
    for (const game::NodeComponent& step : daily->Puzzle()->level.solution) {
        steps += (steps.empty() ? "[" : ",") + page.Point(h.CellScreenPoint(step.posX, step.posY));
    }
    page.Add("dailySolution", steps.empty() ? "[]" : steps + "]");
    page.Add("dailyReward", std::to_string(h.config().dailyReward));
    return true;
}

bool Run(Page& page) {
    GameHarness h;
    h.engine().SetScreenSize(page.box.viewportSize());
    content::ServicesSetup::Options options = content::ServicesSetup::Options::LoadDefault(
        [](const std::string&) { return std::optional<std::string>(); });
    content::ServicesSetup services =
        content::BuildServices(h.engine().scene(), h.config(), options);

    // The loading bar's two ends: its fill soon covers the first, the track shows at the other.
    page.AddPoint("loadingBarStart", CanvasPointOf(h, "LoadingBarTrack", 0.03f, 0.5f));
    page.AddPoint("loadingBarEnd", CanvasPointOf(h, "LoadingBarTrack", 0.97f, 0.5f));
    if (!h.RunUntil([&] { return h.FindButton("ConsentAcceptButton") != nullptr; }, 5.0)) {
        return Fail("no consent form");
    }
    page.AddPoint("consentAccept", h.ButtonScreenPoint(h.FindButton("ConsentAcceptButton")));
    page.AddPoint("consentPanel", CanvasPointOf(h, "ConsentPanel", 0.03f, 0.5f));
    h.ClickButton(h.FindButton("ConsentAcceptButton"));

    h.StartGame();
    page.AddPoint("play", h.ButtonScreenPoint(h.FindButton("HomePlayButton")));
    page.AddPoint("playSide", CanvasPointOf(h, "HomePlayButton", 0.08f, 0.5f));
    page.AddPoint("homeLevelLabel", CanvasPointOf(h, "HomeLevel", 0.5f, 0.5f));
    page.AddPoint("settings", h.ButtonScreenPoint(h.FindButton("HomeSettingButton")));
    h.engine().ui().focus().SetFocus(h.FindButton("HomePlayButton"));
    h.Frames(1);
    page.AddPoint("playRing", RingWhite(h));
    h.engine().ui().focus().Clear();
    h.Frames(1);
    h.ClickButton(h.FindButton("HomeSettingButton"));
    h.Seconds(0.5);
    page.AddPoint("reduceMotionSide", CanvasPointOf(h, "SettingReduceMotionButton", 0.1f, 0.5f));
    for (const char* name : {"Music", "Sound", "Vibration", "ReduceMotion"}) {
        const std::string button = std::string("Setting") + name + "Button";
        if (!h.FindButton(button)) return Fail("no switch in the settings");
        page.AddPoint(button, h.ButtonScreenPoint(h.FindButton(button)));
    }
    page.AddPoint("settingsClose", h.ButtonScreenPoint(h.FindButton("SettingCloseButton")));
    h.engine().ui().focus().SetFocus(h.FindButton("SettingCloseButton"));
    h.Frames(1);
    page.AddPoint("settingsCloseRing", RingWhite(h));
    h.engine().ui().focus().Clear();
    h.Frames(1);
    // Where the Quit button is on the desktop (the browser hides it).
    page.AddPoint("settingsQuit", CanvasPointOf(h, "SettingQuitButton", 0.08f, 0.5f));
    h.ClickButton(h.FindButton("SettingCloseButton"));
    h.Seconds(0.5);

    // The daily puzzle's door, its screen's PLAY once the board is made, and its close button.
    if (!h.FindButton("DailyButton")) return Fail("no daily button");
    page.AddPoint("daily", h.ButtonScreenPoint(h.FindButton("DailyButton")));
    h.ClickButton(h.FindButton("DailyButton"));
    if (!h.RunUntil(
            [&] {
                return h.FindButton("DailyPuzzlePlayButton") &&
                       h.FindButton("DailyPuzzlePlayButton")->gameObject()->activeInHierarchy();
            },
            10.0)) {
        return Fail("no PLAY on the daily screen");
    }
    h.Seconds(0.5);
    page.AddPoint("dailyPlay", h.ButtonScreenPoint(h.FindButton("DailyPuzzlePlayButton")));
    page.AddPoint("dailyPanel", CanvasPointOf(h, "DailyPuzzlePanel", 0.03f, 0.5f));
    page.AddPoint("dailyClose", h.ButtonScreenPoint(h.FindButton("DailyPuzzleCloseButton")));
    h.ClickButton(h.FindButton("DailyPuzzleCloseButton"));
    h.Seconds(0.5);

    h.ClickButton(h.FindButton("HomePlayButton"));
    h.Seconds(0.5);
    const auto& level = h.dataManager().levelConfig->levelDataList.at(0);
    if (level.solution.size() != 1) return Fail("level 1 is no longer cleared by one tap");
    const auto& step = level.solution.at(0);
    const engine::Vec2 tile = h.CellScreenPoint(step.posX, step.posY);
    page.AddPoint("tile", tile);
    page.Add("tileCell",
             "{\"x\":" + std::to_string(step.posX) + ",\"y\":" + std::to_string(step.posY) + "}");
    // The board's cursor on that square: its ring, and the cursor put away again.
    h.PressKey(engine::KeyCode::Down);
    for (int i = 0;
         i < 40 && !(h.scene().boardCursor->cell() == game::rules::Cell{step.posX, step.posY});
         ++i) {
        const game::rules::Cell at = h.scene().boardCursor->cell();
        h.PressKey(at.y < step.posY   ? engine::KeyCode::Down
                   : at.y > step.posY ? engine::KeyCode::Up
                   : at.x < step.posX ? engine::KeyCode::Right
                                      : engine::KeyCode::Left);
    }
    h.Frames(1);
    page.AddPoint("tileRing", RingWhite(h));
    h.engine().ui().focus().SetFocus(h.FindButton("GameHomeButton"));
    h.Frames(1);
    h.engine().ui().focus().Clear();
    const float cellPixels = h.config().tileSize / h.engine().mainCamera()->WorldUnitsPerPixel();
    page.Add("tileRadius", std::to_string(cellPixels * 0.4f / page.box.pixelRatio().x));
    for (const auto& t : level.tiles) {
        if (t.posX != step.posX || t.posY != step.posY) continue;
        const engine::Color c = content::TrailColors().at(static_cast<size_t>(t.tileValue));
        char hex[16];
        std::snprintf(
            hex, sizeof hex, "\"#%02X%02X%02X\"", static_cast<int>(std::lround(c.r * 255)),
            static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
        page.Add("tileColor", hex);
    }
    h.TapScreen(tile);

    // The first win of a run shows an interstitial at the end of the popup's reveal.
    if (!h.RunUntil([&] { return h.FindButton("HouseAdCloseButton") != nullptr; }, 15.0)) {
        return Fail("no interstitial after the win");
    }
    h.Seconds(4.0);
    page.AddPoint("adClose", h.ButtonScreenPoint(h.FindButton("HouseAdCloseButton")));
    // The close button's pill beside its icon, which shows once the countdown is over.
    page.AddPoint("adCloseSide", CanvasPointOf(h, "HouseAdCloseButton", 24.0f / 144.0f, 0.5f));
    h.ClickButton(h.FindButton("HouseAdCloseButton"));
    h.Seconds(1.0);
    if (!h.FindButton("WinClaimButton")) return Fail("no claim button");
    page.AddPoint("claim", h.ButtonScreenPoint(h.FindButton("WinClaimButton")));
    if (!h.FindButton("WinMultiClaimButton")) return Fail("no multiplied-claim button");
    page.AddPoint("multiClaim", h.ButtonScreenPoint(h.FindButton("WinMultiClaimButton")));
    page.AddPoint("winPanel", CanvasPointOf(h, "WinPanel", 0.03f, 0.5f));
    h.ClickButton(h.FindButton("WinClaimButton"));
    game::HomeView* home = h.ui().homeView;
    if (!h.RunUntil([&] { return home && home->isShow; }, 5.0)) return Fail("no home after claim");
    h.Seconds(2.0);
    page.Add("levelIndexAfter", std::to_string(h.settings().GetInt("LevelIndex")));
    page.Add("coinAfter", std::to_string(h.settings().GetInt("Coin")));
    page.Add("homeLevelText", engine::JsonText::Quote(home->levelTxt ? home->levelTxt->text : ""));

    // The eleventh level, where the hint opens: its booster buttons and the cell its first hint
    // rings.
    h.PlayLevel(10);
    h.Seconds(0.5);
    if (!h.FindButton("HintBooster") || !h.FindButton("UndoBooster")) {
        return Fail("no hint or undo button");
    }
    page.AddPoint("hintButton", h.ButtonScreenPoint(h.FindButton("HintBooster")));
    page.AddPoint("undoButton", h.ButtonScreenPoint(h.FindButton("UndoBooster")));
    h.ClickButton(h.FindButton("HintBooster"));
    const int32_t hinted = h.ui().gameView ? h.ui().gameView->HintCell() : -1;
    const int32_t sizeX = h.boardGenerator().sizeX;
    if (hinted < 0 || sizeX <= 0) return Fail("no hint on the eleventh level");
    page.AddPoint("hintCell", h.CellScreenPoint(hinted % sizeX, hinted / sizeX));
    page.Add("cellSize", std::to_string(cellPixels / page.box.pixelRatio().x));
    AddSmallestButton(h, page);
    return AddDailySolution(page);
}

// A late level and the greedy game on it (the hint bench's player: a tap that removes a tile
// when there is one, else any) whose early positions include one that takes the hint's search
// tens of thousands of positions.
// The late levels searched for the slowest hint that still finds a tap, and the games played
// into each: greedy play (a removing tap when there is one) from seeded random choices.
constexpr int32_t kSlowFirstLevel = 150;
constexpr uint64_t kSlowSeed = 177001;
constexpr int32_t kSlowGames = 2;
constexpr size_t kSlowLookAhead = 12;

bool RunSlowHint(Page& page) {
    GameHarness h;
    h.engine().SetScreenSize(page.box.viewportSize());
    const auto* levels = h.dataManager().levelConfig.get();
    const int32_t count = levels ? static_cast<int32_t>(levels->levelDataList.size()) : 0;
    if (count <= kSlowFirstLevel) return Fail("no late level");
    using game::rules::ValueBoard;
    int32_t slowLevel = -1;
    ValueBoard slowStart, slowest, scratch;
    game::rules::HintResult slowHint;
    std::vector<int32_t> cells, removing;
    for (int32_t level = kSlowFirstLevel; level < count; ++level) {
        const ValueBoard start = ValueBoard::FromLevel(levels->levelDataList.at(level));
        for (int32_t game = 0; game < kSlowGames; ++game) {
            ValueBoard board = start;
            std::mt19937_64 rng(kSlowSeed + static_cast<uint64_t>(level * kSlowGames + game));
            for (size_t step = 0; step < kSlowLookAhead && !board.Over(); ++step) {
                board.TapCells(&cells);
                if (cells.empty()) break;
                const game::rules::HintResult hint = game::rules::FindHint(board);
                if ((hint.status == game::rules::HintStatus::kTap ||
                     hint.status == game::rules::HintStatus::kNoWayThrough) &&
                    hint.statesExplored > slowHint.statesExplored) {
                    slowLevel = level;
                    slowStart = start;
                    slowest = board;
                    slowHint = hint;
                }
                removing.clear();
                for (const int32_t cell : cells) {
                    if (board.TapRemoves(cell, &scratch)) removing.push_back(cell);
                }
                // Every other game taps anywhere, the way a lost board is soon reached.
                const std::vector<int32_t>& choice =
                    removing.empty() || game % 2 == 1 ? cells : removing;
                board.Tap(choice[static_cast<size_t>(rng() % choice.size())]);
            }
        }
    }
    if (slowLevel < 0) return Fail("no position with a hint on the late levels");
    h.PlayLevel(slowLevel);
    h.Seconds(0.5);
    const int32_t sizeX = h.boardGenerator().sizeX;
    if (sizeX <= 0 || !h.FindButton("HintBooster")) return Fail("the late level did not start");
    page.Add("levelIndex", std::to_string(slowLevel));
    page.Add("record",
             engine::JsonText::Quote(game::LevelResume::Write(slowLevel, slowStart, slowest)));
    page.Add("states", std::to_string(slowHint.statesExplored));
    const bool tap = slowHint.status == game::rules::HintStatus::kTap;
    page.Add("found", tap ? "true" : "false");
    const int32_t cell = tap ? slowHint.cell : 0;
    page.AddPoint("hintCell", h.CellScreenPoint(cell % sizeX, cell / sizeX));
    page.AddPoint("hintButton", h.ButtonScreenPoint(h.FindButton("HintBooster")));
    const float cellPixels = h.config().tileSize / h.engine().mainCamera()->WorldUnitsPerPixel();
    page.Add("cellSize", std::to_string(cellPixels / page.box.pixelRatio().x));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool slowHint = argc == 5 && std::string(argv[4]) == "slow-hint";
    if (argc != 4 && !slowHint) {
        std::fprintf(stderr,
                     "usage: web_geometry_probe CSS_WIDTH CSS_HEIGHT PIXEL_RATIO [slow-hint]\n");
        return 2;
    }
    const float w = std::strtof(argv[1], nullptr), h = std::strtof(argv[2], nullptr);
    const float ratio = std::strtof(argv[3], nullptr);
    if (!(w > 0 && h > 0 && ratio > 0)) return 2;
    const float capped = static_cast<float>(frontend::CanvasPixelRatio(ratio));
    const float pw = std::round(w * capped), ph = std::round(h * capped);
    Page page{frontend::Letterbox({w, h}, {pw, ph}), ""};
    if (!(slowHint ? RunSlowHint(page) : Run(page))) return 1;
    std::printf("%s}\n", page.json.c_str());
    return 0;
}

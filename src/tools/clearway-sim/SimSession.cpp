/*
 * Runs the game without screen, sound or vibration for scripted play, and reports its state as
 * JSON. Start and StartGame each build an engine with settings in memory and a clock moved by
 * hand, build the scene on it and let a content::PlaySession play through loading; Start goes on
 * into the level, while StartGame stays on the home screen. The input, waiting and report methods
 * then work on that same engine, scene and play session, so a start has to come first. Restart
 * replaces all three but carries over the settings and the clock.
 */
#include "SimSession.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/GameConfig.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/ManualClock.h"
#include "engine/io/MemorySettings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DailyRecord.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/rules/BoardNotation.h"
#include "game/ui/BaseView.h"
#include "game/ui/DailyView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// The sink is added before any engine exists, so lines logged during building and loading are
// captured too. It belongs to the session rather than to an engine, so a report after Restart
// still holds the lines from before it.
SimSession::SimSession() : log_(std::make_shared<engine::CaptureLogSink>()) {
    engine::Log::AddSink(log_);
}

// The play session was built on the engine and goes first. The sink is removed last, so what the
// teardown logs is still captured.
SimSession::~SimSession() {
    play_.reset();
    engine_.reset();
    engine::Log::RemoveSink(log_);
}

namespace {

// Builds an engine on the given store and clock. `*clockOut` is a plain pointer to a clock the
// engine owns, so it must not be used once that engine is gone.
std::unique_ptr<engine::Engine> HeadlessEngine(std::unique_ptr<engine::MemorySettings> store,
                                               engine::ManualClock** clockOut,
                                               engine::DateTime now = SimSession::kDefaultClock,
                                               engine::TimeSpan utcOffset = engine::TimeSpan()) {
    // A static count outlives the engine it was raised under, so it is set back for each new
    // engine in the same process.
    game::GameManager::count = 0;
    auto engine = std::make_unique<engine::Engine>();
    engine->SetSettings(std::move(store));
    // The pointer has to be taken before the move, which leaves `clock` empty.
    auto clock = std::make_unique<engine::ManualClock>(now, utcOffset);
    *clockOut = clock.get();
    engine->SetClock(std::move(clock));
    engine->audio().SetBackend(std::make_shared<engine::SilentAudioBackend>());
    engine->haptics().SetBackend(std::make_shared<engine::NoHaptics>());
    return engine;
}

}  // namespace

// Needs engine_, scene_ and config_ to be set already. The time passed on is the configured
// loading time plus two seconds, so a configured 3 gives 5.
bool SimSession::RunLoading(std::string* error) {
    play_ = std::make_unique<content::PlaySession>(*engine_, scene_);
    // The loading screen hands over to the home screen.
    return play_->Start(config_.timeLoading + 2.0, error);
}

bool SimSession::Start(const game::LevelData& level, std::string* error) {
    // A catalogue of this level alone, handed over in memory: no file to plant, follow or leave
    // behind.
    auto catalogue = std::make_shared<game::LevelSortConfig>();
    catalogue->levelDataList.push_back(level);
    engine_ = HeadlessEngine(std::make_unique<engine::MemorySettings>(), &clock_);
    content::GameScene::Options options;
    options.config = content::GameConfig::LoadDefault();
    config_ = options.config;
    options.catalogue = std::move(catalogue);
    scene_ = content::GameScene::Build(*engine_, options);
    if (!RunLoading(error)) return false;

    // The play button, pressed through the UI hit test.
    game::UIManager* ui = scene_.uiManager;
    engine::GameObject* play = engine_->scene().Find("HomePlayButton");
    // A negative x stands for no button that can be pressed. Going through a screen point rather
    // than calling the button directly means that the tap takes the same path as a player's.
    const engine::Vec2 point =
        play_->ButtonScreenPoint(play ? play->GetComponent<engine::Button>() : nullptr);
    if (point.x < 0.0f) {
        *error = "the home screen has no play button";
        return false;
    }
    play_->TapScreen(point);
    // The tap alone does not finish the change of view, so frames are run until the game view
    // shows, with 2.0 as the limit.
    if (!play_->RunUntil([ui] { return ui->gameView && ui->gameView->isShow; }, 2.0)) {
        *error = "the game view was not shown after the play button";
        return false;
    }
    return true;
}

// Unlike Start, this presses nothing after loading: the caller goes on from the home screen.
// Without a given board, `options.catalogue` is left unset.
bool SimSession::StartGame(const GameStart& start, std::string* error) {
    content::GameScene::Options options;
    options.config = content::GameConfig::LoadDefault();
    config_ = options.config;
    if (start.board) {
        // The shipped catalogue with the given board in the place of level N.
        std::string loadError;
        auto shipped = game::LevelCatalogue::Load(game::LevelCatalogue::kPath, &loadError);
        if (!shipped) {
            *error = loadError;
            return false;
        }
        std::vector<game::LevelData> levels = shipped->levelDataList;
        // Levels count from 1 and wrap round the catalogue: with 50 levels, level 53 gives 52 % 50
        // = 2, the third entry. start.level must be at least 1, because the cast turns a negative
        // number into a huge one.
        const size_t at = static_cast<size_t>(start.level - 1) % levels.size();
        levels[at] = *start.board;
        auto catalogue = std::make_shared<game::LevelSortConfig>();
        catalogue->levelDataList = std::move(levels);
        options.catalogue = std::move(catalogue);
    }
    // A returning player at level N with the given stock.
    auto store = std::make_unique<engine::MemorySettings>();
    // The store is filled before the engine and scene are built, so the game finds these values
    // from its first read on.
    store->SetInt("InitData", 1);
    store->SetInt("Shop0", 1);
    // The stored index counts from 0: level 7 is saved as 6.
    store->SetInt("LevelIndex", start.level - 1);
    store->SetInt("Coin", start.coins);
    store->SetInt("Hammer", start.hammers);
    store->SetInt("Bomb", start.bombs);
    store->SetInt("Undo", start.undos);
    store->SetInt("Hint", start.hints);
    engine_ = HeadlessEngine(std::move(store), &clock_, start.clock, start.utcOffset);
    // Kept for Restart, which builds its scene from the same options, including a catalogue with a
    // replaced board.
    options_ = options;
    scene_ = content::GameScene::Build(*engine_, options);
    return RunLoading(error);
}

bool SimSession::Restart(std::string* error) {
    // The settings belong to the engine, so they are copied before it is destroyed. If the engine
    // holds another kind of store, the new one starts empty.
    const auto* held = dynamic_cast<const engine::MemorySettings*>(&engine_->settings());
    auto store = held ? std::make_unique<engine::MemorySettings>(*held)
                      : std::make_unique<engine::MemorySettings>();
    // The device's clock goes on where it stood: a restart passes no time.
    const engine::DateTime now = clock_ ? clock_->Now() : kDefaultClock;
    const engine::TimeSpan utcOffset = clock_ ? clock_->UtcOffset() : engine::TimeSpan();
    // The clock's time and zone were read above because the clock dies with its engine. Play
    // session, scene pointers and clock_ are cleared first, so none of them is left pointing into
    // a destroyed engine.
    play_.reset();
    scene_ = {};
    clock_ = nullptr;
    engine_.reset();
    engine_ = HeadlessEngine(std::move(store), &clock_, now, utcOffset);
    scene_ = content::GameScene::Build(*engine_, options_);
    return RunLoading(error);
}

std::string SimSession::Press(const std::string& name) {
    return play_->Press(name);
}

// The frames run first and the clock then moves by the whole span at once, so during the wait the
// clock has not yet been advanced here. Frames, Settle and SettleGame do not touch clock_ at all.
void SimSession::Wait(double seconds) {
    play_->Wait(seconds);
    if (clock_) clock_->Advance(engine::TimeSpan::FromSeconds(seconds));
}

// Shifts the clock without running a frame, so the game notices only when it next reads the time.
// A negative span sets the clock back.
void SimSession::SetClockBy(engine::TimeSpan span) {
    if (clock_) clock_->SetUtc(clock_->UtcNow() + span);
}

void SimSession::MoveToZone(engine::TimeSpan utcOffset) {
    if (clock_) clock_->SetUtcOffset(utcOffset);
}

// True when no view is fading, no tween runs on a view or canvas group, and no open daily screen
// is waiting for its board.
bool SimSession::ViewsSettled() const {
    engine::Scene& scene = engine_->scene();
    for (game::BaseView* view : scene.FindObjectsOfType<game::BaseView>(true)) {
        const auto phase = view->phase();
        if (phase == game::BaseView::Phase::FADING_IN || phase == game::BaseView::Phase::FADING_OUT)
            return false;
        // A view can be outside both fading phases and still have tweens running on it, so they
        // are counted separately.
        if (engine::tween::CountOn(static_cast<engine::Object*>(view)) > 0) return false;
    }
    // The daily screen open on a board still being made.
    for (game::DailyView* daily : scene.FindObjectsOfType<game::DailyView>(true)) {
        if (daily->IsOpen() && daily->offer() == game::DailyView::Offer::kMaking) return false;
    }
    // The parts a view reveals one after another fade on their own groups.
    for (engine::CanvasGroup* group : scene.FindObjectsOfType<engine::CanvasGroup>(true)) {
        if (engine::tween::CountOn(static_cast<engine::Object*>(group)) > 0) return false;
    }
    return true;
}

// Runs frames until the game has been at rest for kQuietFrames checks in a row; one busy check
// starts the count again, so a short pause between two movements does not end the wait. If
// kQuietFrames were 3, a game already at rest would return at the third check, after two frames.
bool SimSession::SettleGame(double maxSeconds) {
    const game::GameManager* gm = scene_.gameManager;
    // A booster's routine is part of the board's movement: play resumes when it ends.
    const auto settled = [&] {
        const bool booster = gm && gm->currentGameState == game::GAME_STATE::BOOSTER_WORKING;
        return !booster && play_->AtRest() && ViewsSettled();
    };
    // Rounded, not truncated, because the division can fall just short of a whole number: 0.3 /
    // 0.1 gives slightly less than 3.
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
        quiet = settled() ? quiet + 1 : 0;
        if (quiet >= content::PlaySession::kQuietFrames) return true;
        Frames(1);
    }
    // With the limit used up, being at rest right now is enough, even if the quiet run is shorter
    // than kQuietFrames. A limit of zero frames comes straight here.
    return settled();
}

void SimSession::Frames(int n) {
    play_->Frames(n);
}

// Leaves the wait to the play session alone; SettleGame also waits for views and booster routines.
bool SimSession::Settle(double maxSeconds) {
    return play_->Settle(maxSeconds);
}

// Runs 2.5 seconds of frames, but only while the state is still IN_GAME with no moves left; in any
// other case it does nothing, so it can be called after any tap.
void SimSession::FinishOutOfMoves() {
    game::GameManager* gm = scene_.gameManager;
    const game::BoardController* board = scene_.boardController;
    if (!gm || !board) return;
    if (gm->currentGameState == game::GAME_STATE::IN_GAME && board->session.moves() == 0) {
        Frames(static_cast<int>(std::lround(2.5 / kFrameTime)));
    }
}

void SimSession::TapCell(int x, int y) {
    play_->TapCell(x, y);
}

// Can be called before a start, when there is no play session yet.
std::string SimSession::StateName() const {
    return play_ ? play_->StateName() : "UNKNOWN";
}

namespace {

// Builds the part that both reports share. The JSON type keeps insertion order, so the order of
// the assignments is the order of the keys in the output.
Json BoardReport(const content::BoardSnapshot& board, const engine::CaptureLogSink& log,
                 const std::string& levelPath, const std::vector<int>& taps) {
    Json out;
    out["level"] = levelPath;
    out["state"] = content::PlaySession::StateName(board.state);
    out["moves"] = board.moves;
    out["remainBlocks"] = board.remainBlocks;
    // Lists start as Json::array() because a default Json is null: without it, a run with no taps
    // would print null instead of [].
    Json tapped = Json::array();
    // `taps` is a flat list of x, y pairs. Testing i + 1 leaves out a last x without its y: 3, 4,
    // 7 gives the single tap (3, 4).
    for (size_t i = 0; i + 1 < taps.size(); i += 2) {
        tapped.push_back(Json{{"x", taps[i]}, {"y", taps[i + 1]}});
    }
    out["taps"] = tapped;

    Json tiles = Json::array();
    for (const content::BoardSnapshot::Tile& tile : board.tiles) {
        tiles.push_back(Json{{"x", tile.x},
                             {"y", tile.y},
                             {"direction", tile.direction},
                             {"carried", tile.carried}});
    }
    Json saws = Json::array();
    for (const content::BoardSnapshot::Saw& saw : board.saws) {
        saws.push_back(Json{{"x", saw.x}, {"y", saw.y}, {"carried", saw.carried}});
    }
    Json rotators = Json::array();
    for (const content::BoardSnapshot::Rotator& rotator : board.rotators) {
        Json arms = Json::array();
        for (const content::BoardSnapshot::Arm& arm : rotator.arms) {
            arms.push_back(
                Json{{"direction", arm.direction}, {"length", arm.length}, {"pieces", arm.pieces}});
        }
        rotators.push_back(
            Json{{"x", rotator.x}, {"y", rotator.y}, {"turns", rotator.turns}, {"arms", arms}});
    }
    out["tiles"] = tiles;
    out["saws"] = saws;
    out["rotators"] = rotators;

    Json lines = Json::array();
    for (const engine::LogLine& line : log.Lines()) {
        lines.push_back(
            Json{{"level", std::string(engine::LogLevelName(line.level))}, {"text", line.text}});
    }
    out["log"] = lines;
    return out;
}

}  // namespace

std::string SimSession::ReportJson(const std::string& levelPath,
                                   const std::vector<int>& taps) const {
    return BoardReport(play_->Snapshot(), *log_, levelPath, taps).dump(2) + "\n";
}

namespace {

// A date key is a decimal YYYYMMDD: 20310405 / 10000 is 2031, 203104 % 100 is 4 and the last two
// digits are 5, which prints 2031-04-05. A number that is no date key gives an empty text.
std::string IsoDate(int32_t key) {
    if (!game::DailyRecord::IsDateKey(key)) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", key / 10000, key / 100 % 100, key % 100);
    return text;
}

const char* OfferName(game::DailyView::Offer offer) {
    switch (offer) {
        case game::DailyView::Offer::kMaking:
            return "making";
        case game::DailyView::Offer::kPlay:
            return "play";
        case game::DailyView::Offer::kSolved:
            return "solved";
    }
    return "";
}

}  // namespace

nlohmann::ordered_json SimSession::DailyReport() const {
    // Uses the clock's Now(), not UtcNow(), so both a shifted clock and a changed zone can alter
    // today, and with it the streak and the week.
    const int32_t today = game::DailyRecord::DateKey(engine_->clock().Now());
    // The record is read afresh from the settings rather than from the daily view, so these fields
    // are filled even when there is no such view.
    const game::DailyRecord record(engine_->settings());
    Json out;
    out["today"] = IsoDate(today);
    out["lastWon"] = IsoDate(record.LastWon());
    out["streak"] = record.StreakShown(today);
    out["best"] = record.Best();
    Json week = Json::array();
    for (bool won : record.LastSevenDays(today)) week.push_back(won);
    out["week"] = week;
    const game::UIManager* ui = scene_.uiManager;
    const game::DailyView* view = ui ? ui->dailyView.get() : nullptr;
    const bool shown = view && view->phase() == game::BaseView::Phase::SHOWN;
    // What the screen offers while it is shown, and the texts it shows.
    out["view"] = shown ? Json(OfferName(view->offer())) : Json(nullptr);
    out["texts"] = Json::object();
    if (view) {
        const auto text = [](const engine::Ref<engine::Text>& t) {
            return t ? Json(t->text) : Json(nullptr);
        };
        out["texts"] = Json{{"date", text(view->dateTxt)},
                            {"streak", text(view->streakTxt)},
                            {"best", text(view->bestTxt)},
                            {"countdown", text(view->countdownTxt)}};
    }
    // Taken from the view whether or not it is shown. Without a puzzle, date, board and optimum
    // are null and the solution is an empty list.
    const game::rules::DailyPuzzle* puzzle = view ? view->Puzzle() : nullptr;
    out["date"] = puzzle ? Json(IsoDate(puzzle->date)) : Json(nullptr);
    out["board"] = puzzle ? Json(game::rules::PrintLevel(puzzle->level)) : Json(nullptr);
    out["optimum"] = puzzle ? Json(puzzle->optimum) : Json(nullptr);
    Json solution = Json::array();
    if (puzzle) {
        for (const game::NodeComponent& step : puzzle->level.solution) {
            solution.push_back(Json{{"x", step.posX}, {"y", step.posY}});
        }
    }
    out["solution"] = solution;
    const game::GameManager* gm = scene_.gameManager;
    out["playing"] = gm && gm->PlayingDaily();
    return out;
}

// Adds the whole game's state to the board report. The refused presses come from the caller, since
// the session keeps no list of them.
std::string SimSession::GameReportJson(const std::string& levelPath, const std::vector<int>& taps,
                                       const std::vector<RefusedPress>& pressRefused) const {
    Json out = BoardReport(play_->Snapshot(), *log_, levelPath, taps);
    Json views = Json::array();
    // Creation order is the canvas order: later views lie on top.
    for (const game::BaseView* view : engine_->scene().FindObjectsOfType<game::BaseView>(true)) {
        // Views in the middle of a fade are left out, so the game should be settled before the
        // report for a full list.
        if (view->phase() == game::BaseView::Phase::SHOWN)
            views.push_back(view->gameObject()->name());
    }
    out["views"] = views;
    const game::GameManager* gm = scene_.gameManager;
    out["levelIndex"] = gm ? gm->levelIndex : 0;
    out["coins"] = gm ? gm->currentCoin : 0;
    out["hammer"] = gm ? gm->currentHammerBooster : 0;
    out["bomb"] = gm ? gm->currentBombBooster : 0;
    out["undo"] = gm ? gm->currentUndoBooster : 0;
    out["hintStock"] = gm ? gm->currentHintBooster : 0;
    const game::UIManager* ui = scene_.uiManager;
    const game::GameView* view = ui ? ui->gameView.get() : nullptr;
    const game::BoardGenerator* generator = scene_.boardGenerator;
    const int32_t hinted = view ? view->HintCell() : -1;
    // Cells are numbered row by row from the top left, as taps name them.
    if (hinted >= 0 && generator && generator->sizeX > 0) {
        out["hint"] = Json{{"x", hinted % generator->sizeX}, {"y", hinted / generator->sizeX}};
    } else {
        out["hint"] = nullptr;
    }
    Json refused = Json::array();
    for (const RefusedPress& press : pressRefused) {
        refused.push_back(
            Json{{"line", press.line}, {"name", press.name}, {"reason", press.reason}});
    }
    out["pressRefused"] = refused;
    out["daily"] = DailyReport();
    return out.dump(2) + "\n";
}

}  // namespace sim

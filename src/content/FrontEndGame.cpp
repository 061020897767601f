/*
 * Puts the game scene, a session observer and an optional auto player behind one object that a
 * front end drives. Builder::Step does the construction a part at a time, and Build is a loop over
 * it. Afterwards BeforeFrame feeds the auto player's input, the engine ticks, and AfterFrame lets
 * the observer catch up with the scene. The status call keeps nothing between calls: it reads the
 * scene's managers and the observer afresh.
 */
#include "content/FrontEndGame.h"

#include "content/AutoPlayer.h"
#include "content/GameConfig.h"
#include "content/GameScene.h"
#include "content/PortHintSearch.h"
#include "content/ServicesSetup.h"
#include "content/SessionObserver.h"
#include "content/ThreadHintSearch.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UISystem.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardCursor.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/ui/BaseView.h"
#include "game/ui/DailyView.h"
#include "game/ui/UIManager.h"

namespace content {

// The header repeats this number so that front ends need not include GameScene.h; the build stops
// if the two ever differ.
static_assert(FrontEndGame::kCanvasUnitsPerWorldUnit == GameScene::kCanvasUnitsPerWorldUnit);

FrontEndGame::FrontEndGame() = default;
// Defined here because the header only forward-declares the three member types. Members go in
// reverse order, so the player and the observer are gone before the scene they were given.
FrontEndGame::~FrontEndGame() = default;

std::unique_ptr<FrontEndGame> FrontEndGame::Build(engine::Engine& engine, const Options& options) {
    Builder builder(engine, options);
    while (!builder.Step()) {
    }
    return builder.Take();
}

// Options are copied, so the caller's may go away after construction; the engine is only
// referenced and must outlive the builder. Which of `scene` and `game` is set tells Step how far
// the build has come.
struct FrontEndGame::Builder::State {
    State(engine::Engine& e, const Options& o) : engine(e), options(o) {}
    engine::Engine& engine;
    const Options options;
    std::unique_ptr<GameScene::Builder> scene;
    std::unique_ptr<FrontEndGame> game;
};

FrontEndGame::Builder::Builder(engine::Engine& engine, const Options& options)
    : state_(std::make_unique<State>(engine, options)) {}

FrontEndGame::Builder::~Builder() = default;

// The first call reads the configuration and makes the scene builder; each later call runs one
// scene part. The scene has six parts, so the seventh call finishes the game and returns true.
// Take empties `game`, so a Step after Take would begin a second build.
bool FrontEndGame::Builder::Step() {
    State& s = *state_;
    if (s.game) return true;
    if (!s.scene) {
        // The configuration first, a part of its own.
        GameScene::Options sceneOptions;
        sceneOptions.config = GameConfig::LoadDefault();
        sceneOptions.catalogueSource = s.options.catalogue;
        sceneOptions.systemReducedMotion = s.options.systemReducedMotion;
        // The front end's port wins over the thread. With neither, `hintSearch` stays null.
        if (s.options.hintSearchPort) {
            sceneOptions.hintSearch = std::make_shared<PortHintSearch>(s.options.hintSearchPort);
        } else if (s.options.hintOnThread) {
            sceneOptions.hintSearch = std::make_shared<ThreadHintSearch>();
        }
        // With `services` off, ports are ignored too. Ports given by the front end replace the
        // local set entirely, so `environment`, `dataDir` and `analyticsJournal` then have no
        // effect.
        if (s.options.services && s.options.servicePorts) {
            sceneOptions.servicePorts = s.options.servicePorts;
        } else if (s.options.services) {
            sceneOptions.services = ServicesSetup::Options::LoadDefault(s.options.environment);
            // Assigned after LoadDefault, so the front end's folder replaces any value set there,
            // even when it is empty.
            sceneOptions.services->dataDir = s.options.dataDir;
            if (s.options.analyticsJournal) {
                sceneOptions.services->analytics.journalWriter = s.options.analyticsJournal;
            }
        }
        s.scene = std::make_unique<GameScene::Builder>(s.engine, std::move(sceneOptions));
        return false;
    }
    if (!s.scene->Step()) return false;

    // The constructor is private, which make_unique cannot reach.
    std::unique_ptr<FrontEndGame> game(new FrontEndGame());
    // The scene gets its final address on the heap before the observer and the player receive
    // references to it.
    game->scene_ = std::make_unique<GameScene>(s.scene->Take());
    s.scene.reset();
    game->observer_ = std::make_unique<SessionObserver>(*game->scene_);
    if (s.options.autoPlay) {
        const game::DataManager* data = game->scene_->dataManager;
        // Without a data manager or level configuration this is -1, so no player is made and
        // autoPlaying() answers false.
        const int32_t level =
            data && data->levelConfig ? AutoPlayer::LargestLevel(*data->levelConfig) : -1;
        if (level >= 0) {
            game->player_ = std::make_unique<AutoPlayer>(s.engine, *game->scene_, level);
        }
    }
    s.game = std::move(game);
    return true;
}

// Gives null until Step has returned true, and null again on a second call.
std::unique_ptr<FrontEndGame> FrontEndGame::Builder::Take() {
    return std::move(state_->game);
}

void FrontEndGame::BeforeFrame() {
    if (player_) player_->BeforeFrame();
}

void FrontEndGame::AfterFrame() {
    observer_->Update();
}

void FrontEndGame::ShowNotice(const std::string& text) {
    engine::Log::Warning("Notice: " + text);
    if (scene_->services.showNotice) scene_->services.showNotice(text, kNoticeSeconds);
}

void FrontEndGame::SetLoadingSteps(int done, int total) {
    if (game::LoadingView* loading = scene_->loadingView) loading->SetSteps(done, total);
}

bool FrontEndGame::IsShown(const std::string& viewName) const {
    return observer_->IsShown(viewName);
}

// Until the loading screen has handed over only `screen` is set, so level 0 and -1 moves mean
// nothing is known yet.
FrontEndGame::Status FrontEndGame::status() const {
    Status status;
    const game::GameManager* gm = scene_->gameManager;
    const game::LoadingView* loading = scene_->loadingView;
    if (!gm || (loading && loading->gameObject()->activeSelf())) {
        status.screen = "LoadingView";
        return status;
    }
    using State = game::GAME_STATE;
    const State state = gm->currentGameState;
    // The advance to the next level is booked with the win: the level played is the board's.
    status.level = state == State::IN_HOME || observer_->currentLevel() == 0
                       ? gm->levelIndex + 1
                       : observer_->currentLevel();
    // A popup hides whatever screen lies below it, so it is asked for first.
    if (const game::BaseView* top = gm->popups().Top()) {
        status.screen = top->gameObject()->name();
    } else if (state == State::IN_HOME) {
        const game::UIManager* ui = scene_->uiManager;
        const game::DailyView* daily = ui ? ui->dailyView.get() : nullptr;
        status.screen = daily && daily->IsOpen() ? "DailyView" : "HomeView";
    } else {
        status.screen = "GameView";
    }
    status.daily = gm->PlayingDaily();
    // With no tiles on the board `movesLeft` stays -1, which keeps "no board" apart from 0 moves
    // left.
    if (state != State::IN_HOME && scene_->boardController &&
        !scene_->boardController->tileHolderList.empty()) {
        status.movesLeft = scene_->boardController->session.moves();
    }
    if (state == State::LEVEL_CLEAR) status.result = Status::Result::kCleared;
    if (state == State::LEVEL_FAIL) status.result = Status::Result::kFailed;
    engine::Engine& engine = gm->engine();
    // A focused button takes precedence over the board cursor, so `focusOnBoard` is set only when
    // no button has the focus.
    if (const engine::Button* button = engine.ui().focus().focused()) {
        status.focus = engine::KeyboardFocus::NameOf(*button);
    } else if (const game::BoardCursor* cursor = scene_->boardCursor; cursor && cursor->shown()) {
        status.focus = cursor->Description();
        status.focusOnBoard = true;
    }
    return status;
}

int32_t FrontEndGame::autoPlayLevel() const {
    return player_ ? player_->levelIndex() : -1;
}

int FrontEndGame::runsCleared() const {
    return player_ ? player_->runsCleared() : 0;
}

int FrontEndGame::runsFailed() const {
    return player_ ? player_->runsFailed() : 0;
}

}  // namespace content

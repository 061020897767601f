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

static_assert(FrontEndGame::kCanvasUnitsPerWorldUnit == GameScene::kCanvasUnitsPerWorldUnit);

FrontEndGame::FrontEndGame() = default;
FrontEndGame::~FrontEndGame() = default;

std::unique_ptr<FrontEndGame> FrontEndGame::Build(engine::Engine& engine, const Options& options) {
    GameScene::Options sceneOptions;
    sceneOptions.config = GameConfig::LoadDefault();
    sceneOptions.catalogueSource = options.catalogue;
    sceneOptions.systemReducedMotion = options.systemReducedMotion;
    if (options.hintSearchPort) {
        sceneOptions.hintSearch = std::make_shared<PortHintSearch>(options.hintSearchPort);
    } else if (options.hintOnThread) {
        sceneOptions.hintSearch = std::make_shared<ThreadHintSearch>();
    }
    if (options.services && options.servicePorts) {
        sceneOptions.servicePorts = options.servicePorts;
    } else if (options.services) {
        sceneOptions.services = ServicesSetup::Options::LoadDefault(options.environment);
        sceneOptions.services->dataDir = options.dataDir;
        if (options.analyticsJournal) {
            sceneOptions.services->analytics.journalWriter = options.analyticsJournal;
        }
    }

    std::unique_ptr<FrontEndGame> game(new FrontEndGame());
    game->scene_ = std::make_unique<GameScene>(GameScene::Build(engine, sceneOptions));
    game->observer_ = std::make_unique<SessionObserver>(*game->scene_);
    if (options.autoPlay) {
        const game::DataManager* data = game->scene_->dataManager;
        const int32_t level =
            data && data->levelConfig ? AutoPlayer::LargestLevel(*data->levelConfig) : -1;
        if (level >= 0) game->player_ = std::make_unique<AutoPlayer>(engine, *game->scene_, level);
    }
    return game;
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
    if (state != State::IN_HOME && scene_->boardController &&
        !scene_->boardController->tileHolderList.empty()) {
        status.movesLeft = scene_->boardController->session.moves();
    }
    if (state == State::LEVEL_CLEAR) status.result = Status::Result::kCleared;
    if (state == State::LEVEL_FAIL) status.result = Status::Result::kFailed;
    engine::Engine& engine = gm->engine();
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

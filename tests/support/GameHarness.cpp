/*
 * Builds a whole playable game scene inside a test and drives it frame by frame. The constructor
 * prepares the store, clock and recording backends first, then builds the scene on the engine,
 * then wraps both in the play session that time and taps go through. StartGame and PlayLevel
 * combine those steps into flows that wait on view state and record a test failure when a wait
 * runs out. The lookups and accessors read the same scene, so they are valid only while the
 * harness lives.
 */
#include "GameHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "SharedSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/configs/LevelCatalogue.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"

namespace clearway::testing {

namespace {

// The process id and a counter shared by all harnesses of the process keep file names apart, so
// tests running side by side do not overwrite each other's catalogue.
std::string WriteCatalogue(const std::vector<game::LevelData>& levels) {
    static std::atomic<int> counter{0};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("clearway-harness-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(counter++) + ".json");
    game::LevelSortConfig catalogue;
    catalogue.levelDataList = levels;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out for reading.
    std::ofstream(path) << game::LevelCatalogue::ToJson(catalogue);
    return path.string();
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options)
    : store_(options.store ? options.store : std::make_shared<engine::MemorySettings>()),
      audio_(std::make_shared<engine::RecordingAudioBackend>()),
      haptics_(std::make_shared<engine::RecordingHaptics>()),
      log_(std::make_shared<engine::CaptureLogSink>()) {
    engine::Log::AddSink(log_);
    // Written before the scene is built, so start-up already finds them. In a store passed in for
    // a restart they replace the values under the same keys.
    for (const auto& [key, value] : options.storedInts) store_->SetInt(key, value);
    for (const auto& [key, value] : options.storedStrings) store_->SetString(key, value);

    // Every harness is a fresh start of the game, so the per-process win counter starts at 0.
    game::GameManager::count = 0;

    engine_ = std::make_unique<engine::Engine>();
    engine_->SetSettings(std::make_unique<SharedSettings>(store_));
    auto clock = std::make_unique<engine::ManualClock>(options.now, options.utcOffset);
    // The engine takes ownership of the clock on the next line; this raw pointer lets tests go on
    // setting it and is good only until engine_ is reset.
    clock_ = clock.get();
    engine_->SetClock(std::move(clock));
    engine_->audio().SetBackend(audio_);
    engine_->haptics().SetBackend(haptics_);

    content::GameScene::Options sceneOptions;
    sceneOptions.config = options.config ? *options.config : content::GameConfig::LoadDefault();
    // Kept because StartGame derives its time limit from the loading time in it.
    config_ = sceneOptions.config;
    sceneOptions.hintSearch = options.hintSearch;
    std::vector<std::string> ignored;
    // A trial round trip through JSON in memory decides the route: levels that the reader accepts
    // go through a real file, the others skip the reader.
    if (!options.levels.empty() &&
        !game::LevelCatalogue::FromJson(game::LevelCatalogue::ToJson({options.levels}), "", nullptr,
                                        &ignored)) {
        // Levels the readers refuse, to see what the board makes of them: handed over in memory.
        sceneOptions.catalogue =
            std::make_shared<game::LevelSortConfig>(game::LevelSortConfig{options.levels});
    } else if (!options.levels.empty()) {
        tempCatalogue_ = WriteCatalogue(options.levels);
        sceneOptions.cataloguePath = tempCatalogue_;
    } else {
        sceneOptions.cataloguePath = options.cataloguePath;
    }
    scene_ = content::GameScene::Build(*engine_, sceneOptions);
    play_ = std::make_unique<content::PlaySession>(*engine_, scene_);
}

GameHarness::~GameHarness() {
    // The scene goes first, while the log still captures what its objects say on the way out.
    play_.reset();
    // The play session holds references to the engine and the scene, so it is reset before the
    // engine.
    engine_.reset();
    engine::Log::RemoveSink(log_);
    // Empty unless the constructor wrote a catalogue, so a file named by the caller is never
    // deleted. The error code keeps a failed removal from throwing out of the destructor.
    if (!tempCatalogue_.empty()) {
        std::error_code ec;
        std::filesystem::remove(tempCatalogue_, ec);
    }
}

void GameHarness::Frames(int n) {
    play_->Frames(n);
}

void GameHarness::Seconds(double seconds) {
    play_->Wait(seconds);
}

bool GameHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return play_->RunUntil(done, maxSeconds);
}

void GameHarness::TapScreen(engine::Vec2 screen) {
    play_->TapScreen(screen);
}

void GameHarness::TapCell(int x, int y) {
    play_->TapCell(x, y);
}

bool GameHarness::ClickButton(engine::Button* button) {
    if (!button) {
        ADD_FAILURE() << "ClickButton: no button";
        return false;
    }
    const engine::Vec2 point = play_->ButtonScreenPoint(button);
    // Asked before the press, since the click itself may hide or cover the button. The tap is sent
    // even when the answer is false.
    const bool reaches = engine_->ui().ButtonAt(engine_->scene(), point) == button;
    // The press takes one frame and the release, which clicks, the next.
    play_->TapScreen(point);
    play_->Frames(1);
    return reaches;
}

void GameHarness::PressKey(engine::KeyCode key) {
    engine_->input().KeyPressed(key);
    Frames(1);
}

void GameHarness::StartGame() {
    game::LoadingView* loading = scene_.loadingView;
    // One second more than the configured loading time: a timeLoading of 2 gives 3 seconds of game
    // time.
    const double budget = config_.timeLoading + 1.0;
    const bool loaded =
        RunUntil([&] { return !loading || !loading->gameObject()->activeSelf(); }, budget);
    if (!loaded) {
        ADD_FAILURE() << "StartGame: the loading screen did not hand over";
        return;
    }
    game::HomeView* home = ui().homeView;
    // With no home view the condition never holds, so the wait runs its full second and then
    // fails.
    if (!RunUntil([&] { return home && home->isShow; }, 1.0)) {
        ADD_FAILURE() << "StartGame: the home screen was not shown";
    }
}

void GameHarness::PlayLevel(int32_t index) {
    if (scene_.loadingView && scene_.loadingView->gameObject()->activeSelf()) StartGame();
    game::GameManager& gm = gameManager();
    // Set after StartGame has finished and before the play button is pressed, so the press starts
    // this level.
    gm.levelIndex = index;
    game::HomeView* home = ui().homeView;
    if (home) home->InitView();
    // A home screen still fading in (or out, then in again) takes no presses yet.
    RunUntil([&] { return home && home->phase() == game::BaseView::Phase::SHOWN; }, 1.0);
    // The result of the wait above is not checked; a home screen that never settled shows up here
    // as a press that misses.
    if (!ClickButton(FindButton("HomePlayButton"))) {
        ADD_FAILURE() << "PlayLevel: the home play button could not be pressed";
        return;
    }
    game::GameView* view = ui().gameView;
    if (!RunUntil([&] { return view && view->isShow; }, 1.0)) {
        ADD_FAILURE() << "PlayLevel: the game view was not shown";
    }
}

engine::GameObject* GameHarness::FindObject(const std::string& name) const {
    return engine_->scene().Find(name);
}

engine::Button* GameHarness::FindButton(const std::string& name) const {
    engine::GameObject* obj = FindObject(name);
    return obj ? obj->GetComponent<engine::Button>() : nullptr;
}

engine::Vec2 GameHarness::ButtonScreenPoint(const engine::Button* button) const {
    return play_->ButtonScreenPoint(button);
}

engine::Vec2 GameHarness::CellScreenPoint(int x, int y) const {
    return play_->CellScreenPoint(x, y);
}

game::TileHolder* GameHarness::Cell(int x, int y) const {
    const auto& cells = boardController().tileHolderList;
    const int width = boardGenerator().sizeX;
    if (x < 0 || y < 0 || x >= width || y >= boardGenerator().sizeY) return nullptr;
    // Cells are stored row by row: on a board 4 wide, cell (2, 3) is 2 + 3 * 4 = 14. Without the
    // range check above, (4, 0) would silently return cell (0, 1).
    const size_t index = static_cast<size_t>(x + y * width);
    return index < cells.size() ? static_cast<game::TileHolder*>(cells[index]) : nullptr;
}

// This and the accessors below dereference the scene's pointers unchecked, so they need a scene in
// which that object was built.
game::GameManager& GameHarness::gameManager() const {
    return *scene_.gameManager;
}
game::AudioManager& GameHarness::audioManager() const {
    return *scene_.audioManager;
}
game::UIManager& GameHarness::ui() const {
    return *scene_.uiManager;
}
game::BoardGenerator& GameHarness::boardGenerator() const {
    return *scene_.boardGenerator;
}
game::BoardController& GameHarness::boardController() const {
    return *scene_.boardController;
}
game::rules::BoardSession& GameHarness::session() const {
    return scene_.boardController->session;
}
game::DataManager& GameHarness::dataManager() const {
    return *scene_.dataManager;
}

}  // namespace clearway::testing

#include "SimSession.h"

#include <atomic>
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/configs/LevelCatalogue.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/rules/Direction.h"
#include "game/ui/BaseView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// A settled board stays settled over this many frames in a row.
constexpr int kQuietFrames = 3;

const char* StateText(game::GAME_STATE state) {
    switch (state) {
        case game::GAME_STATE::IN_HOME:
            return "IN_HOME";
        case game::GAME_STATE::IN_GAME:
            return "IN_GAME";
        case game::GAME_STATE::POP_UP:
            return "POP_UP";
        case game::GAME_STATE::BOMB_BOOSTER:
            return "BOMB_BOOSTER";
        case game::GAME_STATE::HAMMER_BOOSTER:
            return "HAMMER_BOOSTER";
        case game::GAME_STATE::BOOSTER_WORKING:
            return "BOOSTER_WORKING";
        case game::GAME_STATE::LEVEL_CLEAR:
            return "LEVEL_CLEAR";
        case game::GAME_STATE::LEVEL_FAIL:
            return "LEVEL_FAIL";
    }
    return "UNKNOWN";
}

Json CellJson(const game::TileHolder* cell) {
    return Json{{"x", cell ? cell->posX : -1}, {"y", cell ? cell->posY : -1}};
}

}  // namespace

SimSession::SimSession() : log_(std::make_shared<engine::CaptureLogSink>()) {
    engine::Log::AddSink(log_);
}

SimSession::~SimSession() {
    engine_.reset();
    engine::Log::RemoveSink(log_);
}

namespace {

std::unique_ptr<engine::Engine> HeadlessEngine(std::unique_ptr<engine::MemorySettings> store) {
    game::GameManager::count = 0;
    auto engine = std::make_unique<engine::Engine>();
    engine->SetSettings(std::move(store));
    engine->SetClock(
        std::make_unique<engine::ManualClock>(engine::DateTime::FromDate(2024, 5, 1, 10, 0, 0)));
    engine->audio().SetBackend(std::make_shared<engine::SilentAudioBackend>());
    engine->haptics().SetBackend(std::make_shared<engine::NoHaptics>());
    return engine;
}

}  // namespace

bool SimSession::RunLoading(std::string* error) {
    if (!scene_.catalogueLoaded) {
        *error = "the scene could not load the level: " + scene_.catalogueError;
        return false;
    }
    // The loading screen hands over to the home screen.
    const int loadingFrames =
        static_cast<int>(std::lround((config_.timeLoading + 2.0) / kFrameTime));
    game::UIManager* ui = scene_.uiManager;
    for (int i = 0; i < loadingFrames; ++i) {
        if (ui && ui->homeView && ui->homeView->phase() == game::BaseView::Phase::SHOWN) break;
        Frames(1);
    }
    if (!ui || !ui->homeView || !ui->homeView->isShow) {
        *error = "the home screen was not shown";
        return false;
    }
    return true;
}

bool SimSession::Start(const game::LevelData& level, std::string* error) {
    // A catalogue of this level alone, handed over in memory: no file to plant, follow or leave
    // behind.
    auto catalogue = std::make_shared<game::LevelSortConfig>();
    catalogue->levelDataList.push_back(level);
    engine_ = HeadlessEngine(std::make_unique<engine::MemorySettings>());
    content::GameScene::Options options;
    options.config = content::GameConfig::LoadDefault();
    config_ = options.config;
    options.catalogue = std::move(catalogue);
    scene_ = content::GameScene::Build(*engine_, options);
    if (!RunLoading(error)) return false;

    // The play button, pressed through the UI hit test.
    game::UIManager* ui = scene_.uiManager;
    engine::GameObject* play = engine_->scene().Find("HomePlayButton");
    auto* rect = play ? play->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->GetCanvas()) {
        *error = "the home screen has no play button";
        return false;
    }
    const engine::Vec2 point = rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().center());
    engine_->input().PointerPressed(point);
    engine_->input().PointerReleased(point);
    Frames(1);
    for (int i = 0; i < 120 && !(ui->gameView && ui->gameView->isShow); ++i) Frames(1);
    if (!ui->gameView || !ui->gameView->isShow) {
        *error = "the game view was not shown after the play button";
        return false;
    }
    return true;
}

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
        const size_t at = static_cast<size_t>(start.level - 1) % levels.size();
        levels[at] = *start.board;
        auto catalogue = std::make_shared<game::LevelSortConfig>();
        catalogue->levelDataList = std::move(levels);
        options.catalogue = std::move(catalogue);
    }
    // A returning player at level N with the given stock.
    auto store = std::make_unique<engine::MemorySettings>();
    store->SetInt("InitData", 1);
    store->SetInt("Shop0", 1);
    store->SetInt("LevelIndex", start.level - 1);
    store->SetInt("Coin", start.coins);
    store->SetInt("Hammer", start.hammers);
    store->SetInt("Bomb", start.bombs);
    engine_ = HeadlessEngine(std::move(store));
    scene_ = content::GameScene::Build(*engine_, options);
    return RunLoading(error);
}

std::string SimSession::Press(const std::string& name) {
    engine::GameObject* obj = engine_->scene().Find(name);
    engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
    std::string refused;
    engine::Vec2 point{-1.0f, -1.0f};
    if (!button) {
        refused = "missing";
    } else {
        float alpha = 1.0f;
        for (const engine::GameObject* o = obj; o; o = o->parent()) {
            if (const auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
        }
        auto* rect = obj->GetComponent<engine::RectTransform>();
        const bool clickable = engine::UISystem::IsClickable(button);
        // A view blinking (shown again while shown) is invisible for a moment but still takes
        // presses, as it does in the game.
        if (!button->isActiveAndEnabled() || !rect || !rect->GetCanvas() ||
            (!(alpha > 0.0f) && !clickable)) {
            refused = "hidden";
        } else if (!clickable) {
            refused = "not interactable";
        } else {
            point = rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().center());
            if (engine_->ui().ButtonAt(engine_->scene(), point) != button) refused = "covered";
        }
    }
    if (!refused.empty()) {
        engine::Log::Warning("press " + name + " refused: " + refused);
        // A refused press still takes its frames, as a tap that misses does.
        Frames(2);
        return refused;
    }
    // The press takes one frame and the release, which clicks, the next.
    engine_->input().PointerPressed(point);
    engine_->input().PointerReleased(point);
    Frames(2);
    return "";
}

void SimSession::Wait(double seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

bool SimSession::ViewsSettled() const {
    engine::Scene& scene = engine_->scene();
    for (game::BaseView* view : scene.FindObjectsOfType<game::BaseView>(true)) {
        const auto phase = view->phase();
        if (phase == game::BaseView::Phase::FADING_IN || phase == game::BaseView::Phase::FADING_OUT)
            return false;
        if (engine::tween::CountOn(static_cast<engine::Object*>(view)) > 0) return false;
    }
    // The parts a view reveals one after another fade on their own groups.
    for (engine::CanvasGroup* group : scene.FindObjectsOfType<engine::CanvasGroup>(true)) {
        if (engine::tween::CountOn(static_cast<engine::Object*>(group)) > 0) return false;
    }
    return true;
}

bool SimSession::SettleGame(double maxSeconds) {
    const game::GameManager* gm = scene_.gameManager;
    // A booster's routine is part of the board's movement: play resumes when it ends.
    const auto settled = [&] {
        const bool booster = gm && gm->currentGameState == game::GAME_STATE::BOOSTER_WORKING;
        return !booster && BoardSettled() && ViewsSettled();
    };
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
        quiet = settled() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) return true;
        Frames(1);
    }
    return settled();
}

void SimSession::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(kFrameTime);
}

bool SimSession::BoardSettled() const {
    const engine::Scene& scene = engine_->scene();
    for (const game::TileElement* tile : scene.FindObjectsOfType<game::TileElement>()) {
        if (tile->IsRemoved() || tile->IsGliding()) return false;
        if (tile->collider && !tile->collider->enabled()) return false;
    }
    for (const game::SawElement* saw : scene.FindObjectsOfType<game::SawElement>()) {
        if (saw->IsGliding()) return false;
    }
    for (const game::RotatorElement* rotator : scene.FindObjectsOfType<game::RotatorElement>()) {
        if (rotator->IsTurning()) return false;
    }
    return true;
}

bool SimSession::Settle(double maxSeconds) {
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    int quiet = 0;
    for (int i = 0; i < limit; ++i) {
        quiet = BoardSettled() ? quiet + 1 : 0;
        if (quiet >= kQuietFrames) return true;
        Frames(1);
    }
    return BoardSettled();
}

void SimSession::FinishOutOfMoves() {
    game::GameManager* gm = scene_.gameManager;
    game::BoardGenerator* generator = scene_.boardGenerator;
    if (!gm || !generator) return;
    if (gm->currentGameState == game::GAME_STATE::IN_GAME && generator->moves == 0) {
        Frames(static_cast<int>(std::lround(2.5 / kFrameTime)));
    }
}

void SimSession::TapCell(int x, int y) {
    game::BoardGenerator* generator = scene_.boardGenerator;
    engine::Camera* camera = engine_->mainCamera();
    if (!generator || !camera) return;
    const engine::Vec3 world = generator->transform().TransformPoint(generator->CellPosition(x, y));
    const engine::Vec2 screen = camera->WorldToScreenPoint(world);
    engine_->input().PointerPressed(screen);
    engine_->input().PointerReleased(screen);
    Frames(1);
}

std::string SimSession::StateName() const {
    const game::GameManager* gm = scene_.gameManager;
    return gm ? StateText(gm->currentGameState) : "UNKNOWN";
}

namespace {

Json BoardReport(const content::GameScene& scene, const engine::CaptureLogSink& log,
                 const std::string& levelPath, const std::vector<int>& taps) {
    const game::BoardGenerator* generator = scene.boardGenerator;
    const game::BoardController* controller = scene.boardController;
    const game::GameManager* gm = scene.gameManager;
    Json out;
    out["level"] = levelPath;
    out["state"] = gm ? StateText(gm->currentGameState) : "UNKNOWN";
    out["moves"] = generator ? generator->moves : 0;
    out["remainBlocks"] = generator ? generator->remainBlocks : 0;
    Json tapped = Json::array();
    for (size_t i = 0; i + 1 < taps.size(); i += 2) {
        tapped.push_back(Json{{"x", taps[i]}, {"y", taps[i + 1]}});
    }
    out["taps"] = tapped;

    Json tiles = Json::array();
    Json saws = Json::array();
    Json rotators = Json::array();
    if (controller) {
        for (const engine::Ref<game::TileHolder>& ref : controller->tileHolderList) {
            const game::TileHolder* cell = ref;
            if (!cell) continue;
            if (const game::TileElement* tile = cell->tile) {
                Json t = CellJson(cell);
                t["direction"] = tile->currentDirection;
                t["carried"] = static_cast<bool>(tile->rotatorParent);
                tiles.push_back(t);
            }
            if (const game::SawElement* saw = cell->saw) {
                Json s = CellJson(cell);
                s["carried"] = static_cast<bool>(saw->rotatorParent);
                saws.push_back(s);
            }
            if (const game::RotatorElement* rotator = cell->rotator) {
                Json r = CellJson(cell);
                const engine::GameObject* root = rotator->mainHandRoot;
                const float degrees = root ? root->transform().localRotation() : 0.0f;
                // The arms turn -90 degrees per clockwise quarter turn.
                const int turns = ((-static_cast<int>(std::lround(degrees / 90.0f))) % 4 + 4) % 4;
                r["turns"] = turns;
                Json arms = Json::array();
                for (const engine::Ref<game::RotatorHand>& handRef : rotator->rootHandList) {
                    const game::RotatorHand* hand = handRef;
                    if (!hand || hand->handLenght < 1) continue;
                    Json pieces = Json::array();
                    for (const engine::Ref<engine::GameObject>& child : hand->childList) {
                        const engine::GameObject* piece = child;
                        pieces.push_back(!piece                     ? "none"
                                         : piece->CompareTag("Saw") ? "saw"
                                                                    : "tile");
                    }
                    arms.push_back(
                        Json{{"direction", game::rules::TurnClockwise(hand->handDirection, turns)},
                             {"length", hand->handLenght},
                             {"pieces", pieces}});
                }
                r["arms"] = arms;
                rotators.push_back(r);
            }
        }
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
    return BoardReport(scene_, *log_, levelPath, taps).dump(2) + "\n";
}

std::string SimSession::GameReportJson(const std::string& levelPath, const std::vector<int>& taps,
                                       const std::vector<RefusedPress>& pressRefused) const {
    Json out = BoardReport(scene_, *log_, levelPath, taps);
    Json views = Json::array();
    // Creation order is the canvas order: later views lie on top.
    for (const game::BaseView* view : engine_->scene().FindObjectsOfType<game::BaseView>(true)) {
        if (view->phase() == game::BaseView::Phase::SHOWN)
            views.push_back(view->gameObject()->name());
    }
    out["views"] = views;
    const game::GameManager* gm = scene_.gameManager;
    out["levelIndex"] = gm ? gm->levelIndex : 0;
    out["coins"] = gm ? gm->currentCoin : 0;
    out["hammer"] = gm ? gm->currentHammerBooster : 0;
    out["bomb"] = gm ? gm->currentBombBooster : 0;
    Json refused = Json::array();
    for (const RefusedPress& press : pressRefused) {
        refused.push_back(
            Json{{"line", press.line}, {"name", press.name}, {"reason", press.reason}});
    }
    out["pressRefused"] = refused;
    return out.dump(2) + "\n";
}

}  // namespace sim

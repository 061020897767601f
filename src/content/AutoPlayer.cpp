#include "content/AutoPlayer.h"

#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/configs/LevelSortConfig.h"
#include "game/items/RotatorElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace content {

AutoPlayer::AutoPlayer(engine::Engine& engine, const content::GameScene& scene, int32_t levelIndex)
    : engine_(engine), scene_(scene), levelIndex_(levelIndex) {}

int32_t AutoPlayer::LargestLevel(const game::LevelSortConfig& catalogue) {
    int32_t best = -1;
    std::tuple<int64_t, size_t, size_t> bestKey{};
    for (size_t i = 0; i < catalogue.levelDataList.size(); ++i) {
        const game::LevelData& level = catalogue.levelDataList[i];
        if (level.solution.empty()) continue;
        const std::tuple<int64_t, size_t, size_t> key{
            static_cast<int64_t>(level.sizeWidth) * level.sizeHeight,
            level.tiles.size() + level.saws.size() + level.rotators.size(), level.solution.size()};
        if (best < 0 || key > bestKey) {
            best = static_cast<int32_t>(i);
            bestKey = key;
        }
    }
    return best;
}

void AutoPlayer::Tap(engine::Vec2 screen) {
    engine_.input().PointerPressed(screen);
    engine_.input().PointerReleased(screen);
}

void AutoPlayer::Enter(Phase phase) {
    phase_ = phase;
    framesInPhase_ = 0;
    stillFrames_ = 0;
    lastPose_.clear();
}

bool AutoPlayer::BoardAtRest() {
    // The pieces the board still holds; a tile on its way off the board (or into a saw) is
    // already forgotten by its cell, and the next tap need not wait for it, as a player would not.
    std::vector<float> pose;
    auto add = [&pose](engine::Component* piece) {
        if (!piece) return;
        for (auto* sprite :
             piece->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            // Positions only: a blade or hub may spin for show while the board stands still.
            const engine::Vec3 p = sprite->transform().position();
            pose.insert(pose.end(), {p.x, p.y});
        }
    };
    if (game::BoardController* board = scene_.boardController) {
        for (const auto& cell : board->tileHolderList) {
            if (!cell) continue;
            add(cell->tile);
            add(cell->rotator);
        }
    }
    bool same = pose.size() == lastPose_.size();
    for (size_t i = 0; same && i < pose.size(); ++i)
        same = std::abs(pose[i] - lastPose_[i]) < 1e-4f;
    stillFrames_ = same ? stillFrames_ + 1 : 0;
    lastPose_ = std::move(pose);
    return stillFrames_ >= kRestFrames;
}

void AutoPlayer::BeforeFrame() {
    ++framesInPhase_;
    game::GameManager* gm = scene_.gameManager;
    game::UIManager* ui = scene_.uiManager;
    if (!gm || !ui) return;

    switch (phase_) {
        case Phase::WaitHome: {
            game::HomeView* home = ui->homeView;
            if (!home || !home->isShow) return;
            engine::GameObject* play = engine_.scene().Find("HomePlayButton");
            auto* rect = play ? play->GetComponent<engine::RectTransform>() : nullptr;
            if (!rect || !rect->GetCanvas()) return;
            gm->levelIndex = levelIndex_;
            home->InitView();
            Tap(rect->GetCanvas()->CanvasToScreen(rect->GetCanvasRect().center()));
            Enter(Phase::WaitBoard);
            return;
        }
        case Phase::WaitBoard: {
            game::GameView* view = ui->gameView;
            game::BoardController* board = scene_.boardController;
            if (view && view->isShow && board && !board->tileHolderList.empty()) {
                step_ = 0;
                Enter(Phase::Play);
            } else if (framesInPhase_ > kPatienceFrames) {
                Enter(Phase::WaitHome);
            }
            return;
        }
        case Phase::Play: {
            game::BoardGenerator* generator = scene_.boardGenerator;
            game::BoardController* board = scene_.boardController;
            const auto* level = generator ? generator->currentLevelData.get() : nullptr;
            if (!level || !board || step_ >= level->solution.size()) {
                Enter(Phase::WaitResult);
                return;
            }
            if (!BoardAtRest() && framesInPhase_ < kPatienceFrames) return;
            const game::NodeComponent node = level->solution[step_++];
            const size_t index = static_cast<size_t>(node.posX + node.posY * generator->sizeX);
            engine::Camera* camera = engine_.mainCamera();
            if (camera && index < board->tileHolderList.size()) {
                if (game::TileHolder* cell = board->tileHolderList[index]) {
                    Tap(camera->WorldToScreenPoint(cell->transform().position()));
                }
            }
            Enter(step_ < level->solution.size() ? Phase::Play : Phase::WaitResult);
            return;
        }
        case Phase::WaitResult: {
            const auto state = gm->currentGameState;
            const bool clear = state == game::GAME_STATE::LEVEL_CLEAR;
            const bool fail = state == game::GAME_STATE::LEVEL_FAIL;
            if (!clear && !fail && framesInPhase_ < kPatienceFrames) return;
            if (clear) {
                ++cleared_;
            } else {
                ++failed_;
            }
            if (game::WinView* win = ui->winView; win && (win->isShow || clear)) win->HideView();
            if (game::FailView* failView = ui->failView; failView && (failView->isShow || fail)) {
                failView->HideView();
            }
            if (game::GameView* view = ui->gameView) view->HideView();
            gm->BackToHome();
            Enter(Phase::WaitHome);
            return;
        }
    }
}

}  // namespace content

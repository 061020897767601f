/*
 * Drives the game through one level again and again as a state machine advanced once per frame.
 * Signals from the board generator, the views and the game manager only set flags; BeforeFrame
 * reads those flags, queues at most one tap and moves on through Enter, which restarts the frame
 * counters. A run goes from the home screen to the board, the taps and the result, and then back
 * home. Outside the home screen a frame limit keeps a missing signal from stalling the loop.
 */
#include "content/AutoPlayer.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace content {

AutoPlayer::AutoPlayer(engine::Engine& engine, const content::GameScene& scene, int32_t levelIndex)
    : play_(engine, scene), scene_(scene), levelIndex_(levelIndex) {
    // The slots have no owner object: the destructor disconnects them.
    if (game::BoardGenerator* generator = scene_.boardGenerator) {
        connections_.push_back(
            generator->onBoardBuilt.Connect(nullptr, [this] { boardBuilt_ = true; }));
    }
    // A screen is up from the end of its fade-in to the end of its fade-out.
    const auto follow = [this](game::BaseView* view, bool* shown) {
        // The flag starts from the view's present state, since a fade-in that ended before this
        // connection will not be announced to it. The slots keep a pointer to the flag, so the
        // player has to stay at one address while connected.
        if (!view) return;
        *shown = view->isShow;
        connections_.push_back(view->onShown.Connect(nullptr, [shown] { *shown = true; }));
        connections_.push_back(view->onHidden.Connect(nullptr, [shown] { *shown = false; }));
    };
    if (game::UIManager* ui = scene_.uiManager) {
        follow(ui->homeView, &homeShown_);
        follow(ui->gameView, &gameShown_);
    }
    if (game::GameManager* gm = scene_.gameManager) {
        connections_.push_back(gm->onGameStateChanged.Connect(nullptr, [this](
                                                                           game::GAME_STATE state) {
            // Other states are ignored, so a result stays recorded until the next run begins.
            if (state == game::GAME_STATE::LEVEL_CLEAR || state == game::GAME_STATE::LEVEL_FAIL) {
                result_ = state;
            }
        }));
    }
}

AutoPlayer::~AutoPlayer() {
    // The slots write to this object's members, so none may remain connected once it is gone.
    for (const engine::Connection& connection : connections_) connection.Disconnect();
}

int32_t AutoPlayer::LargestLevel(const game::LevelSortConfig& catalogue) {
    int32_t best = -1;
    std::tuple<int64_t, size_t, size_t> bestKey{};
    for (size_t i = 0; i < catalogue.levelDataList.size(); ++i) {
        const game::LevelData& level = catalogue.levelDataList[i];
        if (level.solution.empty()) continue;
        size_t pieces = 0;
        game::ForEachPieceList(level,
                               [&](const game::PieceKindInfo&, size_t count) { pieces += count; });
        // Tuples compare from left to right, so a 9 by 9 board with 10 pieces beats an 8 by 10 one
        // with 40, as 81 exceeds 80. Equal keys keep the earlier entry.
        const std::tuple<int64_t, size_t, size_t> key{
            static_cast<int64_t>(level.sizeWidth) * level.sizeHeight, pieces,
            level.solution.size()};
        if (best < 0 || key > bestKey) {
            best = static_cast<int32_t>(i);
            bestKey = key;
        }
    }
    return best;
}

void AutoPlayer::Enter(Phase phase) {
    phase_ = phase;
    framesInPhase_ = 0;
    stillFrames_ = 0;
    // Both are left over from the previous run: an old board flag would end the wait before the
    // new board exists, and an old result would be counted again.
    if (phase == Phase::WaitBoard) {
        boardBuilt_ = false;
        result_ = game::GAME_STATE::IN_HOME;
    }
}

bool AutoPlayer::BoardAtRest() {
    // A single moving frame starts the count over.
    stillFrames_ = play_.BoardStill() ? stillFrames_ + 1 : 0;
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
            if (!home || !homeShown_) return;
            engine::GameObject* button = play_.engine().scene().Find("HomePlayButton");
            const engine::Vec2 point =
                play_.ButtonScreenPoint(button ? button->GetComponent<engine::Button>() : nullptr);
            // A negative x stands for no point to tap, so the press is tried again next frame.
            if (point.x < 0.0f) return;
            // The index is set before the view is initialised and the tap queued, so both come
            // after the change of level.
            gm->levelIndex = levelIndex_;
            home->InitView();
            play_.QueueTap(point);
            Enter(Phase::WaitBoard);
            return;
        }
        case Phase::WaitBoard: {
            // The view and the board may be announced in either order, so both are needed. If
            // either is still absent after the patience limit, the play button is pressed again.
            if (gameShown_ && boardBuilt_) {
                step_ = 0;
                Enter(Phase::Play);
            } else if (framesInPhase_ > kPatienceFrames) {
                Enter(Phase::WaitHome);
            }
            return;
        }
        case Phase::Play: {
            game::BoardGenerator* generator = scene_.boardGenerator;
            const auto* level = generator ? generator->currentLevelData.get() : nullptr;
            if (!level || step_ >= level->solution.size()) {
                Enter(Phase::WaitResult);
                return;
            }
            // BoardAtRest comes first so that its count advances on every frame. A board that
            // never settles is tapped anyway once patience runs out.
            if (!BoardAtRest() && framesInPhase_ < kPatienceFrames) return;
            const game::NodeComponent node = level->solution[step_++];
            play_.QueueTapCell(node.posX, node.posY);
            // Entering Play again restarts both counters, so each tap waits for its own rest. With
            // three steps, step_ becomes 1 and 2 and stays in Play, then 3 and waits for the
            // result.
            Enter(step_ < level->solution.size() ? Phase::Play : Phase::WaitResult);
            return;
        }
        case Phase::WaitResult: {
            const bool clear = result_ == game::GAME_STATE::LEVEL_CLEAR;
            const bool fail = result_ == game::GAME_STATE::LEVEL_FAIL;
            // Running out of patience without a result counts as a failed run.
            if (!clear && !fail && framesInPhase_ < kPatienceFrames) return;
            if (clear) {
                ++cleared_;
            } else {
                ++failed_;
            }
            // The result may be known before its view is marked as shown, so either one is reason
            // enough to hide it.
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

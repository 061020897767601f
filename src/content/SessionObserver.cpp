/*
 * Compares the scene with what the previous call remembered and logs the differences. Update
 * checks the loading screen, then the views, the board and the game state. The board check stores
 * the level number that the cleared and failed lines print, so it has to run before the state
 * check. A change that is undone between two calls goes unnoticed.
 */
#include "content/SessionObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/ui/BaseView.h"

namespace content {

// Answers from the map Update fills, so it is as fresh as the last Update; a name never met counts
// as hidden.
bool SessionObserver::IsShown(const std::string& viewName) const {
    const auto it = shown_.find(viewName);
    return it != shown_.end() && it->second;
}

void SessionObserver::Update() {
    if (!loadingSeen_) {
        game::LoadingView* loading = scene_.loadingView;
        // A missing loading view does not count as finished. Once the line is logged, the flag
        // stops further checks.
        if (loading && !loading->gameObject()->activeSelf()) {
            loadingSeen_ = true;
            engine::Log::Info("Loading finished");
        }
    }

    if (game::GameManager* gm = scene_.gameManager) {
        for (game::BaseView* view : gm->scene().FindObjectsOfType<game::BaseView>(true)) {
            const std::string& name = view->gameObject()->name();
            // A new name starts as hidden, so a view already shown when first met is logged and a
            // hidden one is not. Views with the same name share one entry.
            auto [it, fresh] = shown_.emplace(name, false);
            if (it->second != view->isShow || (fresh && view->isShow)) {
                it->second = view->isShow;
                engine::Log::Info(std::string(view->isShow ? "View shown: " : "View hidden: ") +
                                  name);
            }
        }

        game::BoardController* board = scene_.boardController;
        game::BoardGenerator* generator = scene_.boardGenerator;
        if (board && generator && !board->tileHolderList.empty()) {
            game::TileHolder* first = board->tileHolderList.front();
            engine::GameObject* cell = first ? first->gameObject() : nullptr;
            // A different first cell means a new board, so the line appears once per board and not
            // once per frame. levelIndex counts from 0: index 0 is logged as level 1.
            if (cell && cell != firstCell_.get()) {
                firstCell_ = cell;
                currentLevel_ = gm->levelIndex + 1;
                engine::Log::Info("Level " + std::to_string(currentLevel_) +
                                  " started: " + std::to_string(generator->sizeX) + "x" +
                                  std::to_string(generator->sizeY) + ", " +
                                  std::to_string(generator->remainBlocks) + " tiles, " +
                                  std::to_string(generator->moves) + " moves");
            }
        }

        const int state = static_cast<int>(gm->currentGameState);
        // Acts on the change of state, so a level that stays cleared for many frames is counted
        // once.
        if (state != lastState_) {
            lastState_ = state;
            if (gm->currentGameState == game::GAME_STATE::LEVEL_CLEAR) {
                ++levelsCleared_;
                const int movesLeft = generator ? generator->moves : 0;
                engine::Log::Info("Level " + std::to_string(currentLevel_) + " cleared with " +
                                  std::to_string(movesLeft) + " moves left");
            } else if (gm->currentGameState == game::GAME_STATE::LEVEL_FAIL) {
                engine::Log::Info("Level " + std::to_string(currentLevel_) + " failed");
            }
        }
    }
}

}  // namespace content

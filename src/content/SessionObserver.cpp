/*
 * Logs the course of a session: views coming and going, loading finished, and levels started,
 * cleared or failed. The constructor connects to the signals of the views, the game manager and
 * the board generator, while the end of loading is found by polling, so Update has to be called
 * regularly. BoardBuilt notes the level number that StateChanged later puts in its messages.
 */
#include "content/SessionObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/managers/LoadingView.h"
#include "game/ui/BaseView.h"

namespace content {

SessionObserver::SessionObserver(const content::GameScene& scene) : scene_(scene) {
    // The slots have no owner object: the destructor disconnects them.
    if (game::GameManager* gm = scene_.gameManager) {
        // Views live for the whole run, so one search finds every view there will be.
        for (game::BaseView* view : gm->scene().FindObjectsOfType<game::BaseView>(true)) {
            // Captured by value in both slots: this local is gone by the time a signal fires.
            const std::string name = view->gameObject()->name();
            shown_.emplace(name, false);
            connections_.push_back(
                view->onShown.Connect(nullptr, [this, name] { ViewChanged(name, true); }));
            connections_.push_back(
                view->onHidden.Connect(nullptr, [this, name] { ViewChanged(name, false); }));
            // Any signal from a view that is already open came before the slots were connected, so
            // it is reported here by hand.
            if (view->isShow) ViewChanged(name, true);
        }
        connections_.push_back(gm->onGameStateChanged.Connect(
            nullptr, [this](game::GAME_STATE state) { StateChanged(state); }));
    }
    if (game::BoardGenerator* generator = scene_.boardGenerator) {
        connections_.push_back(generator->onBoardBuilt.Connect(nullptr, [this] { BoardBuilt(); }));
    }
}

SessionObserver::~SessionObserver() {
    // The slots capture `this`; one left connected would call into a destroyed observer.
    for (const engine::Connection& connection : connections_) connection.Disconnect();
}

bool SessionObserver::IsShown(const std::string& viewName) const {
    const auto it = shown_.find(viewName);
    return it != shown_.end() && it->second;
}

void SessionObserver::Update() {
    if (loadingSeen_) return;
    game::LoadingView* loading = scene_.loadingView;
    // The loading view going inactive is taken as the end of loading. The flag then keeps the
    // message from repeating on later updates.
    if (loading && !loading->gameObject()->activeSelf()) {
        loadingSeen_ = true;
        engine::Log::Info("Loading finished");
    }
}

void SessionObserver::ViewChanged(const std::string& name, bool shown) {
    // A name not seen before is entered as not shown, so hiding it first logs nothing.
    bool& was = shown_[name];
    // A view shown again while shown (a blink) tells nothing new.
    if (was == shown) return;
    was = shown;
    engine::Log::Info(std::string(shown ? "View shown: " : "View hidden: ") + name);
}

void SessionObserver::BoardBuilt() {
    const game::GameManager* gm = scene_.gameManager;
    const game::BoardGenerator* generator = scene_.boardGenerator;
    const game::BoardController* board = scene_.boardController;
    if (!gm || !generator || !board) return;
    // Level index 6 is reported as level 7. The saturating add keeps the largest index from
    // overflowing.
    currentLevel_ = engine::SaturatingAdd(gm->levelIndex, 1);
    engine::Log::Info(
        "Level " + std::to_string(currentLevel_) + " started: " + std::to_string(generator->sizeX) +
        "x" + std::to_string(generator->sizeY) + ", " + std::to_string(board->session.tilesLeft()) +
        " tiles, " + std::to_string(board->session.moves()) + " moves");
}

void SessionObserver::StateChanged(game::GAME_STATE state) {
    if (state == game::GAME_STATE::LEVEL_CLEAR) {
        ++levelsCleared_;
        const game::BoardController* board = scene_.boardController;
        const int movesLeft = board ? board->session.moves() : 0;
        engine::Log::Info("Level " + std::to_string(currentLevel_) + " cleared with " +
                          std::to_string(movesLeft) + " moves left");
    } else if (state == game::GAME_STATE::LEVEL_FAIL) {
        engine::Log::Info("Level " + std::to_string(currentLevel_) + " failed");
    }
}

}  // namespace content

#include "game/managers/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/GameManager.h"

namespace game {

void LoadingView::Start() {
    timer = 0.0f;
}

void LoadingView::Update() {
    const float dt = engine().deltaTime();
    if (timer + dt < timeLoading) {
        timer += dt;
        if (loadingBar) loadingBar->SetFillAmount(timer / timeLoading);
        return;
    }
    OpenGame();
}

void LoadingView::OpenGame() {
    // The bar stays full while the store is still being waited for: the game starts on the
    // player's progress, not on an empty wallet that would later be written over it.
    if (!engine().settings().Loaded()) return;
    if (GameManager* gm = GameManager::instance) gm->LoadGame();
    // Switching the screen off ends its frame calls, so the hand-over happens once.
    gameObject()->SetActive(false);
}

}  // namespace game

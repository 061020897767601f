#include "game/managers/LoadingView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {

// The bar's fill while something is still loading: never shown full before the hand-over.
constexpr float kAlmostFull = 0.99f;

}  // namespace

void LoadingView::Start() {
    timer = 0.0f;
}

void LoadingView::SetSteps(int done, int total) {
    stepsTotal_ = std::max(0, total);
    stepsDone_ = std::clamp(done, 0, stepsTotal_);
}

float LoadingView::Share(float time) const {
    // The smaller of the time shown and the work done, so the bar only fills as both advance.
    const float byTime = timeLoading > 0.0f ? time / timeLoading : 1.0f;
    const float bySteps =
        stepsTotal_ > 0 ? static_cast<float>(stepsDone_) / static_cast<float>(stepsTotal_) : 1.0f;
    return std::min({byTime, bySteps, kAlmostFull});
}

void LoadingView::Update() {
    const float dt = engine().deltaTime();
    const bool working = stepsDone_ < stepsTotal_;
    if (timer + dt < timeLoading || working) {
        timer = std::min(timer + dt, timeLoading);
        if (loadingBar) loadingBar->SetFillAmount(Share(timer));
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

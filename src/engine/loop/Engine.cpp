#include "engine/loop/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/SystemClock.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : settings_(std::make_unique<MemorySettings>()),
      clock_(std::make_unique<SystemClock>()),
      audio_(std::make_unique<AudioSystem>()),
      haptics_(std::make_unique<Haptics>()),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<Physics2D>()),
      ui_(std::make_unique<UISystem>()),
      scene_(std::make_unique<Scene>(this)),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, while every service they may call in OnDestroy still exists.
    scene_.reset();
    tweens_->Clear();
    timers_.Clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::SetSettings(std::unique_ptr<Settings> settings) {
    if (settings) settings_ = std::move(settings);
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

Camera* Engine::mainCamera() {
    // Asked for on every tap and every drawn frame: keep the one found while it lives and is
    // active, and search the scene only when it is gone.
    Camera* cached = mainCamera_;
    if (cached && cached->isActiveAndEnabled()) return cached;
    Camera* found = scene_->FindObjectOfType<Camera>();
    mainCamera_ = found;
    return found;
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    ++frame_;
    deltaTime_ = dt;
    time_ += dt;
    timers_.SetClock(time_, frame_);
    input_.BeginFrame();
    scene_->RunStarts();
    ui_->ProcessPointer(input_, *scene_);
    ui_->ProcessKeys(input_, *scene_);
    scene_->RunUpdates();
    timers_.Run(time_, frame_);
    tweens_->Advance(dt, frame_);
    scene_->RunDelayedDestroys(time_);
    scene_->ReleaseDestroyed();
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_->SendApplicationPause(paused);
}

}  // namespace engine

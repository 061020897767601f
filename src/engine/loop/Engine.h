#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Timers.h"

namespace engine {

class AudioSystem;
class Camera;
class Clock;
class Haptics;
class Physics2D;
class Settings;
class TweenManager;
class UISystem;

// One running game: the scene, the frame loop and the services the game reaches. The front end
// (or a test) owns it and calls Tick once per frame.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine created last and not yet destroyed.
    static Engine* Current();

    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    Timers& timers() { return timers_; }
    TweenManager& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    UISystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    Application& application() { return application_; }

    Settings& settings() { return *settings_; }
    void SetSettings(std::unique_ptr<Settings> settings);
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);

    // The camera that turns screen points into world points: the first live, active Camera;
    // once found it stays the main one while it lives and is active.
    Camera* mainCamera();

    // The drawable area in pixels. Defaults to the reference canvas, 1080 x 1920.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // One frame: input snapshot, pending Starts, UI pointer events, Updates, due timers,
    // tweens, due delayed destructions, release of destroyed objects.
    void Tick(float dt);

    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frame_; }

    // Pause and resume notices (OnApplicationPause) to every live component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

private:
    // Services first: the scene is destroyed before them, so OnDestroy may still use them.
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Haptics> haptics_;
    Application application_;
    Input input_;
    Timers timers_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Scene> scene_;
    Engine* previous_ = nullptr;
    Ref<Camera> mainCamera_;  // the last one found

    Vec2 screenSize_{1080, 1920};
    double time_ = 0;
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    bool paused_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class SpriteRenderer;
class Transform;

// What a tween animates; decides which of the value fields below are used.
enum class TweenKind : uint8_t {
    LocalMove,      // vector: local position
    LocalMoveX,     // scalar: local position x
    LocalMoveY,     // scalar: local position y
    Move,           // vector: world position
    LocalPath,      // points: local position along a polyline
    LocalRotateBy,  // scalar: local rotation, end is always an offset
    LocalRotateTo,  // scalar: local rotation
    Scale,          // vector: local scale
    Shake,          // points: offsets around the local start position
    CanvasAlpha,    // scalar: CanvasGroup::alpha
    SpriteColor,    // colour: SpriteRenderer::color
    SpriteAlpha,    // scalar: SpriteRenderer::color.a
    Float,          // scalar: through getter and setter
};

// One tween as the manager keeps it: timing, target and the animated value.
struct TweenRecord {
    enum class State : uint8_t {
        Running,
        Completing,  // at its end value, OnComplete still to run
        Done,        // completed, killed or stopped with its target; swept at the end of a frame
    };

    // Set by the manager.
    uint64_t id = 0;
    uint64_t createdFrame = 0;
    State state = State::Running;

    TweenKind kind = TweenKind::Float;
    Ref<Object> target;   // GameObject for transform kinds, the component or owner otherwise
    bool bounded = true;  // false for a Float without owner: nothing can stop it but a kill

    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool started = false;  // past the delay, start value captured
    int loops = 1;         // total plays, -1 endless
    int64_t loop = 0;      // index of the current play
    float duration = 0;
    float delay = 0;
    // Frame steps are float; summing them in double keeps long tweens on their frame.
    double delayElapsed = 0;
    double loopElapsed = 0;
    double played = 0;

    Vec3 fromV;
    Vec3 toV;
    float fromF = 0;
    float toF = 0;
    Color fromC;
    Color toC;
    // LocalPath: the waypoints, with the start position put in front when the tween starts;
    // Shake: the offsets visited in turn, the last one zero.
    std::vector<Vec3> points;
    std::vector<float> distances;  // LocalPath: distance along the path at each waypoint

    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    uint32_t onUpdateSets = 0;  // bumped by every OnUpdate() on the handle

    bool TargetAlive() const { return !bounded || target.get() != nullptr; }

    // Reads the start value from the target and resolves a relative end.
    void CaptureStart();
    // Sets the value at eased progress e: exactly the start at 0, exactly the end at 1.
    void Apply(float e);
    // Eased progress of the final value: 0 when a yoyo ends on a backward play.
    float EndProgress() const;

private:
    Transform& Tf() const;
    CanvasGroup& Group() const;
    SpriteRenderer& Sprite() const;
    Vec3 PathPoint(float e) const;
    Vec3 ShakeOffset(float e) const;
};

}  // namespace engine

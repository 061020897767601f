/*
 * Turns a call for a tween into a TweenRecord with its kind, duration and end value, and hands it
 * to the TweenManager of the engine its target belongs to. No start value is read here:
 * CaptureStart does that when the manager first plays the record. Calls on game objects go through
 * StartOn, which turns null away; the others call Start, where null means a tween without an
 * owner. Kill and CountOn find the engine by the same route.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::tween {

namespace {

// Null fails both casts and falls through to the current engine, which may itself be null, so
// callers test the result. Callers also rule out a destroyed target first, since the casts read
// the object.
Engine* EngineOf(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return &object->scene().engine();
    if (auto* component = dynamic_cast<Component*>(target)) return &component->engine();
    return Engine::Current();
}

// Zero is a usable duration: Step finishes such a tween on its first played frame, or holds it on
// its end value if it loops endlessly.
TweenRecord Make(TweenKind kind, float duration) {
    TweenRecord r;
    r.kind = kind;
    r.duration = duration > 0.0f ? duration : 0.0f;  // also maps NaN to 0
    return r;
}

TweenHandle Start(Object* target, TweenRecord record) {
    if (target && !target->IsAlive()) return {};
    Engine* engine = EngineOf(target);
    if (!engine) return {};
    record.target = Ref<Object>(target);
    // Tells a tween that never had a target from one whose target has since gone, as the reference
    // alone may be empty in both cases.
    record.bounded = target != nullptr;
    return engine->tweens().Add(std::move(record), engine->frameCount());
}

TweenHandle StartOn(GameObject* target, TweenRecord record) {
    if (!target) return {};
    return Start(target, std::move(record));
}

// Deterministic generator for shakes (splitmix64).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    float Range(float lo, float hi) {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits are as many as a float holds exactly, so unit reaches 0 but stays below
        // 1.
        const float unit = float(z >> 40) / float(1ull << 24);
        return lo + (hi - lo) * unit;
    }

private:
    uint64_t state_;
};

}  // namespace

TweenHandle LocalMove(GameObject* target, Vec3 to, float duration) {
    TweenRecord r = Make(TweenKind::LocalMove, duration);
    r.toV = to;
    return StartOn(target, std::move(r));
}

TweenHandle LocalMoveX(GameObject* target, float to, float duration) {
    TweenRecord r = Make(TweenKind::LocalMoveX, duration);
    r.toF = to;
    return StartOn(target, std::move(r));
}

TweenHandle LocalMoveY(GameObject* target, float to, float duration) {
    TweenRecord r = Make(TweenKind::LocalMoveY, duration);
    r.toF = to;
    return StartOn(target, std::move(r));
}

TweenHandle Move(GameObject* target, Vec3 worldTo, float duration) {
    TweenRecord r = Make(TweenKind::Move, duration);
    r.toV = worldTo;
    return StartOn(target, std::move(r));
}

TweenHandle LocalPath(GameObject* target, std::vector<Vec3> points, float duration) {
    TweenRecord r = Make(TweenKind::LocalPath, duration);
    // Room for the start point and the distances, so starting does not allocate.
    points.reserve(points.size() + 1);
    // Moving keeps the reserved capacity; a copy need not.
    r.points = std::move(points);
    r.distances.reserve(r.points.size() + 1);
    return StartOn(target, std::move(r));
}

TweenHandle LocalRotateBy(GameObject* target, float degrees, float duration) {
    TweenRecord r = Make(TweenKind::LocalRotateBy, duration);
    // Only an offset so far. CaptureStart adds the starting angle to it, with or without
    // SetRelative.
    r.toF = degrees;
    return StartOn(target, std::move(r));
}

TweenHandle LocalRotateTo(GameObject* target, float degrees, float duration) {
    TweenRecord r = Make(TweenKind::LocalRotateTo, duration);
    r.toF = degrees;
    return StartOn(target, std::move(r));
}

TweenHandle Scale(GameObject* target, Vec3 to, float duration) {
    TweenRecord r = Make(TweenKind::Scale, duration);
    r.toV = to;
    return StartOn(target, std::move(r));
}

TweenHandle Scale(GameObject* target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}

// The whole shake is laid out now as offsets from the start position, so playing it draws no
// random numbers.
TweenHandle ShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    // Tested before Start does so, because the seed is fetched through the target. A refused call
    // also uses up no seed.
    if (!target || !target->IsAlive()) return {};
    TweenRecord r = Make(TweenKind::Shake, duration);
    // Progress selects the offset to head for, so any other curve would space the shakes unevenly
    // in time.
    r.ease = Ease::Linear;
    Random random(target->scene().engine().tweens().NextSeed());
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    // vibrato 10 over 0.5 s gives 5 shakes; over 0.1 s it gives 1, raised to 2 so that the fade
    // below never divides by zero.
    const int shakes =
        std::max(2, int(std::lround(double(std::max(vibrato, 1)) * double(r.duration))));
    r.points.reserve(size_t(shakes));
    // Each shake heads roughly back the way the last one came, strayed by up to `randomness`.
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < shakes; ++i) {
        // From 30 degrees with randomness 90, the next angle lies between -240 and -60. It needs
        // no wrapping, as sine and cosine repeat.
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
        // With 5 shakes the sizes run 1, 0.75, 0.5, 0.25, and the zero offset added after the loop
        // is the fifth.
        const float size = fadeOut ? float(shakes - 1 - i) / float(shakes - 1) : 1.0f;
        const float radians = angle * kDegToRad;
        // A number is drawn only when z is in use, so switching z on also changes the angles that
        // follow for the same seed.
        const float z = strength.z != 0.0f ? random.Range(-1.0f, 1.0f) * strength.z * size : 0.0f;
        r.points.push_back(
            {std::cos(radians) * strength.x * size, std::sin(radians) * strength.y * size, z});
    }
    r.points.push_back(Vec3{});
    return StartOn(target, std::move(r));
}

TweenHandle Fade(CanvasGroup* target, float to, float duration) {
    // Start would accept null as an ownerless tween, and Apply would then write through a null
    // target.
    if (!target) return {};
    TweenRecord r = Make(TweenKind::CanvasAlpha, duration);
    r.toF = to;
    return Start(target, std::move(r));
}

TweenHandle ColorTo(SpriteRenderer* target, Color to, float duration) {
    if (!target) return {};
    TweenRecord r = Make(TweenKind::SpriteColor, duration);
    r.toC = to;
    return Start(target, std::move(r));
}

TweenHandle FadeSprite(SpriteRenderer* target, float alpha, float duration) {
    if (!target) return {};
    TweenRecord r = Make(TweenKind::SpriteAlpha, duration);
    r.toF = alpha;
    return Start(target, std::move(r));
}

TweenHandle Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration) {
    TweenRecord r = Make(TweenKind::Float, duration);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.toF = to;
    return Start(owner, std::move(r));
}

void Kill(GameObject* target, bool complete) {
    // The cast selects the Object overload; without it this function would call itself.
    Kill(static_cast<Object*>(target), complete);
}

void Kill(Object* target, bool complete) {
    // Tweens of a destroyed target need no kill, since Advance marks them Done when it reaches
    // them.
    if (!target || !target->IsAlive()) return;
    if (Engine* engine = EngineOf(target)) engine->tweens().KillTarget(target, complete);
}

size_t CountOn(GameObject* target) {
    return CountOn(static_cast<Object*>(target));
}

size_t CountOn(Object* target) {
    if (!target || !target->IsAlive()) return 0;
    Engine* engine = EngineOf(target);
    return engine ? engine->tweens().CountOn(target) : 0;
}

}  // namespace engine::tween

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Object;
class SpriteRenderer;

// Starting tweens. Each runs on its target's engine and stops, without completion, when the
// target is destroyed; tweens on the same target run side by side. Start values are read when
// a tween starts playing (after its delay). A null or destroyed target gives an empty handle
// and no tween.
namespace tween {

TweenHandle LocalMove(GameObject* target, Vec3 to, float duration);
// One axis; the other axes stay free for other tweens or code.
TweenHandle LocalMoveX(GameObject* target, float to, float duration);
TweenHandle LocalMoveY(GameObject* target, float to, float duration);
// World position.
TweenHandle Move(GameObject* target, Vec3 worldTo, float duration);
// Straight segments from the current local position through `points`, at constant speed: each
// segment takes its share of the duration by length. Relative: points are offsets from the start.
TweenHandle LocalPath(GameObject* target, std::vector<Vec3> points, float duration);
// Turns about local z by `degrees` from wherever the rotation is when it starts.
TweenHandle LocalRotateBy(GameObject* target, float degrees, float duration);
// Turns to `degrees` through the plain difference (no wrapping to the short way round).
TweenHandle LocalRotateTo(GameObject* target, float degrees, float duration);
TweenHandle Scale(GameObject* target, Vec3 to, float duration);
TweenHandle Scale(GameObject* target, float uniform, float duration);
// Shakes the local position around where it is at the start and ends exactly there. About
// `vibrato` shakes per second, each within `strength` per axis; `randomness` (0..180 degrees)
// is how far each shake's direction strays from straight back; fadeOut shrinks them to zero.
// The random sequence is seeded by the engine, so a run repeats exactly. Linear unless eased.
TweenHandle ShakePosition(GameObject* target, float duration, Vec3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle Fade(CanvasGroup* target, float to, float duration);
TweenHandle ColorTo(SpriteRenderer* target, Color to, float duration);
// Alpha only; the other channels stay free.
TweenHandle FadeSprite(SpriteRenderer* target, float alpha, float duration);
// Any float. A destroyed owner stops it; with a null owner nothing does but a kill, and it runs
// on Engine::Current().
TweenHandle Float(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float duration);

// Every tween whose target is this object itself (not its children, not its components).
void Kill(GameObject* target, bool complete = false);
// Every tween whose target or owner is exactly this (a component, or an object).
void Kill(Object* target, bool complete = false);
// Active tweens on exactly this target.
size_t CountOn(GameObject* target);
size_t CountOn(Object* target);

}  // namespace tween
}  // namespace engine

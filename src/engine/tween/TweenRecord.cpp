/*
 * Reads and writes the animated value for each kind of tween. CaptureStart takes the start value
 * from the target once the delay is over and makes a relative end absolute; Apply then turns eased
 * progress into a value and writes it, frame after frame. Apply depends on the start values and
 * path distances left by CaptureStart, so the capture has to come first. For kinds that act on a
 * target, it must be alive during both.
 */
#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// The ends are set exactly, not through a multiply that may round.
template <class T>
T Mix(T a, T b, float e) {
    // EndProgress returns a literal 0 or 1, so the last write of a finished tween takes one of
    // these two branches.
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return Lerp(a, b, e);
}

// Sums are not clamped: 0.8 plus 0.5 gives 1.3.
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

}  // namespace

// The kind says what the target is; only the matching cast is ever made.
Transform& TweenRecord::Tf() const {
    return static_cast<GameObject*>(target.get())->transform();
}
CanvasGroup& TweenRecord::Group() const {
    return *static_cast<CanvasGroup*>(target.get());
}
SpriteRenderer& TweenRecord::Sprite() const {
    return *static_cast<SpriteRenderer*>(target.get());
}

// May run only once per record: a second run would add the start to a relative end again and
// insert another start point into the path. Looped plays reuse the captured values.
void TweenRecord::CaptureStart() {
    switch (kind) {
        case TweenKind::LocalMove:
            fromV = Tf().localPosition();
            if (relative) toV = fromV + toV;
            break;
        case TweenKind::LocalMoveX:
            fromF = Tf().localPosition().x;
            if (relative) toF += fromF;
            break;
        case TweenKind::LocalMoveY:
            fromF = Tf().localPosition().y;
            if (relative) toF += fromF;
            break;
        case TweenKind::Move:
            fromV = Tf().position();
            if (relative) toV = fromV + toV;
            break;
        case TweenKind::LocalPath: {
            const Vec3 start = Tf().localPosition();
            if (relative) {
                // Done before the start is inserted, or the start would be shifted by itself.
                for (Vec3& p : points) p += start;
            }
            points.insert(points.begin(), start);
            // Running length from the start to each point: (0,0,0), (3,0,0), (3,4,0) give 0, 3, 7.
            distances.assign(1, 0.0f);
            for (size_t i = 1; i < points.size(); ++i) {
                distances.push_back(distances.back() + (points[i] - points[i - 1]).Length());
            }
            break;
        }
        case TweenKind::LocalRotateBy:
            fromF = Tf().localRotation();
            toF += fromF;
            break;
        case TweenKind::LocalRotateTo:
            fromF = Tf().localRotation();
            if (relative) toF += fromF;
            break;
        case TweenKind::Scale:
            fromV = Tf().localScale();
            if (relative) toV = fromV + toV;
            break;
        case TweenKind::Shake:
            // The relative flag has no effect here, as the shake's points are offsets already.
            fromV = Tf().localPosition();
            break;
        case TweenKind::CanvasAlpha:
            fromF = Group().alpha;
            if (relative) toF += fromF;
            break;
        case TweenKind::SpriteColor:
            fromC = Sprite().color;
            if (relative) toC = Add(fromC, toC);
            break;
        case TweenKind::SpriteAlpha:
            fromF = Sprite().color.a;
            if (relative) toF += fromF;
            break;
        case TweenKind::Float:
            // The getter is user code and may kill this tween, so Step checks the state again
            // after the capture.
            fromF = getter ? getter() : 0.0f;
            if (relative) toF += fromF;
            break;
    }
}

void TweenRecord::Apply(float e) {
    switch (kind) {
        case TweenKind::LocalMove:
            Tf().SetLocalPosition(Mix(fromV, toV, e));
            break;
        case TweenKind::LocalMoveX: {
            // Read afresh each time, so that y and z written by others since the last frame
            // survive.
            Vec3 p = Tf().localPosition();
            p.x = Mix(fromF, toF, e);
            Tf().SetLocalPosition(p);
            break;
        }
        case TweenKind::LocalMoveY: {
            Vec3 p = Tf().localPosition();
            p.y = Mix(fromF, toF, e);
            Tf().SetLocalPosition(p);
            break;
        }
        case TweenKind::Move:
            Tf().SetPosition(Mix(fromV, toV, e));
            break;
        case TweenKind::LocalPath:
            Tf().SetLocalPosition(PathPoint(e));
            break;
        case TweenKind::LocalRotateBy:
        case TweenKind::LocalRotateTo:
            // Going from 350 to 10 turns back through 340 degrees.
            Tf().SetLocalRotation(Mix(fromF, toF, e));
            break;
        case TweenKind::Scale:
            Tf().SetLocalScale(Mix(fromV, toV, e));
            break;
        case TweenKind::Shake:
            // Added to the captured start and not to the current position, so offsets do not pile
            // up and a zero offset restores the start.
            Tf().SetLocalPosition(fromV + ShakeOffset(e));
            break;
        case TweenKind::CanvasAlpha:
            Group().alpha = Mix(fromF, toF, e);
            break;
        case TweenKind::SpriteColor:
            Sprite().color = Mix(fromC, toC, e);
            break;
        case TweenKind::SpriteAlpha:
            Sprite().color.a = Mix(fromF, toF, e);
            break;
        case TweenKind::Float:
            if (setter) setter(Mix(fromF, toF, e));
            break;
    }
}

float TweenRecord::EndProgress() const {
    // An even number of yoyo plays ends on a backward one: 2 loops end at 0, 3 loops at 1. An
    // endless tween has no last play, so completing it by a kill uses 1.
    const bool endsBackward = loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1;
    return endsBackward ? 0.0f : 1.0f;
}

// Constant speed: progress is a share of the total length. Eases that overshoot continue along
// the first or last segment.
Vec3 TweenRecord::PathPoint(float e) const {
    // Given no points, LocalPath leaves just the captured start here, and the object stays put.
    if (points.size() < 2) return points.empty() ? Vec3{} : points.front();
    if (e == 0.0f) return points.front();
    const float total = distances.back();
    if (e == 1.0f || total <= 0.0f) return points.back();
    const float d = e * total;
    // Skipping the first entry keeps next at 1 or more, so prev is valid even for a negative d.
    // With distances 0, 3, 7 and e = 0.5, d is 3.5: next is 2, and the result lies 0.5 / 4 = 0.125
    // along the second segment.
    auto it = std::lower_bound(distances.begin() + 1, distances.end(), d);
    const size_t next = it == distances.end() ? points.size() - 1 : size_t(it - distances.begin());
    const size_t prev = next - 1;
    const float length = distances[next] - distances[prev];
    // Can occur when an overshoot meets a repeated point at either end of the path; the division
    // below would then be by zero.
    if (length <= 0.0f) return points[next];
    return Lerp(points[prev], points[next], (d - distances[prev]) / length);
}

// The offsets are visited one after another, each in an equal share of the time, starting from
// and ending at zero offset.
Vec3 TweenRecord::ShakeOffset(float e) const {
    if (points.empty() || e <= 0.0f || e >= 1.0f) return Vec3{};
    const float s = e * float(points.size());
    // With 4 offsets and e = 0.625, s is 2.5, halfway from points[1] to points[2]. The min guards
    // the index if the product rounds up to the size.
    const size_t k = std::min(points.size() - 1, size_t(s));
    const Vec3 prev = k == 0 ? Vec3{} : points[k - 1];
    return Lerp(prev, points[k], s - float(k));
}

}  // namespace engine

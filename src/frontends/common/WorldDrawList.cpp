/*
 * Turns a scene into lists of screen-space quads and triangle strips, ready to draw from back to
 * front. Collect walks the object tree for sprites, trails and effects that are not on widgets,
 * while CollectCanvasEffects looks up the effects that are. Both send effects through AddParticles
 * and differ in the scale and the screen mapping they hand it. Items are appended in the order
 * they are found and then sorted stably, so that order settles ties. Nothing is kept between
 * calls, and `now` must run on the same clock as the effects' start times.
 */
#include "frontends/common/WorldDrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "frontends/common/ParticleBurst.h"

namespace frontend {

namespace {

using engine::Vec2;
using engine::Vec3;

// Positive angles turn counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A rectangle of `size` centred on `centre`, turned by `degrees`, in some y-up space, mapped to
// the screen by `toScreen`.
template <class ToScreen>
WorldDrawList::Quad MakeQuad(Vec2 centre, Vec2 size, float degrees, bool flipX,
                             const ToScreen& toScreen) {
    WorldDrawList::Quad q;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // In the corner order of Quad; y points up here, so +hy is the top edge.
    const Vec2 local[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
    for (int i = 0; i < 4; ++i) {
        // i ^ 1 pairs 0 with 1 and 2 with 3, so the picture's top-left corner lands at the upper
        // right. A negative width mirrors in the same way, and together with flipX the two cancel
        // out.
        const int src = flipX ? (i ^ 1) : i;  // a mirrored picture swaps left and right
        q.corners[i] = toScreen(centre + Rotate(local[src], degrees));
    }
    // Measured after the mapping, so zoom is included and a turned quad still reports its own
    // edges, not its bounding box.
    q.pixelSize = {(q.corners[1] - q.corners[0]).Length(), (q.corners[3] - q.corners[0]).Length()};
    return q;
}

// Particles are evaluated afresh on each call with no state kept here, so the seed has to be the
// same throughout a play.
uint64_t SeedOf(const engine::ParticleEffect* effect) {
    // Stable for one play of one effect, different for the next play.
    return std::hash<const void*>{}(effect) ^ (static_cast<uint64_t>(effect->playCount()) << 32);
}

// A looping effect starts over after each duration: started at 10 with duration 2, at time 15 it
// is fmod(5, 2) = 1 second in. A duration of zero is left unwrapped, since fmod by zero gives NaN.
double Elapsed(const engine::ParticleEffect* effect, double now) {
    const double elapsed = now - effect->startTime();
    if (effect->looping && effect->duration > 0) return std::fmod(elapsed, effect->duration);
    return elapsed;
}

// Puts the whole burst into one item, so its particles share one sorting order and nothing sorts
// in between them. `unitScale` converts offsets and sizes to the units that `origin` and
// `toScreen` use.
template <class ToScreen>
void AddParticles(std::vector<WorldDrawList::Item>& out, const engine::ParticleEffect* effect,
                  double now, Vec2 origin, float unitScale, const ToScreen& toScreen) {
    const auto particles = ParticleBurst::Evaluate(effect->effect, Elapsed(effect, now),
                                                   effect->duration, effect->color, SeedOf(effect));
    if (particles.empty()) return;
    WorldDrawList::Item item;
    item.kind = WorldDrawList::Item::Kind::Particles;
    item.sortingOrder = effect->sortingOrder;
    for (const auto& p : particles) {
        WorldDrawList::Quad q =
            MakeQuad(origin + p.offset * unitScale, {p.size * unitScale, p.size * unitScale},
                     p.rotation, false, toScreen);
        q.sprite = p.square ? "" : WorldDrawList::kParticleSprite;
        q.color = p.color;
        item.quads.push_back(std::move(q));
    }
    out.push_back(std::move(item));
}

void AddTrail(std::vector<WorldDrawList::Item>& out, const engine::TrailRenderer* trail,
              const engine::Camera& camera) {
    const auto& points = trail->points();
    if (points.size() < 2 || !(trail->width > 0.0f)) return;
    // Head first: the newest point is at the back.
    std::vector<Vec2> p;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        const Vec2 v = it->position.xy();
        // Compares with the last point kept, not the last one seen. Points that coincide would
        // give a segment without a direction to build the side offset from.
        if (p.empty() || (v - p.back()).Length() > 1e-5f) p.push_back(v);
    }
    if (p.size() < 2) return;
    // Distance from the head along the trail. The gradient follows length, not point count: points
    // at 0, 1 and 4 units get t = 0, 0.25 and 1.
    std::vector<float> along(p.size(), 0.0f);
    for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).Length();
    const float total = along.back();
    // Also keeps the division by `total` below away from zero.
    if (!(total > 1e-4f)) return;

    WorldDrawList::Item item;
    item.kind = WorldDrawList::Item::Kind::Trail;
    item.sortingOrder = trail->sortingOrder;
    const float half = trail->width * 0.5f;
    for (size_t i = 0; i < p.size(); ++i) {
        // The last point has no successor, so it reuses the direction of the segment that leads to
        // it.
        const Vec2 dir = i + 1 < p.size() ? p[i + 1] - p[i] : p[i] - p[i - 1];
        const float len = dir.Length();
        // The direction turned a quarter to the left: (1, 0) gives (0, 1). Each point yields a
        // vertex on that side first, then one opposite; swapping them at one point would twist the
        // strip.
        const Vec2 normal = len > 0 ? Vec2{-dir.y / len, dir.x / len} : Vec2{0, 1};
        const float t = along[i] / total;
        const engine::Color color = trail->colorGradient.Evaluate(t);
        const Vec2 side = normal * half;
        item.strip.push_back(
            {camera.WorldToScreenPoint(Vec3(p[i].x + side.x, p[i].y + side.y)), color});
        item.strip.push_back(
            {camera.WorldToScreenPoint(Vec3(p[i].x - side.x, p[i].y - side.y)), color});
    }
    out.push_back(std::move(item));
}

// Calls `fn` on parents before children. A destroyed or inactive object cuts off its whole
// subtree.
void Visit(engine::GameObject* obj, const std::function<void(engine::GameObject*)>& fn) {
    if (!obj || obj->IsDestroyed() || !obj->activeSelf()) return;
    fn(obj);
    for (engine::GameObject* child : obj->children()) Visit(child, fn);
}

void SortBackToFront(std::vector<WorldDrawList::Item>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace

std::vector<WorldDrawList::Item> WorldDrawList::Collect(engine::Scene& scene,
                                                        const engine::Camera& camera, double now) {
    std::vector<Item> out;
    const float pixelsPerUnit =
        camera.WorldUnitsPerPixel() > 0 ? 1.0f / camera.WorldUnitsPerPixel() : 0.0f;
    // Without a positive scale the camera cannot map the world to pixels, so nothing is collected.
    if (pixelsPerUnit <= 0) return out;
    auto toScreen = [&camera](Vec2 world) {
        return camera.WorldToScreenPoint(Vec3(world.x, world.y));
    };

    for (engine::GameObject* root : scene.Roots()) {
        // The return for a widget leaves only this callback; Visit still goes on to the widget's
        // children, and a child without a RectTransform is collected as usual.
        Visit(root, [&](engine::GameObject* obj) {
            // Widgets are the canvas's business.
            if (obj->GetComponent<engine::RectTransform>()) return;
            const engine::Transform& t = obj->transform();
            for (const auto& component : obj->components()) {
                engine::Component* c = component.get();
                if (!c->IsAlive() || !c->enabled()) continue;
                if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c)) {
                    // An empty id would otherwise come out as a flat coloured quad.
                    if (sprite->sprite.empty()) continue;
                    const Vec3 scale = t.lossyScale();
                    Item item;
                    item.sortingOrder = sprite->sortingOrder;
                    Quad q = MakeQuad(t.position().xy(),
                                      {sprite->size.x * scale.x, sprite->size.y * scale.y},
                                      t.rotation(), sprite->flipX, toScreen);
                    q.sprite = sprite->sprite;
                    q.color = sprite->color;
                    item.quads.push_back(std::move(q));
                    out.push_back(std::move(item));
                } else if (auto* trail = dynamic_cast<engine::TrailRenderer*>(c)) {
                    // The recorded points are taken as world positions, so the object's current
                    // transform plays no part.
                    AddTrail(out, trail, camera);
                } else if (auto* effect = dynamic_cast<engine::ParticleEffect*>(c)) {
                    if (effect->isPlaying()) {
                        // World particles use a scale of 1; the object's own scale and rotation do
                        // not affect the burst.
                        AddParticles(out, effect, now, t.position().xy(), 1.0f, toScreen);
                    }
                }
            }
        });
    }
    SortBackToFront(out);
    return out;
}

std::vector<WorldDrawList::Item> WorldDrawList::CollectCanvasEffects(
    engine::Scene& scene, double now, float canvasUnitsPerWorldUnit) {
    std::vector<Item> out;
    for (engine::ParticleEffect* effect : scene.FindObjectsOfType<engine::ParticleEffect>()) {
        if (!effect->enabled() || !effect->isPlaying()) continue;
        auto* rect = effect->gameObject()->GetComponent<engine::RectTransform>();
        // The opposite of the test in Collect, so an effect lands in one of the two lists and is
        // not drawn twice.
        if (!rect) continue;
        engine::Canvas* canvas = rect->GetCanvas();
        if (!canvas) continue;
        auto toScreen = [canvas](Vec2 p) { return canvas->CanvasToScreen(p); };
        // AddParticles may append nothing, so remember where this effect's items begin; the fade
        // below must not touch those of earlier effects.
        const size_t first = out.size();
        // Offsets and sizes grow from world to canvas units here: at 100 canvas units per world
        // unit, an offset of 0.5 becomes 50 before CanvasToScreen is applied.
        AddParticles(out, effect, now, rect->GetCanvasRect().center(), canvasUnitsPerWorldUnit,
                     toScreen);
        // A burst on a fading popup fades with it.
        const float alpha = engine::UISystem::EffectiveAlpha(effect->gameObject());
        for (size_t i = first; i < out.size(); ++i) {
            for (Quad& q : out[i].quads) q.color.a *= alpha;
        }
    }
    SortBackToFront(out);
    return out;
}

}  // namespace frontend

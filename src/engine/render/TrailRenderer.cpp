#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

namespace engine {

void TrailRenderer::Update() {
    const double now = engine().time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    const Vec3 p = gameObject()->transform().position();
    // A resting object adds nothing: the trail shows movement only.
    if (!points_.empty() && (points_.back().position - p).Length() < 1e-4f) {
        points_.back().time = now;
        return;
    }
    points_.push_back({p, now});
}

}  // namespace engine

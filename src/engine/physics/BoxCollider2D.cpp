#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
    const Vec3 local = gameObject()->transform().InverseTransformPoint({world.x, world.y, 0});
    // Compare in local space; the tolerance keeps a tap on a shared edge deterministic.
    return std::fabs(local.x - offset.x) <= size.x * 0.5f + 1e-5f &&
           std::fabs(local.y - offset.y) <= size.y * 0.5f + 1e-5f;
}

void BoxCollider2D::Awake() {
    registration_ = engine().physics().Register(this);
}

void BoxCollider2D::OnDestroy() {
    engine().physics().Unregister(this);
}

}  // namespace engine

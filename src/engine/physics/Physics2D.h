#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class GameObject;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

// The 2D point query behind the pointer ray. Only enabled colliders of objects active in the
// hierarchy are hit. Where several overlap, the order is fixed: smallest world z first (nearest
// the camera, which looks along +z), then the collider registered last (the newest object).
class Physics2D {
public:
    RaycastHit2D Raycast(Vec2 worldPoint) const;
    std::vector<RaycastHit2D> RaycastAll(Vec2 worldPoint) const;

    uint64_t Register(BoxCollider2D* collider);
    void Unregister(BoxCollider2D* collider);
    size_t ColliderCount() const { return colliders_.size(); }

private:
    std::vector<BoxCollider2D*> colliders_;
    uint64_t next_ = 0;
};

}  // namespace engine

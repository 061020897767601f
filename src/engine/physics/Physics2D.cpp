/*
 * Answers point queries by scanning a list of registered colliders, dropping the inactive ones and
 * sorting the rest front to back. The list holds plain pointers and owns nothing, so a collider
 * must be unregistered before it is freed; BoxCollider2D does this in OnDestroy.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

uint64_t Physics2D::Register(BoxCollider2D* collider) {
    colliders_.push_back(collider);
    // Numbers start at 1 and are not reused after Unregister, so a larger one means a later
    // registration.
    return ++next_;
}

void Physics2D::Unregister(BoxCollider2D* collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 p) const {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : colliders_) {
        if (!c->IsAlive() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        if (c->ContainsWorldPoint(p)) hits.push_back(c);
    }
    std::sort(hits.begin(), hits.end(), [](BoxCollider2D* a, BoxCollider2D* b) {
        const float za = a->gameObject()->transform().position().z;
        const float zb = b->gameObject()->transform().position().z;
        if (za != zb) return za < zb;
        // std::sort is not stable, so equal depths need this tie-break for a repeatable order.
        return a->registration() > b->registration();
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (BoxCollider2D* c : hits) out.push_back({c, c->gameObject()});
    return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 p) const {
    auto all = RaycastAll(p);
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine

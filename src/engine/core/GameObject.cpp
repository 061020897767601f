/*
 * Keeps the parent links and active flags of scene nodes in step and reports their effects to the
 * Scene. An object counts as active only if its own flag and those of its ancestors are on, so
 * SetActive and SetParent weigh that combined state and leave the hooks to
 * Scene::OnHierarchyActiveChanged. Attach hands new components to Scene::Register.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return IsAlive();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroying_) return;
    // Under an inactive parent only the flag changes: the subtree was off and stays off, so no
    // hook is due.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) scene_->OnHierarchyActiveChanged(this, active);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* c : children_) {
        if (c->IsAlive() && c->name_ == name) return c;
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || !IsAlive()) return;
    if (newParent && !newParent->IsAlive()) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before parent_ changes, since activeInHierarchy follows that link and the world values
    // must describe the old placement.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    if (parent_) {
        auto& siblings = parent_->children_;
        const auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) siblings.erase(it);
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        if (parent_) {
            const Vec3 ps = parent_->transform_.lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3; a zero parent axis
            // gives 0 instead of a division by zero.
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            transform_.SetLocalScale(
                {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            transform_.SetLocalScale(worldScale);
        }
    }
    const bool isActive = activeInHierarchy();
    if (wasActive != isActive) scene_->OnHierarchyActiveChanged(this, isActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner must be set before Register, which tests activity through owner_ and may run Awake
    // at once.
    c->owner_ = this;
    Component* raw = c.get();
    // Most objects carry a few components: one allocation instead of a growing list's three.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(c));
    scene_->Register(raw);
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/BlockCache.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, active flag, parent and children, a Transform and components.
// Created and destroyed only through its Scene.
class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Kept across scene changes: Scene::Clear(false) spares it.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // Scene::Clear reads this flag on root objects only: a child is kept or destroyed with its
    // root, whatever its own flag says.
    void SetDontDestroyOnLoad(bool keep = true) { dontDestroyOnLoad_ = keep; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Lists kept in the scene's block cache: objects are made and dropped a board at a time.
    using ChildList = std::vector<GameObject*, detail::CachingAllocator<GameObject*>>;
    using ComponentList = std::vector<std::unique_ptr<Component>,
                                      detail::CachingAllocator<std::unique_ptr<Component>>>;

    const ChildList& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // First direct child with this name, or null.
    GameObject* FindChild(const std::string& name) const;
    // Re-parents; keeps the world placement when worldPositionStays, else the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    bool IsDestroyed() const { return !IsAlive(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Awake and OnEnable may run inside this call when the object is active and no build is
        // open, so values set through the returned pointer come too late for them.
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->IsAlive()) continue;
            if (auto* t = As<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level, so an inactive child hides its whole branch.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // One output list is passed down the recursion, which visits objects in the same order as
        // GetComponentInChildren.
        CollectInChildren(out, includeInactive);
        return out;
    }

    const ComponentList& components() const { return components_; }

private:
    friend class Scene;

    // A final class is matched by its exact type, which costs a compare where a failed
    // dynamic_cast walks the class tree: the draw walks ask every object for the engine's own
    // components each frame.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    // Set before the OnDisable and OnDestroy hooks run, while IsAlive is still true, so a repeated
    // Destroy or a SetActive from those hooks does nothing.
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    // Sibling order is the order of parenting: SetParent appends at the end.
    ChildList children_;
    Transform transform_;
    // Declared after transform_, so the components are destroyed before it.
    ComponentList components_;
};

}  // namespace engine

namespace engine {
// The body needs GameObject to be complete, and Component.h only forward declares it.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;

// A template builds an object hierarchy under `parent` and returns its root. Awake runs for
// everything it created once the outermost Instantiate returns.
using Template = std::function<GameObject*(Scene& scene, GameObject* parent)>;

// Owns every game object. Destroying marks an object (and its subtree) dead at once; memory is
// released at the end of the frame, so code still running on it does not crash.
class Scene {
public:
    explicit Scene(Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const;

    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);

    // Groups object creation so that Awake runs only after the whole group is built.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
        ~BuildScope() { scene_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    void Destroy(GameObject* obj);
    void Destroy(GameObject* obj, double delaySeconds);
    void Destroy(Component* component);

    // Destroys every root object, sparing those kept across scene changes unless `all`.
    void Clear(bool all = true);

    // Live objects without a parent, in creation order (draw order for world objects).
    std::vector<GameObject*> Roots() const;
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    size_t ObjectCount() const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || !c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || !c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    // Live components of type T, active or not.
    template <class T>
    size_t CountLive() const {
        size_t n = 0;
        for (Component* c : components_) {
            if (c && c->IsAlive() && dynamic_cast<T*>(c)) ++n;
        }
        return n;
    }

    // Frame steps, driven by Engine::Tick.
    void RunStarts();
    void RunUpdates();
    void RunDelayedDestroys(double now);
    void ReleaseDestroyed();
    void SendApplicationPause(bool paused);

    double now() const;

private:
    friend class GameObject;

    void BeginBuild();
    void EndBuild();
    void Register(Component* c);
    void ActivateComponent(Component* c);
    void Awaken(GameObject* obj);
    void OnHierarchyActiveChanged(GameObject* obj, bool nowActive);
    void DestroyTree(GameObject* obj);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once released
    std::vector<Component*> pendingAwake_;
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> treeScratch_;
    std::vector<GameObject*> stackScratch_;
    bool destroyingTree_ = false;
    uint64_t nextOrder_ = 0;
    int buildDepth_ = 0;
    bool hasDead_ = false;
};

// Shorthands for game code.
void Destroy(GameObject* obj);
void Destroy(GameObject* obj, double delaySeconds);

}  // namespace engine

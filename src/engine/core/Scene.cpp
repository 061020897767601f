/*
 * Drives components from creation through the frame steps to destruction. Register puts each new
 * component on one flat list and either activates it or queues it until the outermost build ends;
 * RunStarts and RunUpdates then walk that list by index. Destroying runs the closing hooks and
 * marks things dead but keeps the memory, which ReleaseDestroyed frees later. ReleaseDestroyed
 * shrinks the lists, so it must not be called from a hook while a frame step is walking them.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/loop/Engine.h"

namespace engine {

Scene::Scene(Engine* engine) : engine_(engine) {}

Scene::~Scene() {
    // Clear runs the hooks and marks the objects dead; the release then frees them while the
    // scene's own members still exist.
    Clear(true);
    ReleaseDestroyed();
}

Engine& Scene::engine() const {
    assert(engine_ && "scene has no engine");
    return *engine_;
}

double Scene::now() const {
    return engine_ ? engine_->time() : 0.0;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // The object has no components yet, so landing under an inactive parent calls no hook. Passing
    // false keeps its local placement relative to the parent.
    if (parent && parent->IsAlive()) raw->SetParent(parent, false);
    return raw;
}

GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    // The scope closes after the template returns but before the caller gets the root, so an Awake
    // may already have changed or destroyed that object.
    BuildScope scope(*this);
    return tmpl(*this, parent);
}

void Scene::BeginBuild() {
    ++buildDepth_;
}

void Scene::EndBuild() {
    assert(buildDepth_ > 0);
    // A nested build only lowers the count: going from 2 to 1 leaves its components queued for the
    // outer build.
    if (--buildDepth_ > 0) return;
    // Awake may build more, which queues anew; the list's storage is kept for the next build.
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    // The depth is already 0, so a component added by one of these Awakes outside a new build is
    // activated at once, ahead of the rest of the list.
    for (Component* c : pending) {
        // While this flag is set, OnHierarchyActiveChanged passes the component by, so toggling an
        // object during a build cannot awake it early.
        c->queued_ = false;
        ActivateComponent(c);
    }
    if (pendingAwake_.empty()) {
        pending.clear();
        pendingAwake_.swap(pending);
    }
}

void Scene::Register(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
    if (buildDepth_ > 0) {
        c->queued_ = true;
        pendingAwake_.push_back(c);
    } else {
        ActivateComponent(c);
    }
}

void Scene::ActivateComponent(Component* c) {
    if (!c->IsAlive() || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on does not run a
        // second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Tested afresh because Awake may have destroyed, disabled, deactivated or already enabled the
    // component.
    if (c->IsAlive() && c->enabled_ && !c->live_ && c->owner_->activeInHierarchy()) {
        c->live_ = true;
        c->OnEnable();
    }
}

void Scene::OnHierarchyActiveChanged(GameObject* obj, bool nowActive) {
    // Only the part of the subtree whose own flags are on changes with it.
    std::vector<GameObject*> affected;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The starting object is exempt from the flag test: when it is being switched off, its own
        // flag is already false.
        if (!o->IsAlive() || (o != obj && !o->activeSelf_)) continue;
        affected.push_back(o);
        // Pushed in reverse so that the first child is popped first and parents come before their
        // children.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    // The objects were gathered before any hook runs, so a hook that re-parents or destroys
    // children cannot disturb the walk.
    for (GameObject* o : affected) {
        // Copy: a hook may add components to the object.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->IsAlive() || c->queued_) continue;
            if (nowActive) {
                ActivateComponent(c);
            } else if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || !obj->IsAlive() || obj->destroying_) return;
    DestroyTree(obj);
    if (obj->parent_) {
        // Only the root of the destroyed tree leaves its parent's list; links inside the tree stay
        // as they are.
        auto& siblings = obj->parent_->children_;
        const auto it = std::find(siblings.begin(), siblings.end(), obj);
        if (it != siblings.end()) siblings.erase(it);
        // parent_ stays set so code still running on the dead object reads a sane placement;
        // the parent outlives it until the end of the frame at least.
    }
    hasDead_ = true;
}

void Scene::DestroyTree(GameObject* root) {
    // The outermost call reuses the scene's lists; an OnDestroy that destroys more gets its own.
    std::vector<GameObject*> ownTree, ownStack;
    const bool outermost = !destroyingTree_;
    std::vector<GameObject*>& tree = outermost ? treeScratch_ : ownTree;
    std::vector<GameObject*>& stack = outermost ? stackScratch_ : ownStack;
    destroyingTree_ = true;
    tree.clear();
    stack.assign(1, root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An object already marked by an enclosing call is left to that call, so its hooks are not
        // run twice.
        if (o->destroying_) continue;
        o->destroying_ = true;
        tree.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : tree) {
        // Indexed, with the size read on each turn, because a hook may add components and so
        // reallocate the list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->IsAlive()) continue;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Marking waits until the hooks of the whole tree have run, so an OnDestroy can still find its
    // neighbours through GetComponent or a Ref.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    if (outermost) destroyingTree_ = false;
}

void Scene::Destroy(GameObject* obj, double delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    if (delaySeconds <= 0.0) {
        Destroy(obj);
        return;
    }
    // Stored as an absolute time: a delay of 2.5 asked for at 10 falls due at 12.5. The Ref reads
    // null if the object is destroyed sooner.
    delayed_.push_back({Ref<GameObject>(obj), now() + delaySeconds});
}

void Scene::Destroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // The owner still holds the dead component until ReleaseDestroyed, so a hook running on it can
    // finish.
    c->MarkDead();
    hasDead_ = true;
}

void Scene::Clear(bool all) {
    // Roots returns its own list, so hooks that add or destroy objects do not upset this loop; a
    // root already destroyed by a hook is ignored by Destroy.
    for (GameObject* root : Roots()) {
        if (all || !root->dontDestroyOnLoad_) Destroy(root);
    }
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->IsAlive() && !o->parent_) out.push_back(o.get());
    }
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    // Scans in creation order, so among active objects with the same name the oldest is returned.
    for (const auto& o : objects_) {
        if (o->IsAlive() && o->activeInHierarchy() && o->name_ == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o->IsAlive() && o->activeInHierarchy() && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects_) n += o->IsAlive() ? 1 : 0;
    return n;
}

void Scene::RunStarts() {
    // The count is taken once, so components added by a Start wait for the next call, and indexing
    // stays valid if the list grows.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->IsAlive() && c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // The started_ test holds back a component that became live after the starts ran, so Start
        // comes before its first Update.
        if (c && c->IsAlive() && c->live_ && c->started_) c->Update();
    }
}

void Scene::RunDelayedDestroys(double t) {
    if (delayed_.empty()) return;
    std::vector<DelayedDestroy> due;
    // Entries that are still waiting and have a live target move to the front; the rest, including
    // those with dead targets, leave the list. The small tolerance lets an entry due at 2.5 fire
    // when t falls short of it by rounding alone.
    auto split = std::stable_partition(
        delayed_.begin(), delayed_.end(),
        [&](const DelayedDestroy& d) { return d.due > t + 1e-9 && d.target; });
    due.assign(split, delayed_.end());
    delayed_.erase(split, delayed_.end());
    // Works on a copy, because an OnDestroy may schedule another delayed destroy and change
    // delayed_.
    for (auto& d : due) {
        if (GameObject* o = d.target.get()) Destroy(o);
    }
}

void Scene::ReleaseDestroyed() {
    if (!hasDead_) return;
    hasDead_ = false;
    // The raw pointers must go first: the test reads each component, and the erases below free the
    // dead ones.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](Component* c) { return !c || !c->IsAlive(); }),
                      components_.end());
    for (auto& o : objects_) {
        // A dead object is skipped here because its components are freed along with it below.
        if (!o->IsAlive()) continue;
        auto& comps = o->components_;
        comps.erase(
            std::remove_if(comps.begin(), comps.end(),
                           [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }),
            comps.end());
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
        objects_.end());
}

void Scene::SendApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Unlike Update, this does not wait for Start: a component that is live but not yet
        // started is told as well.
        if (c && c->IsAlive() && c->live_) c->OnApplicationPause(paused);
    }
}

void Destroy(GameObject* obj) {
    // The scene is read from the object before any test for life, so obj may be dead but must not
    // have been released yet.
    if (obj) obj->scene().Destroy(obj);
}

void Destroy(GameObject* obj, double delaySeconds) {
    if (obj) obj->scene().Destroy(obj, delaySeconds);
}

}  // namespace engine

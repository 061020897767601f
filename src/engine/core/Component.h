#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

// A behaviour attached to a game object. The scene calls the hooks:
//   Awake            once, when the object is created (after its template is fully built) and
//                    active in the hierarchy, or later when it first becomes active;
//   OnEnable/OnDisable when the component starts or stops taking part in the frame;
//   Start            once, at the beginning of the first frame in which it is active;
//   Update           every frame while active in the hierarchy and enabled;
//   OnDestroy        when it is destroyed (after Awake only);
//   OnApplicationPause(bool) when the application is paused or resumed.
// Components created during a frame get their Start and first Update on the next frame.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;  // creation order across the scene
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;    // between OnEnable and OnDisable
    bool queued_ = false;  // waiting for the end of a build to awake
};

}  // namespace engine

// Component::GetComponent is defined in GameObject.h, which every user of it includes.

/*
 * Reaches a component's surroundings through its owner and turns changes of the enabled flag into
 * paired OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || !IsAlive()) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored; Scene::ActivateComponent reads it later, once the
    // component has awoken.
    if (enabled && awoken_ && !live_ && owner_->activeInHierarchy()) {
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

}  // namespace engine

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/loop/Timers.h"

namespace game {

// Where the local services keep their pending work: every delayed answer of theirs is a timed
// wait owned by this component, so it arrives on a later frame of the main loop and is dropped
// with the host. Its object also anchors the services' screens in the scene.
class LocalServiceHost : public engine::Component {
public:
    // Runs `fn` on a later frame, `seconds` from now at the earliest.
    engine::TimerHandle After(double seconds, std::function<void()> fn);
};

}  // namespace game

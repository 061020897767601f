/*
 * Turns a delayed call into an engine timer owned by the host component.
 */
#include "game/services/local/LocalServiceHost.h"

#include <utility>

namespace game {

engine::TimerHandle LocalServiceHost::After(double seconds, std::function<void()> fn) {
    return engine::Delay(this, seconds, std::move(fn));
}

}  // namespace game

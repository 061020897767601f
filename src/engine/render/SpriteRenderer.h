#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A picture in world space, centred on its object: the front end draws `sprite` (an id in the
// sprite catalogue) at `size` world units, tinted by `color`, lower sorting orders first.
class SpriteRenderer final : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{1, 1};
    bool flipX = false;
};

}  // namespace engine

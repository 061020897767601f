#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Orthographic 2D camera centred on its object's position, looking along +z. The view spans
// 2 * orthographicSize world units vertically and the screen's aspect horizontally.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();

    // Screen pixels (origin top left, y down) to world (y up), and back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float WorldUnitsPerPixel() const;
};

}  // namespace engine

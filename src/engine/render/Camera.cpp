/*
 * Maps between pixels and world units with one scale for both axes, taken from the screen height,
 * and flips the sign of y. With size 5, a 1080 x 1920 screen and the camera at the origin, pixel
 * (0, 0) maps to about (-2.81, 5).
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

namespace engine {

float Camera::WorldUnitsPerPixel() const {
    const Vec2 screen = const_cast<Camera*>(this)->engine().screenSize();
    return screen.y > 0 ? 2.0f * orthographicSize / screen.y : 0.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    const Vec2 screen = const_cast<Camera*>(this)->engine().screenSize();
    const Vec3 c = gameObject()->transform().position();
    const float k = WorldUnitsPerPixel();
    return {c.x + (s.x - screen.x * 0.5f) * k, c.y - (s.y - screen.y * 0.5f) * k, 0.0f};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec2 screen = const_cast<Camera*>(this)->engine().screenSize();
    const Vec3 c = gameObject()->transform().position();
    const float k = WorldUnitsPerPixel();
    // A zero scale, as from a screen without height, cannot be divided by.
    if (k == 0.0f) return {0, 0};
    return {screen.x * 0.5f + (w.x - c.x) / k, screen.y * 0.5f - (w.y - c.y) / k};
}

}  // namespace engine

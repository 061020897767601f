#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in canvas units: (x, y) is the bottom-left corner, y grows upward.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    // The rectangle spanned by two corners, in any order.
    static constexpr Rect FromCorners(Vec2 a, Vec2 b) {
        const float x0 = std::min(a.x, b.x);
        const float y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool empty() const { return !(width > 0.0f && height > 0.0f); }

    // Half-open the way screen pixels are: the left and top edges are inside, the right and
    // bottom ones outside. So a point on the edge shared by two neighbours belongs to one of
    // them only, the screen's top-left pixel is on a full-canvas widget, and an empty rectangle
    // contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y > y && p.y <= y + height;
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

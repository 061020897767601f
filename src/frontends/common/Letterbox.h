#pragma once

#include "engine/core/Math.h"

namespace frontend {

// Where the game's portrait picture sits in a window: the largest rectangle of the game's
// aspect (9:16) that fits the drawable area, centred, with bars on the sides that do not fit.
// A window taller than 9:16 (a tall phone) is used whole, up to 9:22; the game's canvas grows
// taller to match and the board zone takes the extra height.
// The drawable area is in pixels, which on a high-DPI screen are more than the window's points.
class Letterbox {
public:
    struct Viewport {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Viewport&) const = default;
    };

    static constexpr float kAspect = 9.0f / 16.0f;         // width / height
    static constexpr float kTallestAspect = 9.0f / 22.0f;  // the narrowest screen used whole

    // `windowPoints` is the window's size in points, `drawablePixels` in pixels.
    Letterbox(engine::Vec2 windowPoints, engine::Vec2 drawablePixels);

    const Viewport& viewport() const { return viewport_; }
    engine::Vec2 viewportSize() const;
    // Pixels per window point (1 on an ordinary screen, 2 on most high-DPI ones).
    engine::Vec2 pixelRatio() const { return ratio_; }

    // A pointer position in window points to viewport pixels (origin at the viewport's top left,
    // y down). Points in the bars map outside 0..size, where nothing is hit.
    engine::Vec2 WindowToViewport(engine::Vec2 windowPoint) const;
    // A touch position normalised to the window (0..1 on each axis) to viewport pixels.
    engine::Vec2 NormalizedToViewport(engine::Vec2 normalized) const;

    // The viewport for a drawable area on its own.
    static Viewport Fit(int drawableWidth, int drawableHeight);

private:
    engine::Vec2 drawable_;
    engine::Vec2 ratio_;
    Viewport viewport_;
};

}  // namespace frontend

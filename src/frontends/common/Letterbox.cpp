/*
 * Fits the picture into the drawable area once, at construction, then maps input into it by
 * scaling to drawable pixels and subtracting the viewport's corner.
 */
#include "frontends/common/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Letterbox::Viewport Letterbox::Fit(int drawableWidth, int drawableHeight) {
    // An empty area gives an all-zero viewport and keeps a zero height out of the division below.
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    Viewport v;
    // Whole pixels, never larger than the drawable area on either axis.
    if (static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight) > kAspect) {
        v.height = drawableHeight;
        // At 1920x1080, 607.5 rounds to 608, which puts x at 656.
        v.width =
            std::min(drawableWidth,
                     static_cast<int>(std::lround(static_cast<float>(drawableHeight) * kAspect)));
    } else {
        v.width = drawableWidth;
        // Between 9:16 and 9:22 the minimum picks the full drawable height; 1080x3000 is cut to
        // 2640, with y at 180.
        v.height = std::min(
            drawableHeight,
            static_cast<int>(std::lround(static_cast<float>(drawableWidth) / kTallestAspect)));
    }
    v.x = (drawableWidth - v.width) / 2;
    v.y = (drawableHeight - v.height) / 2;
    return v;
}

// A window side of zero takes a ratio of 1 rather than dividing by zero.
Letterbox::Letterbox(engine::Vec2 windowPoints, engine::Vec2 drawablePixels)
    : drawable_(drawablePixels),
      ratio_(windowPoints.x > 0 ? drawablePixels.x / windowPoints.x : 1.0f,
             windowPoints.y > 0 ? drawablePixels.y / windowPoints.y : 1.0f),
      viewport_(Fit(static_cast<int>(drawablePixels.x), static_cast<int>(drawablePixels.y))) {}

engine::Vec2 Letterbox::viewportSize() const {
    return {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
}

engine::Vec2 Letterbox::WindowToViewport(engine::Vec2 p) const {
    return {p.x * ratio_.x - static_cast<float>(viewport_.x),
            p.y * ratio_.y - static_cast<float>(viewport_.y)};
}

// The input is already a share of the drawable area, so `ratio_` plays no part.
engine::Vec2 Letterbox::NormalizedToViewport(engine::Vec2 n) const {
    return {n.x * drawable_.x - static_cast<float>(viewport_.x),
            n.y * drawable_.y - static_cast<float>(viewport_.y)};
}

}  // namespace frontend

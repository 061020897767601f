/*
 * Maps between screen pixels, with y down from the top left, and canvas units, with y up from the
 * bottom left. Each conversion derives the canvas size, the uniform scale and the centring offset
 * anew from the screen size, so nothing is cached when the screen changes. The overloads without a
 * screen size pass in the engine's.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "engine/loop/Engine.h"

namespace engine {

Vec2 Canvas::size() const {
    return size(const_cast<Canvas*>(this)->engine().screenSize());
}

Vec2 Canvas::size(Vec2 screenSize) const {
    const Vec2 ref = referenceResolution;
    // Written as a negated test so that NaN sizes also fall back to the plain reference.
    if (!growTall || !(ref.x > 0.0f && ref.y > 0.0f && screenSize.x > 0.0f)) return ref;
    return {ref.x, std::max(ref.y, ref.x * screenSize.y / screenSize.x)};
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(engine().screenSize());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixels) const {
    return ScreenToCanvas(screenPixels, engine().screenSize());
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return CanvasToScreen(canvasPoint, engine().screenSize());
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
    const Vec2 ref = size(screenSize);
    if (!(ref.x > 0.0f && ref.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return 0.0f;
    }
    return std::min(screenSize.x / ref.x, screenSize.y / ref.y);
}

Vec2 Canvas::ScreenOffset(float scale, Vec2 screenSize) const {
    const Vec2 ref = size(screenSize);
    return {(screenSize.x - ref.x * scale) * 0.5f, (screenSize.y - ref.y * scale) * 0.5f};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPixels, Vec2 screenSize) const {
    const float s = ScaleFactor(screenSize);
    if (s <= 0.0f) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    const Vec2 offset = ScreenOffset(s, screenSize);
    // For a 1080x1920 canvas on a 1080x2400 screen without growTall, s is 1 and offset.y 240, so
    // pixel y 240 gives canvas y 1920.
    return {(screenPixels.x - offset.x) / s, size(screenSize).y - (screenPixels.y - offset.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
    const float s = ScaleFactor(screenSize);
    const Vec2 offset = ScreenOffset(s, screenSize);
    return {offset.x + canvasPoint.x * s, offset.y + (size(screenSize).y - canvasPoint.y) * s};
}

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The root of a screen-space widget tree. The canvas is `referenceResolution` units in size with
// its origin at the bottom left and y up, and is scaled uniformly to fit the screen, centred, with
// bars on the sides that do not fit (scale = min(screenW / refW, screenH / refH)). Screen points
// are pixels with the origin at the top left and y down, as Input reports them.
//
// With `growTall` a screen taller than the reference's aspect makes the canvas taller to match
// (the width stays the reference's), so nothing is letterboxed above or below; widgets anchored
// to the top or the bottom keep their distance from that edge.
//
// The canvas object's own transform is ignored: the canvas always covers rect(). Canvases with a
// higher `sortingOrder` are drawn on top and hit first; equal orders go by creation, newest on
// top. A canvas inside another canvas's tree owns its subtree and is drawn as a canvas of its own.
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    bool growTall = false;

    // The canvas's size in units: the reference, grown taller for a tall screen with `growTall`.
    Vec2 size() const;
    Vec2 size(Vec2 screenSize) const;
    Rect rect() const {
        const Vec2 s = size();
        return {0.0f, 0.0f, s.x, s.y};
    }

    // Screen pixels per canvas unit, for the engine's screenSize().
    float ScaleFactor() const;
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // The same for a given screen size. With an empty screen (or reference) the scale is 0 and
    // every screen point maps to NaN, which lies inside no rectangle.
    float ScaleFactor(Vec2 screenSize) const;
    Vec2 ScreenToCanvas(Vec2 screenPixels, Vec2 screenSize) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;

private:
    // Top-left corner of the canvas on the screen, in pixels.
    Vec2 ScreenOffset(float scale, Vec2 screenSize) const;
};

}  // namespace engine

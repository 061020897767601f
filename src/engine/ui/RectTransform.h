#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;

// Places a widget inside its parent's rectangle. The anchors pick a part of the parent rect
// (0..1 on each axis); the widget's size is the span of the anchors plus `sizeDelta`, and its
// `pivot` point (0..1 of its own rect) sits at the anchor reference point (the anchors' span
// interpolated by the pivot) plus the anchored position. The anchored position is the object's
// transform().localPosition() x and y, so tweens of the local position move widgets.
//
// The local scale scales the widget (and everything below it) about its pivot. Rotation is not
// part of the rectangle: hit tests ignore it, and the draw list hands it to the front end.
//
// A rectangle exists only through an unbroken chain: this object and every ancestor up to the
// object holding a Canvas must have a RectTransform. Without one GetCanvas() is null and
// GetCanvasRect() is an empty Rect at the origin; such widgets are neither drawn nor hit. An
// object holding a Canvas always covers the whole canvas, whatever its RectTransform says.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The object's RectTransform, added if it has none.
    static RectTransform* Add(GameObject* obj);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);  // keeps the local z
    void SetAnchors(Vec2 min, Vec2 max);

    // Anchored at one point of the parent with a fixed size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent, less the given margins.
    void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
    // A rectangle written as the art guide writes zones: x from the left, y from the top, size,
    // relative to the parent's top-left corner (the whole canvas for a full-canvas parent). The
    // pivot is the centre, so scale effects grow and shrink the widget in place.
    void SetTopLeft(float x, float yFromTop, float width, float height);
    // The same rectangle, written for a parent `designHeight` units high, held at the given edge
    // of the parent (or its middle) when the parent is taller: the rectangle keeps its distance
    // from that edge. At the design height it is where SetTopLeft puts it.
    enum class Edge { Top, Middle, Bottom };
    void SetTopLeft(float x, float yFromTop, float width, float height, float designHeight,
                    Edge edge);

    // The canvas at the top of the chain, or null when the chain is broken.
    Canvas* GetCanvas() const;
    // The rectangle in canvas units, after the scales of the chain.
    Rect GetCanvasRect() const;

    // A rectangle worked out through the chain: `rect` is in the object's own unscaled frame and
    // canvas = rect point * scale + offset, per axis.
    struct Layout {
        Rect rect;
        Vec2 scale{1.0f, 1.0f};
        Vec2 offset{0.0f, 0.0f};
        Vec2 pivotPoint;        // the pivot, in canvas units
        float rotation = 0.0f;  // degrees about z, summed below the canvas

        static Layout Root(const Rect& canvasRect);
        Vec2 ToCanvas(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
        Rect CanvasRect() const {
            return Rect::FromCorners(ToCanvas(rect.min()), ToCanvas(rect.max()));
        }
    };
    // This widget's layout inside its parent's.
    Layout ChildLayout(const Layout& parent) const;
    // The layout of any object through its chain; false when the chain is broken.
    static bool ComputeLayout(const GameObject* obj, Layout& out);
};

}  // namespace engine

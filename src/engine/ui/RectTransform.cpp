/*
 * Turns anchors, pivot, size and local position into rectangles in canvas units. The placing
 * methods only store fields and the local position; a layout query climbs the parents to the
 * canvas, then composes one layout per object on the way back down. No result is cached, so a
 * moved or rescaled ancestor shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Add(GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
    return obj->AddComponent<RectTransform>();
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    SetAnchors(anchor, anchor);
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

// Reads the current pivot, so set the pivot first: changing it later can move the edges off the
// margins. With left 30, right 10 and pivot 0.5 in a parent 200 wide, the size is 160 and the
// pivot lands at 100 + 10 = 110, so the edges are at 30 and 190.
void RectTransform::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sizeDelta = {-(left + right), -(top + bottom)};
    // The pivot sits at the anchor reference point plus the position; shift it by the margins'
    // imbalance, weighted by the pivot, so the edges land on the margins.
    SetAnchoredPosition(
        {left * (1.0f - pivot.x) - right * pivot.x, bottom * (1.0f - pivot.y) - top * pivot.y});
}

void RectTransform::SetTopLeft(float x, float yFromTop, float width, float height) {
    Place({0.0f, 1.0f}, {x + width * 0.5f, -(yFromTop + height * 0.5f)}, {width, height});
}

void RectTransform::SetTopLeft(float x, float yFromTop, float width, float height,
                               float designHeight, Edge edge) {
    const float fromTop = yFromTop + height * 0.5f;  // the centre, down from the top
    // Each case measures the same centre from another origin: at design height 1000, a centre 925
    // down is 425 below the middle or 75 above the bottom, and that distance holds in a taller
    // parent.
    switch (edge) {
        case Edge::Top:
            SetTopLeft(x, yFromTop, width, height);
            break;
        case Edge::Middle:
            Place({0.0f, 0.5f}, {x + width * 0.5f, designHeight * 0.5f - fromTop}, {width, height});
            break;
        case Edge::Bottom:
            Place({0.0f, 0.0f}, {x + width * 0.5f, designHeight - fromTop}, {width, height});
            break;
    }
}

// The Canvas test comes first, so the object holding the canvas needs no RectTransform for the
// chain to hold.
Canvas* RectTransform::GetCanvas() const {
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
        if (!o->GetComponent<RectTransform>()) return nullptr;
    }
    return nullptr;
}

Rect RectTransform::GetCanvasRect() const {
    Layout layout;
    return ComputeLayout(gameObject(), layout) ? layout.CanvasRect() : Rect{};
}

RectTransform::Layout RectTransform::Layout::Root(const Rect& canvasRect) {
    Layout root;
    root.rect = canvasRect;
    root.pivotPoint = canvasRect.center();
    return root;
}

RectTransform::Layout RectTransform::ChildLayout(const Layout& parent) const {
    const Rect& pr = parent.rect;
    // With a parent from 0 to 200, anchors 0.25 and 0.75 span 50 to 150. A delta of -20 makes the
    // size 80; pivot 0.5 and position 10 put the pivot at 110 and the lower edge at 70.
    auto axis = [](float parentMin, float parentSize, float aMin, float aMax, float pv, float delta,
                   float position, float& outMin, float& outSize, float& outPivot) {
        const float lo = parentMin + parentSize * aMin;
        const float hi = parentMin + parentSize * aMax;
        outSize = std::max(0.0f, hi - lo + delta);
        outPivot = lo + (hi - lo) * pv + position;
        outMin = outPivot - outSize * pv;
    };
    const Vec2 pos = anchoredPosition();
    float x, w, px, y, h, py;
    axis(pr.x, pr.width, anchorMin.x, anchorMax.x, pivot.x, sizeDelta.x, pos.x, x, w, px);
    axis(pr.y, pr.height, anchorMin.y, anchorMax.y, pivot.y, sizeDelta.y, pos.y, y, h, py);

    // Scaling about the pivot: p -> pivot + (p - pivot) * s inside the parent's frame.
    const Vec3 s = transform().localScale();
    Layout out;
    out.rect = {x, y, w, h};
    out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // The offset keeps the pivot still under its own scale: with px 100 and s.x 0.5 below an
    // unscaled parent it is 50, so 100 maps to 100 and 140 to 120.
    out.offset = {parent.offset.x + parent.scale.x * px * (1.0f - s.x),
                  parent.offset.y + parent.scale.y * py * (1.0f - s.y)};
    out.pivotPoint = parent.ToCanvas({px, py});
    out.rotation = parent.rotation + transform().localRotation();
    return out;
}

// On failure `out` is left as it was, so callers must check the result before reading it.
bool RectTransform::ComputeLayout(const GameObject* obj, Layout& out) {
    if (!obj) return false;
    if (auto* canvas = obj->GetComponent<Canvas>()) {
        out = Layout::Root(canvas->rect());
        return true;
    }
    auto* rt = obj->GetComponent<RectTransform>();
    Layout parent;
    if (!rt || !ComputeLayout(obj->parent(), parent)) return false;
    out = rt->ChildLayout(parent);
    return true;
}

}  // namespace engine

/*
 * Finds a target rectangle each frame, the focused button or else the cursor's square, and places
 * the ring over it. The target passes through screen pixels because its canvas and the ring's can
 * differ. Without a target the ring is hidden and not laid out.
 */
#include "game/ui/FocusRing.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/managers/BoardCursor.h"

namespace game {

void FocusRing::Update() {
    engine::GameObject* obj = ring;
    engine::Canvas* on = canvas;
    if (!obj || !on) return;
    // The target in screen pixels, then on the ring's canvas.
    engine::Vec2 a, b;
    float margin = 0.0f;
    bool found = false;
    if (engine::Button* button = engine().ui().focus().focused()) {
        engine::Rect rect;
        // A focused button without a canvas hides the ring; the cursor is not tried then.
        if (engine::Canvas* from = engine::KeyboardFocus::CanvasOf(button, &rect)) {
            a = from->CanvasToScreen(rect.min());
            b = from->CanvasToScreen(rect.max());
            margin = buttonMargin;
            found = true;
        }
    } else if (const BoardCursor* c = cursor) {
        found = c->ScreenSquare(&a, &b);
    }
    obj->SetActive(found);
    if (!found) return;
    const engine::Rect rect =
        engine::Rect::FromCorners(on->ScreenToCanvas(a), on->ScreenToCanvas(b));
    auto* rt = engine::RectTransform::Add(obj);
    // With a margin of 10, a 100 x 40 target gets a 120 x 60 ring whose origin is shifted by -10
    // on both axes.
    rt->Place({0.0f, 0.0f}, {rect.x - margin, rect.y - margin},
              {rect.width + 2.0f * margin, rect.height + 2.0f * margin}, {0.0f, 0.0f});
}

}  // namespace game

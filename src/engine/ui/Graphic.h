#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// Something a canvas draws: an Image or a Text. It covers its object's RectTransform rectangle.
// With `raycastTarget` on it catches the pointer there (even when fully transparent: turn the
// switch off, or use a CanvasGroup that does not block, to let the pointer through).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget;

    RectTransform* rectTransform() const;
    // The rectangle in canvas units; empty when the object is not laid out under a canvas.
    Rect GetCanvasRect() const;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}
};

}  // namespace engine

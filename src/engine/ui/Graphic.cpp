/*
 * Finds the widget's rectangle through the RectTransform on the same object, looked up anew on
 * each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Rect Graphic::GetCanvasRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->GetCanvasRect() : Rect{};
}

}  // namespace engine

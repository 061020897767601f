/*
 * Works out which part of a widget's rectangle a picture covers, for partial fills and fixed
 * aspects.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and so takes the 0 branch.
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

Rect Image::FilledRect(const Rect& rect) const {
    Rect out = rect;
    if (fillMethod == FillMethod::Horizontal) {
        out.width = rect.width * fillAmount_;
        if (fillOrigin == 1) out.x = rect.xMax() - out.width;
    } else if (fillMethod == FillMethod::Vertical) {
        out.height = rect.height * fillAmount_;
        if (fillOrigin == 1) out.y = rect.yMax() - out.height;
    }
    return out;
}

Rect Image::FitAspect(const Rect& rect, float aspect) {
    if (!(aspect > 0.0f) || rect.empty()) return rect;
    float w = rect.width;
    float h = w / aspect;
    // Full width is tried first: aspect 2 in 100x40 gives h = 50, too tall, so h becomes 40 and w
    // 80.
    if (h > rect.height) {
        h = rect.height;
        w = h * aspect;
    }
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite stretched over the widget's rectangle, tinted by `color`; with no sprite the front end
// fills the rectangle with the colour. A fill shows only part of it, for progress bars and
// cool-down rings.
class Image final : public Graphic {
public:
    Image() : Graphic(true) {}

    std::string sprite;  // id in the sprite catalogue
    FillMethod fillMethod = FillMethod::None;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    // Draw the sprite at its own aspect, centred in the rectangle, rather than stretched.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);

    // The part of `rect` a Horizontal or Vertical fill shows; the whole of it for None and
    // Radial360 (the front end cuts the radial sector itself).
    Rect FilledRect(const Rect& rect) const;
    // The largest rectangle of the given aspect (width / height) centred in `rect`, as
    // preserveAspect draws a sprite; `rect` itself for a non-positive aspect.
    static Rect FitAspect(const Rect& rect, float aspect);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// A label laid out by the front end inside the widget's rectangle. Labels do not catch the
// pointer unless asked to, so a caption on a button lets the press reach the button.
class Text final : public Graphic {
public:
    Text() : Graphic(false) {}

    std::string text;
    float fontSize = 44.0f;  // canvas units
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // Where the text block sits across the rectangle: 0 left / bottom, 0.5 centre, 1 right / top.
    static float AlignX(TextAlignment a) {
        return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
    }
    static float AlignY(TextAlignment a) {
        return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
    }
};

}  // namespace engine

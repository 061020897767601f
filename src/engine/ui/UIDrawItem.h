#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

// One graphic to draw, as UISystem::CollectDrawList hands it out. The pointers are for use now,
// within the frame; never keep them.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    Image* image = nullptr;  // set when the graphic is an Image
    Text* text = nullptr;    // set when the graphic is a Text
    Canvas* canvas = nullptr;
    Rect rect;              // canvas units: the laid-out rectangle, which is also the hit area
    Rect drawRect;          // rect shrunk about a held button's pivot by its pressedScale
    Vec2 pivot;             // canvas point to rotate about (already moved with a held button)
    float rotation = 0.0f;  // degrees, counter-clockwise, summed through the chain
    float alpha = 1.0f;     // product of the canvas-group alphas; multiply into the colour's
};

}  // namespace engine

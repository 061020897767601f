#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace frontend {

// What the front end reads from a sprite's SVG root element: the view box, and the optional
// nine-slice borders `data-slice="left top right bottom"` (view-box units). A sliced sprite keeps
// its borders at their own size and stretches only its middle, so a pill button or a panel
// stays crisp and round at any width.
class SvgHeader {
public:
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    // Nothing when the text has no <svg> element with a usable view box (or width and height).
    static std::optional<SvgHeader> Parse(std::string_view svgText);

    bool sliced() const { return left + right > 0.0f || top + bottom > 0.0f; }
    float aspect() const { return viewHeight > 0 ? viewWidth / viewHeight : 1.0f; }

    // How to draw the sprite into a target of `width` x `height` pixels: rasterise at
    // rasterWidth x rasterHeight, then copy each patch. Pixel rectangles have their origin at
    // the top left. `unitPixels` is the size of one view-box unit for sprites sliced on both
    // axes (borders then keep that size); a sprite sliced on one axis fits the other exactly.
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    struct Patch {
        Rect source;  // in the raster
        Rect target;  // in the target
    };
    struct Layout {
        int rasterWidth = 0;
        int rasterHeight = 0;
        std::vector<Patch> patches;
    };
    Layout LayoutFor(float width, float height, float unitPixels) const;
};

}  // namespace frontend

/*
 * Turns canvas items and world quads into frames, sizes, colours and clips measured in local
 * pixels. A canvas item is placed by PlaceUiItem; for an image, PlaceImage then adds the button
 * tint, may shrink the frame to the sprite's aspect, and chooses between a radial fan and a clip
 * rectangle. SpriteLayout describes the raster and its patches, and ClipToPatch cuts a patch to an
 * area. The functions keep no state. Canvas space is y up while local and screen pixels are y
 * down, so CanvasFrame and FillClip flip the axis.
 */
#include "frontends/common/DrawGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawItem.h"

namespace frontend {

using engine::Color;
using engine::Vec2;

Color PlaceholderColor(Color tint) {
    Color grey = kPlaceholderGrey;
    // Only the tint's alpha is used: a tint at 0.5 gives a block at 0.425, still grey.
    grey.a = 0.85f * tint.a;
    return grey;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color ButtonTint(const engine::Image* image) {
    auto* button = image->gameObject()->GetComponent<engine::Button>();
    if (!button || button->targetGraphic.get() != image) return Color::White();
    // Tested before pressed(), so a button that is disabled while held shows the faded look.
    if (!button->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (button->pressed()) return {0.78f, 0.78f, 0.78f, 1.0f};
    return Color::White();
}

int QuantizeSize(float pixels) {
    if (!(pixels > 0)) return 1;
    // The small allowance keeps rounding noise from adding a pixel: 64.005 stays 64. It can bring
    // a tiny size down to 0, which the next line raises to 1.
    const int n = static_cast<int>(std::ceil(pixels - 0.01f));
    if (n <= 16) return std::max(1, n);
    // The step doubles until n is less than 32 steps. For 101 the step is 4 and the result 104;
    // sizes from 17 to 31 keep a step of 1.
    int step = 1;
    while ((step * 32) <= n) step *= 2;  // 16 steps per octave
    return std::min(kMaxRaster, (n + step - 1) / step * step);
}

Frame CanvasFrame(const engine::Canvas& canvas, const engine::Rect& rect, Vec2 pivot,
                  float rotation) {
    const float r = rotation * engine::kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    // The top-left corner turned about the pivot (canvas is y up, rotation counter-clockwise).
    const Vec2 d = Vec2{rect.x, rect.yMax()} - pivot;
    const Vec2 topLeft = pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    Frame f;
    f.origin = canvas.CanvasToScreen(topLeft);
    // These are the turned right and down directions with y negated for the screen. At 90 degrees
    // ux is (0, -1), so local right points up the screen. Both have unit length, so one local
    // pixel is one screen pixel.
    f.ux = {c, -s};
    f.uy = {s, c};
    return f;
}

bool QuadFrame(const WorldDrawList::Quad& quad, Frame& frame) {
    const float w = quad.pixelSize.x, h = quad.pixelSize.y;
    // Rejecting tiny sides also keeps the divisions below away from zero. The frame is left
    // untouched on false.
    if (w < 0.25f || h < 0.25f) return false;
    frame.origin = quad.corners[0];
    frame.ux = (quad.corners[1] - quad.corners[0]) * (1.0f / w);
    frame.uy = (quad.corners[3] - quad.corners[0]) * (1.0f / h);
    return true;
}

Frame SnapUpright(Frame frame) {
    // A rotation of 0 gives exact zeros here, and a negative zero compares equal too.
    if (frame.ux.y == 0.0f && frame.uy.x == 0.0f) {
        frame.origin = {std::round(frame.origin.x), std::round(frame.origin.y)};
    }
    return frame;
}

// Without overlap the width or height comes out negative: a clip from x 120 on a 100 wide target
// gives -20. Treat anything not above zero as empty, as ClipToPatch does.
LocalRect ClipArea(Vec2 size, const LocalRect& clip) {
    return {std::max(0.0f, clip.x), std::max(0.0f, clip.y),
            std::min(size.x, clip.x + clip.w) - std::max(0.0f, clip.x),
            std::min(size.y, clip.y + clip.h) - std::max(0.0f, clip.y)};
}

bool ClipToPatch(const SvgHeader::Patch& patch, const LocalRect& area, PatchPart& part) {
    const SvgHeader::Rect& t = patch.target;
    if (t.w <= 0 || t.h <= 0) return false;
    const float x0 = std::max(t.x, area.x), x1 = std::min(t.x + t.w, area.x + area.w);
    const float y0 = std::max(t.y, area.y), y1 = std::min(t.y + t.h, area.y + area.h);
    // Areas that merely share an edge do not overlap, and part keeps its old value on false.
    if (x1 <= x0 || y1 <= y0) return false;
    part = {x0, y0, x1, y1};
    return true;
}

SvgHeader::Layout SpriteLayout(const SvgHeader& header, Vec2 size, float unitPixels) {
    if (header.sliced()) return header.LayoutFor(size.x, size.y, unitPixels);
    SvgHeader::Layout layout;
    layout.rasterWidth = QuantizeSize(size.x);
    layout.rasterHeight = QuantizeSize(size.y);
    // The whole raster is stretched over the exact size, so a 101 pixel target is filled from a
    // 104 pixel raster.
    layout.patches.push_back(
        {{0, 0, static_cast<float>(layout.rasterWidth), static_cast<float>(layout.rasterHeight)},
         {0, 0, size.x, size.y}});
    return layout;
}

void FitAspect(float aspect, Frame& frame, Vec2& size) {
    // With aspect 1.5, a 200 by 100 area gives 150 by 100 and the origin moves 25 pixels along ux.
    // The aspect must be positive, as it is divided by.
    const float fitW = std::min(size.x, size.y * aspect);
    const float fitH = fitW / aspect;
    frame.origin = frame.At((size.x - fitW) * 0.5f, (size.y - fitH) * 0.5f);
    size = {fitW, fitH};
}

LocalRect FillClip(const engine::Image& image, Vec2 size) {
    // The engine decides which part a fill shows (canvas rectangles are y up); here it becomes a
    // clip in local pixels.
    const engine::Rect shown = image.FilledRect(engine::Rect(0, 0, size.x, size.y));
    // Flips y: if the bottom 30 of 100 pixels are shown, the clip starts at y 70 and is 30 high.
    return {shown.x, size.y - shown.yMax(), shown.width, shown.height};
}

bool PlaceUiItem(const engine::UIDrawItem& item, ItemPlacement& out) {
    if (!item.canvas || !item.graphic) return false;
    const float scale = item.canvas->ScaleFactor();
    if (scale <= 0) return false;
    Color color = item.graphic->color;
    color.a *= item.alpha;
    if (color.a <= 0.0f) return false;
    // Uses drawRect and the moved pivot, so a held button's shrink reaches the screen.
    out.frame = CanvasFrame(*item.canvas, item.drawRect, item.pivot, item.rotation);
    out.size = {item.drawRect.width * scale, item.drawRect.height * scale};
    out.color = color;
    out.scale = scale;
    return true;
}

bool KeepsAspect(const engine::Image& image) {
    return image.preserveAspect && !image.sprite.empty();
}

ImagePlacement PlaceImage(const engine::Image& image, const Frame& frame, Vec2 size, Color color,
                          const SvgHeader* header) {
    ImagePlacement out;
    out.frame = frame;
    out.size = size;
    out.color = Multiply(color, ButtonTint(&image));
    // This must precede the fill switch, because the clip is cut from the fitted size.
    if (header && KeepsAspect(image)) FitAspect(header->aspect(), out.frame, out.size);
    switch (image.fillMethod) {
        case engine::FillMethod::Radial360:
            out.radial = true;
            break;
        case engine::FillMethod::Horizontal:
        case engine::FillMethod::Vertical:
            out.clip = FillClip(image, out.size);
            break;
        case engine::FillMethod::None:
            out.clip = {0, 0, out.size.x, out.size.y};
            break;
    }
    return out;
}

std::vector<Vec2> RadialRim(Vec2 size, float amount, int origin, bool clockwise) {
    // Local y points down, so a positive angle turns clockwise on screen.
    const float start[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    // The double modulo wraps any origin into 0..3, negative ones included: -1 becomes 3.
    const float a0 = start[((origin % 4) + 4) % 4] * engine::kDegToRad;
    const float sweep = std::min(amount, 1.0f) * 2.0f * 3.14159265f * (clockwise ? 1.0f : -1.0f);
    // Steps are at most 0.1 radian, so a full turn takes 63 segments and 64 points. The minimum of
    // 2 gives three points even for an empty sweep.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 0.1f)));
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    std::vector<Vec2> rim;
    rim.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(segments);
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        rim.push_back({hw + dx * t, hh + dy * t});
    }
    return rim;
}

}  // namespace frontend

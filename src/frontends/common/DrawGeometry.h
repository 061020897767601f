#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "frontends/common/SvgHeader.h"
#include "frontends/common/WorldDrawList.h"

namespace engine {
class Canvas;
class Image;
struct UIDrawItem;
}  // namespace engine

// Where and how big things are drawn, shared by the desktop renderer and the browser's draw list
// so that both put the same pixels in the same places; only the rasterising differs.
namespace frontend {

// A parallelogram on screen: `origin` is the top-left corner, `ux` and `uy` the screen vectors of
// one local pixel to the right and one down. Local pixels are the target's own.
struct Frame {
    engine::Vec2 origin;
    engine::Vec2 ux{1, 0};
    engine::Vec2 uy{0, 1};
    engine::Vec2 At(float x, float y) const { return origin + ux * x + uy * y; }
};

// A rectangle in local pixels, y down.
struct LocalRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// The largest raster either front end makes, per side.
inline constexpr int kMaxRaster = 4096;

// A neutral grey drawn where a picture is missing, so the layout stays readable.
inline constexpr engine::Color kPlaceholderGrey = engine::Color::FromHex(0x8A8FA8);

// The placeholder block's colour under `tint`: the grey, a little see-through.
engine::Color PlaceholderColor(engine::Color tint);

engine::Color Multiply(engine::Color a, engine::Color b);

// How a button shows its state on its target graphic, as the usual colour-tint transition:
// slightly darker while held, greyed and half transparent when not interactable. White for any
// image that is not a button's target.
engine::Color ButtonTint(const engine::Image* image);

// Raster sizes are rounded up to a short ladder (16 steps per octave, about 6% apart), so a size
// that wobbles during an animation reuses one raster; the last few percent are scaled.
int QuantizeSize(float pixels);

// A canvas rectangle, turned by `rotation` degrees about `pivot`, as a frame of screen pixels.
Frame CanvasFrame(const engine::Canvas& canvas, const engine::Rect& rect, engine::Vec2 pivot,
                  float rotation);

// A world quad as a frame of its own pixels; false when it is too small to draw.
bool QuadFrame(const WorldDrawList::Quad& quad, Frame& frame);

// Upright text lands on whole pixels, so it stays sharp; turned text is left alone.
Frame SnapUpright(Frame frame);

// The part of `clip` inside a target of `size` local pixels (may come out empty).
LocalRect ClipArea(engine::Vec2 size, const LocalRect& clip);

// The part of a patch's target inside an area, by its edges in local pixels.
struct PatchPart {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    LocalRect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// The part of `patch`'s target inside `area`, or false when they do not overlap.
bool ClipToPatch(const SvgHeader::Patch& patch, const LocalRect& area, PatchPart& part);

// How to rasterise and copy `header`'s sprite into `size` local pixels: its own slicing when it
// is sliced, else one raster of the quantized size stretched over the whole target.
SvgHeader::Layout SpriteLayout(const SvgHeader& header, engine::Vec2 size, float unitPixels);

// The largest rectangle of `aspect` (width over height) centred in `size`: moves `frame`'s
// origin to its corner and sets `size` to it.
void FitAspect(float aspect, Frame& frame, engine::Vec2& size);

// The part of a filled image of `size` local pixels that its horizontal or vertical fill shows.
LocalRect FillClip(const engine::Image& image, engine::Vec2 size);

// A canvas item in screen pixels: its frame and size, its colour with the canvas-group alpha,
// and the canvas's screen pixels per unit.
struct ItemPlacement {
    Frame frame;
    engine::Vec2 size;
    engine::Color color;
    float scale = 0.0f;
};

// `item` placed on the screen, or false when nothing of it shows (no canvas or graphic, an empty
// screen, or fully transparent).
bool PlaceUiItem(const engine::UIDrawItem& item, ItemPlacement& out);

// How a canvas image is drawn: its frame and size once its sprite keeps its aspect, its colour
// with the button tint, and then either the radial fill's fan or the sprite inside `clip`.
struct ImagePlacement {
    Frame frame;
    engine::Vec2 size;
    engine::Color color;
    bool radial = false;
    LocalRect clip;
};

// Whether `image` wants its sprite's header to keep the sprite's aspect.
bool KeepsAspect(const engine::Image& image);

// `image` placed in `size` local pixels of `frame`, tinted `color`; `header` is its sprite's
// header when it keeps its aspect and the sprite is there (null otherwise: it is stretched).
ImagePlacement PlaceImage(const engine::Image& image, const Frame& frame, engine::Vec2 size,
                          engine::Color color, const SvgHeader* header);

// The rim of a radial fill over `size` local pixels: points on the rectangle's edge, from the
// start at `origin` (0 bottom, 1 right, 2 top, 3 left) through `amount` of a full turn. The fan
// is drawn from the centre through these points in order.
std::vector<engine::Vec2> RadialRim(engine::Vec2 size, float amount, int origin, bool clockwise);

}  // namespace frontend

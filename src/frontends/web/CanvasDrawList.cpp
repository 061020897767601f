/*
 * Flattens a frame of the scene into one float list plus a text buffer, and reads such lists back
 * to find what a partial redraw needs. Build drives the first half: WorldItem and UiItem work out
 * geometry and pass it to Sprite, Radial and Image, which append commands in painting order. The
 * static half walks a finished list by CommandLength: Items gives each command a key and a pixel
 * box, and Touched and HeadLength select commands from it. Both halves share the field offsets by
 * hand, so a change to a command's layout must be made in the writers, CommandLength, Items and
 * TextBox together.
 */
#include "frontends/web/CanvasDrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/FrontEndGame.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UISystem.h"

namespace frontend {

namespace {

using engine::Color;
using engine::Vec2;

// Pixels around a command's shape that it may still touch: antialiased edges, smoothed images.
constexpr int kEdgePixels = 2;
// The widest a glyph of the game's fonts may be, in font sizes per byte of UTF-8 (wide glyphs
// take more bytes than narrow ones), and how far glyphs reach beyond their line.
constexpr float kGlyphWidth = 1.2f;
constexpr float kGlyphReach = 0.5f;
constexpr float kLineHeight = 1.17f;  // as the page lays text out

// The box of the local rectangle x0..x1 by y0..y1 under transform t (a b c d e f), moved by
// (vx, vy).
PixelBox Transformed(const float* t, float x0, float y0, float x1, float y1, int vx, int vy) {
    // The limits start inside out so that the first corner replaces all four. Every corner is
    // tried because a rotation can make any of them the extreme: with transform 0 1 -1 0 10 20,
    // the rectangle 0..4 by 0..2 lands on x 8..10, y 20..24.
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
        const float px = t[0] * x + t[2] * y + t[4] + static_cast<float>(vx);
        const float py = t[1] * x + t[3] * y + t[5] + static_cast<float>(vy);
        lx = std::min(lx, px);
        ly = std::min(ly, py);
        hx = std::max(hx, px);
        hy = std::max(hy, py);
    }
    return PixelBox::Around(lx, ly, hx, hy, kEdgePixels);
}

// Where text may fall in its w x h box, without laying it out: lines wrap at spaces to w, so
// none is wider than w unless it is one word; there are at most as many lines as words.
PixelBox TextBox(const float* c, const std::string& s, int vx, int vy) {
    // Offsets into a kText command: pixel size at 3, alignment at 5 and 6, box size at 17 and 18;
    // its transform starts at 11.
    const float px = c[3], ax = c[5], ay = c[6], w = c[17], h = c[18];
    // Counts bytes, not characters, to match kGlyphWidth. "Level 12" gives a longest word of 5 and
    // 2 lines, so at 20 pixels it is taken as 120 wide and 46.8 high, whatever the real wrapping
    // is.
    size_t longest = 0, word = 0, lines = 1;
    for (char ch : s) {
        if (ch == ' ' || ch == '\n') {
            ++lines;
            word = 0;
        } else {
            longest = std::max(longest, ++word);
        }
    }
    const float widest = static_cast<float>(longest) * px * kGlyphWidth;
    // A word wider than the box sticks out on both sides according to the alignment: 120 in a box
    // of 100 with align x 0.5 spans -10 to 110.
    const float left = widest > w ? (w - widest) * ax : 0.0f;
    const float right = widest > w ? left + widest : w;
    const float height = static_cast<float>(lines) * px * kLineHeight;
    // Align y 1 puts the text at the box's top edge and 0 at its bottom; text taller than the box
    // gives a negative top unless align y is 1.
    const float top = (h - height) * (1.0f - ay);
    const float reach = px * kGlyphReach;
    return Transformed(c + 11, left - reach, top - reach, right + reach, top + height + reach, vx,
                       vy);
}

}  // namespace

size_t CanvasDrawList::CommandLength(const std::vector<float>& c, size_t at) {
    // `at` must lie inside the list, since the code there is read without a check.
    const size_t left = c.size() - at;
    auto fits = [left](size_t n) { return n <= left ? n : 0; };
    switch (static_cast<int>(c[at])) {
        case kBackground:
            return fits(7);
        case kImage:
            return fits(22);
        case kFan:
            // The count is tested before the cast to size_t; written as !(n >= 0) the test also
            // turns away NaN. A fan of 5 points is 17 + 10 = 27 floats, a strip of 4 vertices 2 +
            // 24 = 26.
            return left < 17 || !(c[at + 16] >= 0) ? 0
                                                   : fits(17 + 2 * static_cast<size_t>(c[at + 16]));
        case kStrip:
            return left < 2 || !(c[at + 1] >= 0) ? 0 : fits(2 + 6 * static_cast<size_t>(c[at + 1]));
        case kText:
            return fits(19);
        default:
            return 0;
    }
}

// The key comes from the command's own content and the box from its geometry. The viewport offset
// goes into the box only, so equal commands have equal keys wherever the viewport sits.
std::vector<DrawnItem> CanvasDrawList::Items(const std::vector<float>& c, const std::string& text,
                                             int vx, int vy, const PixelBox& canvas) {
    std::vector<DrawnItem> items;
    for (size_t i = 0; i < c.size();) {
        const size_t n = CommandLength(c, i);
        if (n == 0) break;
        const float* p = c.data() + i;
        DrawnItem item;
        KeyHash key;
        const int code = static_cast<int>(p[0]);
        if (code == kText) {
            // The text itself, not where it sits in this frame's buffer.
            const size_t offset = static_cast<size_t>(std::max(0.0f, p[1]));
            const size_t length = static_cast<size_t>(std::max(0.0f, p[2]));
            // substr throws for an offset past the end, hence the test; a length that runs past
            // the end is merely cut.
            const std::string s = offset <= text.size() ? text.substr(offset, length) : "";
            key.Add(p[0]);
            key.Add(p + 2, (n - 2) * sizeof(float));
            key.Add(s.data(), s.size());
            item.box = TextBox(p, s, vx, vy);
        } else {
            key.Add(p, n * sizeof(float));
            if (code == kBackground) {
                item.box = canvas;
            } else if (code == kImage) {
                // Only the target rectangle, fields 18 to 21, decides the box; the source
                // rectangle affects the key alone.
                item.box = Transformed(p + 8, p[18], p[19], p[18] + p[20], p[19] + p[21], vx, vy);
            } else if (code == kFan) {
                PixelBox box;
                // The points are local, so each goes through the transform as a rectangle of no
                // size; the polygon lies within the union of their boxes.
                for (size_t k = 0; k < static_cast<size_t>(p[16]); ++k) {
                    const float x = p[17 + 2 * k], y = p[18 + 2 * k];
                    box = box.Union(Transformed(p + 8, x, y, x, y, vx, vy));
                }
                item.box = box;
            } else {  // strip
                PixelBox box;
                for (size_t k = 0; k < static_cast<size_t>(p[1]); ++k) {
                    // Strip vertices are already in viewport pixels, so only the offset is added.
                    const float x = p[2 + 6 * k] + static_cast<float>(vx);
                    const float y = p[3 + 6 * k] + static_cast<float>(vy);
                    box = box.Union(PixelBox::Around(x, y, x, y, kEdgePixels));
                }
                item.box = box;
            }
        }
        item.key = key.value();
        items.push_back(item);
        i += n;
    }
    return items;
}

// `items` must come from Items on this same list, as the two are walked in step. Copied text
// commands keep their offsets, so the result has to be replayed with the original text buffer.
std::vector<float> CanvasDrawList::Touched(const std::vector<float>& c,
                                           const std::vector<DrawnItem>& items,
                                           const DirtyRegion& region, size_t first) {
    std::vector<float> out;
    size_t i = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const size_t n = CommandLength(c, i);
        if (n == 0) break;
        if (k >= first && region.Touches(items[k].box)) {
            out.insert(out.end(), c.begin() + i, c.begin() + i + n);
        }
        // Commands left out are stepped over too, or the next item would be paired with the wrong
        // floats.
        i += n;
    }
    return out;
}

// For a background followed by an image, two items give 7 + 22 = 29. `items` must not exceed the
// number of commands in the list.
size_t CanvasDrawList::HeadLength(const std::vector<float>& c, size_t items) {
    size_t i = 0;
    for (size_t k = 0; k < items; ++k) {
        const size_t n = CommandLength(c, i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

CanvasDrawList::CanvasDrawList(HeaderLookup headers, RegisterSprite registerSprite)
    : headers_(std::move(headers)), register_(std::move(registerSprite)) {}

int CanvasDrawList::SpriteNumber(const std::string& id) {
    // The map's size before the insertion is the new number, so ids get 0, 1, 2 and so on. Build
    // does not clear the map, which keeps a number valid from frame to frame.
    auto [it, fresh] = numbers_.try_emplace(id, static_cast<int>(numbers_.size()));
    if (fresh && register_) register_(it->second, id);
    return it->second;
}

void CanvasDrawList::PushColor(Color c) {
    commands_.insert(commands_.end(), {c.r, c.g, c.b, c.a});
}

void CanvasDrawList::PushFrame(const Frame& f) {
    // The order is a b c d e f: the x axis, the y axis, then the origin.
    commands_.insert(commands_.end(), {f.ux.x, f.ux.y, f.uy.x, f.uy.y, f.origin.x, f.origin.y});
}

void CanvasDrawList::Image(int sprite, int rw, int rh, Color color, const Frame& frame,
                           const LocalRect& source, const LocalRect& target) {
    // Every kImage command is written here, so invisible or empty ones are dropped at this one
    // place.
    if (color.a <= 0.0f || target.w <= 0 || target.h <= 0) return;
    commands_.insert(commands_.end(), {static_cast<float>(kImage), static_cast<float>(sprite),
                                       static_cast<float>(rw), static_cast<float>(rh)});
    PushColor(color);
    PushFrame(frame);
    commands_.insert(commands_.end(), {source.x, source.y, source.w, source.h, target.x, target.y,
                                       target.w, target.h});
}

void CanvasDrawList::Placeholder(const Frame& frame, const LocalRect& target, Color color) {
    Image(-1, 1, 1, PlaceholderColor(color), frame, {0, 0, 1, 1}, target);
}

// An empty id is a flat fill in the given colour, an id without a header becomes a placeholder,
// and a known sprite gives one image command for each patch of its layout that meets the clipped
// area.
void CanvasDrawList::Sprite(const std::string& id, const Frame& frame, Vec2 size,
                            const LocalRect& clip, Color color, float unitPixels) {
    if (size.x <= 0 || size.y <= 0 || color.a <= 0.0f) return;
    const LocalRect area = ClipArea(size, clip);
    if (area.w <= 0 || area.h <= 0) return;
    if (id.empty()) {
        Image(-1, 1, 1, color, frame, {0, 0, 1, 1}, area);
        return;
    }
    const SvgHeader* header = headers_ ? headers_(id) : nullptr;
    if (!header) {
        Placeholder(frame, area, color);
        return;
    }
    const SvgHeader::Layout layout = SpriteLayout(*header, size, unitPixels);
    const int rw = std::clamp(layout.rasterWidth, 1, kMaxRaster);
    const int rh = std::clamp(layout.rasterHeight, 1, kMaxRaster);
    const int number = SpriteNumber(id);
    for (const SvgHeader::Patch& p : layout.patches) {
        PatchPart part;
        if (!ClipToPatch(p, area, part)) continue;
        // Maps the visible part of the patch back to raster pixels. For a patch with source x 10,
        // width 20 and target x 100, width 40, the scale is 0.5; a part from 110 to 130 then reads
        // from x 15, width 10.
        const float sx = p.source.w / p.target.w, sy = p.source.h / p.target.h;
        const LocalRect source{p.source.x + (part.x0 - p.target.x) * sx,
                               p.source.y + (part.y0 - p.target.y) * sy, (part.x1 - part.x0) * sx,
                               (part.y1 - part.y0) * sy};
        Image(number, rw, rh, color, frame, source, part.rect());
    }
}

void CanvasDrawList::Radial(const std::string& id, const Frame& frame, Vec2 size, float amount,
                            int origin, bool clockwise, Color color) {
    if (amount <= 0.0f || color.a <= 0.0f || size.x <= 0 || size.y <= 0) return;
    int number = -1;
    if (!id.empty()) {
        if (headers_ && headers_(id)) {
            number = SpriteNumber(id);
        } else {
            // Without a header the fan is filled grey but keeps the caller's alpha, so fades still
            // work.
            color = {kPlaceholderGrey.r, kPlaceholderGrey.g, kPlaceholderGrey.b, color.a};
        }
    }
    // A fan from the centre, its rim on the rectangle's edge.
    const std::vector<Vec2> rim = RadialRim(size, amount, origin, clockwise);
    // The raster size is quantized, while the exact size follows in the w h fields, so the fan's
    // geometry is not rounded.
    commands_.insert(commands_.end(), {static_cast<float>(kFan), static_cast<float>(number),
                                       static_cast<float>(QuantizeSize(size.x)),
                                       static_cast<float>(QuantizeSize(size.y))});
    PushColor(color);
    PushFrame(frame);
    // The count includes the centre, which is written first: a rim of 5 points gives n = 6 and 12
    // floats of points. CommandLength relies on this number.
    commands_.insert(commands_.end(), {size.x, size.y, static_cast<float>(rim.size() + 1),
                                       size.x * 0.5f, size.y * 0.5f});
    for (const Vec2& p : rim) commands_.insert(commands_.end(), {p.x, p.y});
}

void CanvasDrawList::WorldItem(const WorldDrawList::Item& item) {
    if (item.kind == WorldDrawList::Item::Kind::Trail) {
        // Vertices come in left and right pairs, and it takes two pairs to enclose any area.
        if (item.strip.size() < 4) return;
        commands_.insert(commands_.end(),
                         {static_cast<float>(kStrip), static_cast<float>(item.strip.size())});
        for (const auto& v : item.strip) {
            commands_.insert(commands_.end(), {v.position.x, v.position.y});
            PushColor(v.color);
        }
        return;
    }
    for (const auto& q : item.quads) {
        Frame f;
        if (!QuadFrame(q, f)) continue;
        const float w = q.pixelSize.x, h = q.pixelSize.y;
        // The clip is the whole quad, so nothing of it is cut away.
        Sprite(q.sprite, f, {w, h}, {0, 0, w, h}, q.color, 1.0f);
    }
}

void CanvasDrawList::UiItem(const engine::UIDrawItem& item) {
    ItemPlacement placed;
    if (!PlaceUiItem(item, placed)) return;
    const float scale = placed.scale;
    const Color color = placed.color;
    const Frame& frame = placed.frame;
    const Vec2 size = placed.size;

    if (const engine::Text* text = item.text) {
        if (text->text.empty()) return;
        const float ax = engine::Text::AlignX(text->alignment);
        const float ay = engine::Text::AlignY(text->alignment);
        // Taken before the append, so it is where this text will start. Offset and length are in
        // bytes and travel as floats, which hold whole numbers exactly up to 16,777,216.
        const float offset = static_cast<float>(text_.size());
        text_ += text->text;
        commands_.insert(commands_.end(),
                         {static_cast<float>(kText), offset, static_cast<float>(text->text.size()),
                          std::round(text->fontSize * scale), text->bold ? 1.0f : 0.0f, ax, ay});
        PushColor(color);
        PushFrame(SnapUpright(frame));
        commands_.insert(commands_.end(), {size.x, size.y});
        return;
    }

    const engine::Image* image = item.image;
    if (!image) return;
    // The header is looked up only for an image that keeps its aspect; for others PlaceImage gets
    // null.
    const SvgHeader* header = KeepsAspect(*image) && headers_ ? headers_(image->sprite) : nullptr;
    // From here on the frame, size and colour come from `at`, not from the item's own placement.
    const ImagePlacement at = PlaceImage(*image, frame, size, color, header);
    if (at.radial) {
        Radial(image->sprite, at.frame, at.size, image->fillAmount(), image->fillOrigin,
               image->fillClockwise, at.color);
    } else {
        Sprite(image->sprite, at.frame, at.size, at.clip, at.color, scale);
    }
}

void CanvasDrawList::Build(engine::Engine& engine, Color backgroundBottom) {
    // Only the commands and text are per frame; they are refilled from empty because text offsets
    // count from the buffer's start.
    commands_.clear();
    text_.clear();
    engine::Camera* camera = engine.mainCamera();
    // Without a camera the background is black and the world is left out, but the UI and canvas
    // effects are still drawn.
    const Color top = camera ? camera->backgroundColor : Color::Black();
    const Color bottom = camera ? backgroundBottom : Color::Black();
    // The background is the first command of each frame, so later ones paint over it.
    commands_.insert(commands_.end(), {static_cast<float>(kBackground), top.r, top.g, top.b,
                                       bottom.r, bottom.g, bottom.b});
    if (camera) {
        for (const auto& item : WorldDrawList::Collect(engine.scene(), *camera, engine.time())) {
            WorldItem(item);
        }
    }
    for (const auto& item : engine::UISystem::CollectDrawList(engine.scene())) UiItem(item);
    // Added after the UI, so these effects appear on top of it.
    for (const auto& item : WorldDrawList::CollectCanvasEffects(
             engine.scene(), engine.time(), content::FrontEndGame::kCanvasUnitsPerWorldUnit)) {
        WorldItem(item);
    }
}

}  // namespace frontend

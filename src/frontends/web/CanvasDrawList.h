#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "frontends/common/DirtyRegion.h"
#include "frontends/common/DrawGeometry.h"
#include "frontends/common/SvgHeader.h"
#include "frontends/common/WorldDrawList.h"

namespace engine {
class Engine;
struct UIDrawItem;
}  // namespace engine

namespace frontend {

// One frame of the scene as a flat list of Canvas 2D drawing commands, for the page's script to
// replay: the background, the world (sprites, trails, particle bursts by sorting order), then the
// UI canvas on top (images with fills, slices and tints, text), with canvas-group alpha applied.
// Sprites are named by a number the caller registers once; text goes in a byte buffer beside.
//
// Every command is a run of floats: its code, then its fields in the order listed below.
// Coordinates are viewport pixels. A transform (a b c d e f) maps a command's local pixels to
// viewport pixels as Canvas 2D's setTransform does.
class CanvasDrawList {
public:
    enum Code : int {
        // top r g b, bottom r g b: the background gradient over the viewport.
        kBackground = 1,
        // sprite rw rh, colour r g b a, transform, source x y w h (raster pixels), target x y w h
        // (local pixels). The sprite rasterised at rw x rh; sprite -1 fills the target flat.
        kImage = 2,
        // sprite rw rh, colour r g b a, transform, w h, n, then n points x y (local pixels): the
        // sprite stretched over w x h, only inside the polygon. Sprite -1 fills the polygon.
        kFan = 3,
        // n, then n vertices x y r g b a: a triangle strip in pairs (left, right).
        kStrip = 4,
        // text offset, length (bytes), pixels, bold, align x, align y, colour r g b a,
        // transform, w h: the text laid out in a w x h box, wrapped to w.
        kText = 5,
    };

    // Sprite files by id, for slicing and aspects; `register` gives a sprite id its number
    // (called once per id, before the first command that uses it).
    using HeaderLookup = std::function<const SvgHeader*(const std::string& id)>;
    using RegisterSprite = std::function<void(int number, const std::string& id)>;
    CanvasDrawList(HeaderLookup headers, RegisterSprite registerSprite);

    // Replaces the commands with one frame of `engine`'s scene.
    void Build(engine::Engine& engine, engine::Color backgroundBottom);

    // Registers `id` now rather than at its first use, so its file can load beforehand.
    void Preload(const std::string& id) { SpriteNumber(id); }

    const std::vector<float>& commands() const { return commands_; }
    const std::string& text() const { return text_; }

    // One item per command of `commands` (with its `text`): what it draws and the canvas pixels
    // it may touch, the viewport's top left at (vx, vy). Commands after one this list does not
    // know are left out, as the page leaves them undrawn.
    static std::vector<DrawnItem> Items(const std::vector<float>& commands, const std::string& text,
                                        int vx, int vy, const PixelBox& canvas);
    // The commands whose items `region` touches, in order, from item `first` on: what a redraw
    // clipped to the region needs over a copy of the first ones.
    static std::vector<float> Touched(const std::vector<float>& commands,
                                      const std::vector<DrawnItem>& items,
                                      const DirtyRegion& region, size_t first = 0);
    // Floats in the first `items` commands.
    static size_t HeadLength(const std::vector<float>& commands, size_t items);
    // Floats in the command starting at `at`, or 0 for an unknown code or a command cut short.
    static size_t CommandLength(const std::vector<float>& commands, size_t at);

private:
    int SpriteNumber(const std::string& id);
    void PushColor(engine::Color c);
    void PushFrame(const Frame& f);
    void WorldItem(const WorldDrawList::Item& item);
    void UiItem(const engine::UIDrawItem& item);
    void Sprite(const std::string& id, const Frame& frame, engine::Vec2 size, const LocalRect& clip,
                engine::Color color, float unitPixels);
    void Radial(const std::string& id, const Frame& frame, engine::Vec2 size, float amount,
                int origin, bool clockwise, engine::Color color);
    void Image(int sprite, int rw, int rh, engine::Color color, const Frame& frame,
               const LocalRect& source, const LocalRect& target);
    void Placeholder(const Frame& frame, const LocalRect& target, engine::Color color);

    HeaderLookup headers_;
    RegisterSprite register_;
    std::unordered_map<std::string, int> numbers_;
    std::vector<float> commands_;
    std::string text_;
};

}  // namespace frontend

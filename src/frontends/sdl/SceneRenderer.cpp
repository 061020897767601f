/*
 * Draws a frame in layers through SDL, back to front: background, world items, UI items, then
 * canvas effects. Draw sets up the viewport and blending that the other methods rely on, so they
 * work in pixels from the viewport's corner. World quads and plain images meet in DrawSprite,
 * which cuts a sprite into patches for Quad, and text goes to Quad directly; radial fills and
 * trails build their own triangles. Textures for sprites and labels come from the two caches,
 * which are told when the frame ends.
 */
#include "frontends/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/FrontEndGame.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UISystem.h"
#include "frontends/sdl/SpriteCache.h"
#include "frontends/sdl/TextCache.h"

namespace frontend {

namespace {

using engine::Color;
using engine::Vec2;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text)
    : renderer_(renderer), sprites_(sprites), text_(text) {}

// The background is the one texture owned here; the renderer and both caches belong to the caller.
// Destroying a renderer also frees its textures, so this object must go first.
SceneRenderer::~SceneRenderer() {
    if (background_) SDL_DestroyTexture(background_);
}

// Corners and uv run in the same order: top left, top right, bottom right, bottom left, as seen in
// an unturned frame. The upright test and the triangle indices both depend on that order.
void SceneRenderer::Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                         const std::array<Vec2, 4>& uv, Color color) {
    if (color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    // Upright rectangles take the renderers' fast copy path; anything turned is geometry.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x &&
                         corners[1].x > corners[0].x && corners[3].y > corners[0].y &&
                         uv[0].y == uv[1].y && uv[0].x == uv[3].x && uv[1].x > uv[0].x &&
                         uv[3].y > uv[0].y;
    if (upright) {
        const SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                            corners[3].y - corners[0].y};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float x0 = uv[0].x * static_cast<float>(tw), y0 = uv[0].y * static_cast<float>(th);
        const float x1 = uv[1].x * static_cast<float>(tw), y1 = uv[3].y * static_cast<float>(th);
        // Turns uv back into whole texels: on a texture 64 wide, u from 0.25 to 0.5 gives x 16 and
        // width 16. The small offset stops a product such as 15.9995 from being floored to 15, and
        // the minimum of 1 keeps a very thin slice from having an empty source.
        const SDL_Rect src{static_cast<int>(std::floor(x0 + 0.001f)),
                           static_cast<int>(std::floor(y0 + 0.001f)),
                           std::max(1, static_cast<int>(std::lround(x1 - x0))),
                           std::max(1, static_cast<int>(std::lround(y1 - y0)))};
        // Modulation stays on the texture after the call, so it is set for each draw; the same
        // sprite may have been drawn in another tint just before.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, corners[i].y};
        v[i].color = c;
        v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // The tint travels in the vertices here, so modulation left by an earlier upright draw is
        // put back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SceneRenderer::Placeholder(const std::array<Vec2, 4>& corners, Color color) {
    Quad(nullptr, corners, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, PlaceholderColor(color));
}

// An empty id means a flat rectangle in `color`, while an id whose header or raster cannot be had
// gives a placeholder. Otherwise the layout's patches are drawn one by one, each cut to the
// clipped area, with `frame` turning local pixels into viewport positions.
void SceneRenderer::DrawSprite(const std::string& id, const Frame& frame, Vec2 size,
                               const LocalRect& clip, Color color, float unitPixels) {
    if (size.x <= 0 || size.y <= 0 || color.a <= 0.0f) return;
    const LocalRect area = ClipArea(size, clip);
    if (area.w <= 0 || area.h <= 0) return;
    auto corners = [&frame](const LocalRect& r) {
        return std::array<Vec2, 4>{frame.At(r.x, r.y), frame.At(r.x + r.w, r.y),
                                   frame.At(r.x + r.w, r.y + r.h), frame.At(r.x, r.y + r.h)};
    };
    if (id.empty()) {
        Quad(nullptr, corners(area), {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color);
        return;
    }
    const SvgHeader* header = sprites_.Header(id);
    if (!header) {
        Placeholder(corners(area), color);
        return;
    }
    const SvgHeader::Layout layout = SpriteLayout(*header, size, unitPixels);
    // The raster has the size the layout chose, which need not equal `size`; the patches map one
    // onto the other.
    SDL_Texture* texture = sprites_.Raster(id, layout.rasterWidth, layout.rasterHeight);
    if (!texture) {
        Placeholder(corners(area), color);
        return;
    }
    const float rw = static_cast<float>(layout.rasterWidth);
    const float rh = static_cast<float>(layout.rasterHeight);
    for (const SvgHeader::Patch& p : layout.patches) {
        PatchPart part;
        if (!ClipToPatch(p, area, part)) continue;
        const float x0 = part.x0, x1 = part.x1, y0 = part.y0, y1 = part.y1;
        // Maps a local position inside the patch to the same share of its source, then to 0..1 of
        // the raster. With source x 10 and width 20, target x 30 and width 60 and a raster 100
        // wide, x = 60 gives 10 + 30 * 20 / 60 = 20, so u is 0.2. Clipping therefore cuts the
        // picture and does not squeeze it.
        auto u = [&](float x) {
            return (p.source.x + (x - p.target.x) * p.source.w / p.target.w) / rw;
        };
        auto v = [&](float y) {
            return (p.source.y + (y - p.target.y) * p.source.h / p.target.h) / rh;
        };
        Quad(texture, corners(part.rect()),
             {Vec2{u(x0), v(y0)}, {u(x1), v(y0)}, {u(x1), v(y1)}, {u(x0), v(y1)}}, color);
    }
}

void SceneRenderer::DrawRadial(const std::string& id, const Frame& frame, Vec2 size, float amount,
                               int origin, bool clockwise, Color color) {
    if (amount <= 0.0f || color.a <= 0.0f) return;
    SDL_Texture* texture = nullptr;
    if (!id.empty()) {
        texture = sprites_.Raster(id, QuantizeSize(size.x), QuantizeSize(size.y));
        // The texture stays null, so the fan is drawn flat in grey and keeps the alpha asked for.
        // An empty id is also flat but keeps its own colour.
        if (!texture) color = {kPlaceholderGrey.r, kPlaceholderGrey.g, kPlaceholderGrey.b, color.a};
    }
    // A fan from the centre, its rim on the rectangle's edge.
    const std::vector<Vec2> rim = RadialRim(size, amount, origin, clockwise);
    // Each pair of neighbouring rim points makes one triangle with the centre. Five rim points
    // give four triangles over six vertices, the centre being vertex 0 and the last triangle 0, 4,
    // 5.
    const int segments = static_cast<int>(rim.size()) - 1;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    auto add = [&](float x, float y) {
        const Vec2 p = frame.At(x, y);
        // The texture coordinate is the point's share of the full size, so the picture stays in
        // place while a changing amount uncovers more or less of it.
        verts.push_back({{p.x, p.y}, c, {x / size.x, y / size.y}});
    };
    add(size.x * 0.5f, size.y * 0.5f);
    for (const Vec2& p : rim) add(p.x, p.y);
    std::vector<int> indices;
    for (int i = 1; i <= segments; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SceneRenderer::DrawBackground(engine::Engine& engine, const Letterbox::Viewport& viewport) {
    engine::Camera* camera = engine.mainCamera();
    const Color top = camera ? camera->backgroundColor : Color::Black();
    const Color bottom = camera ? kBackgroundBottom : Color::Black();
    // One column of the gradient, one texel per pixel row, stretched sideways.
    if (!background_ || backgroundHeight_ != viewport.height || !(backgroundTop_ == top)) {
        if (background_) SDL_DestroyTexture(background_);
        background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        1, viewport.height);
        backgroundHeight_ = viewport.height;
        backgroundTop_ = top;
        if (!background_) return;
        std::vector<SDL_Color> column(static_cast<size_t>(viewport.height));
        for (int y = 0; y < viewport.height; ++y) {
            // The first row is exactly `top` and the last exactly `bottom`: with 3 rows, t is 0,
            // 0.5 and 1. A single row would divide by zero, so it takes t = 0.
            const float t = viewport.height > 1
                                ? static_cast<float>(y) / static_cast<float>(viewport.height - 1)
                                : 0.0f;
            column[static_cast<size_t>(y)] = ToSdl(engine::Lerp(top, bottom, t));
        }
        // RGBA32 means the bytes r, g, b, a in memory, which is SDL_Color's layout, so the column
        // is uploaded as it is. The pitch is one texel because the texture is one wide.
        SDL_UpdateTexture(background_, nullptr, column.data(), static_cast<int>(sizeof(SDL_Color)));
    }
    const SDL_Rect dst{0, 0, viewport.width, viewport.height};
    SDL_RenderCopy(renderer_, background_, nullptr, &dst);
}

void SceneRenderer::DrawQuad(const WorldDrawList::Quad& q) {
    Frame f;
    if (!QuadFrame(q, f)) return;
    const float w = q.pixelSize.x, h = q.pixelSize.y;
    // The clip covers the whole quad, so nothing is cut off.
    DrawSprite(q.sprite, f, {w, h}, {0, 0, w, h}, q.color, 1.0f);
}

void SceneRenderer::DrawWorldItem(const WorldDrawList::Item& item) {
    if (item.kind == WorldDrawList::Item::Kind::Trail) {
        const auto& s = item.strip;
        // Fewer than two pairs of points enclose no area.
        if (s.size() < 4) return;
        std::vector<SDL_Vertex> verts;
        verts.reserve(s.size());
        for (const auto& v : s)
            verts.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
        std::vector<int> indices;
        // The strip's vertices come in pairs, and each step joins one pair to the next with two
        // triangles. Six vertices give i = 0 and 2, so two quads; an odd vertex at the end is left
        // out.
        for (int i = 0; i + 3 < static_cast<int>(s.size()); i += 2) {
            indices.insert(indices.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
        }
        SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    for (const auto& q : item.quads) DrawQuad(q);
}

void SceneRenderer::DrawImage(const engine::UIDrawItem& item, const Frame& frame, Vec2 size,
                              Color color) {
    const engine::Image* image = item.image;
    const float scale = item.canvas->ScaleFactor();
    // The header is looked up only for images that keep their aspect; PlaceImage gets null for the
    // others.
    const SvgHeader* header = KeepsAspect(*image) ? sprites_.Header(image->sprite) : nullptr;
    // The placement may differ from the item's own frame, size and colour, so the draws below use
    // the values in `at`.
    const ImagePlacement at = PlaceImage(*image, frame, size, color, header);
    if (at.radial) {
        DrawRadial(image->sprite, at.frame, at.size, image->fillAmount(), image->fillOrigin,
                   image->fillClockwise, at.color);
    } else {
        DrawSprite(image->sprite, at.frame, at.size, at.clip, at.color, scale);
    }
}

void SceneRenderer::DrawText(const engine::UIDrawItem& item, const Frame& frame, Vec2 size,
                             Color color) {
    const engine::Text* text = item.text;
    const float scale = item.canvas->ScaleFactor();
    const int pixels = static_cast<int>(std::lround(text->fontSize * scale));
    const float ax = engine::Text::AlignX(text->alignment);
    const float ay = engine::Text::AlignY(text->alignment);
    // This sets how lines sit inside the label, while `ax` itself places the label in the
    // rectangle below.
    const TextCache::Align align = ax < 0.25f   ? TextCache::Align::Left
                                   : ax > 0.75f ? TextCache::Align::Right
                                                : TextCache::Align::Center;
    const TextCache::Label* label =
        text_.Get(text->text, pixels, text->bold, static_cast<int>(std::floor(size.x)), align);
    if (!label) return;
    const float lw = static_cast<float>(label->width), lh = static_cast<float>(label->height);
    Frame f = frame;
    // The free space is shared out by the alignment. Local y grows downwards, so `ay` is inverted:
    // with a height of 100 and a label of 20, ay 1 gives offset 0, 0.5 gives 40 and 0 gives 80. A
    // label larger than the rectangle gets a negative offset, so centred text sticks out equally
    // on both sides.
    f.origin = frame.At((size.x - lw) * ax, (size.y - lh) * (1.0f - ay));
    f = SnapUpright(f);
    Quad(label->texture, {f.At(0, 0), f.At(lw, 0), f.At(lw, lh), f.At(0, lh)},
         {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color);
}

void SceneRenderer::DrawUiItem(const engine::UIDrawItem& item) {
    ItemPlacement placed;
    // A false result means the item is not drawn at all. Below, an item with both an image and a
    // text draws only the image.
    if (!PlaceUiItem(item, placed)) return;
    const Frame& frame = placed.frame;
    const Vec2 size = placed.size;
    const Color color = placed.color;
    if (item.image) {
        DrawImage(item, frame, size, color);
    } else if (item.text) {
        DrawText(item, frame, size, color);
    }
}

void SceneRenderer::Draw(engine::Engine& engine, const Letterbox::Viewport& viewport) {
    SDL_RenderSetViewport(renderer_, nullptr);
    // The whole window is cleared to black, which leaves the bars outside the viewport black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (viewport.width <= 0 || viewport.height <= 0) return;
    const SDL_Rect rect{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer_, &rect);
    // Flat fills and untextured geometry use the renderer's blend mode, so without this their
    // alpha would have no effect.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    DrawBackground(engine, viewport);
    if (engine::Camera* camera = engine.mainCamera()) {
        for (const auto& item : WorldDrawList::Collect(engine.scene(), *camera, engine.time())) {
            DrawWorldItem(item);
        }
    }
    // UI items are drawn even when there is no main camera; only world items need one.
    for (const auto& item : engine::UISystem::CollectDrawList(engine.scene())) DrawUiItem(item);
    for (const auto& item : WorldDrawList::CollectCanvasEffects(
             engine.scene(), engine.time(), content::FrontEndGame::kCanvasUnitsPerWorldUnit)) {
        DrawWorldItem(item);
    }
    // This comes after the last draw, since the draws above use textures obtained from these
    // caches.
    sprites_.EndFrame();
    text_.EndFrame();
}

}  // namespace frontend

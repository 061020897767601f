#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "frontends/common/DrawGeometry.h"
#include "frontends/common/Letterbox.h"
#include "frontends/common/WorldDrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Engine;
struct UIDrawItem;
}  // namespace engine

namespace frontend {

class SpriteCache;
class TextCache;

// Draws one frame of the engine's scene into the letterbox viewport: the background, the world
// through the main camera (sprites, trails, particle bursts by sorting order), then the UI
// canvas on top (images with fills, slices and tints, text), with canvas-group alpha applied.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(engine::Engine& engine, const Letterbox::Viewport& viewport);

    // The background's bottom colour; the top is the camera's background colour.
    static constexpr engine::Color kBackgroundBottom = engine::Color::FromHex(0x2B2F6B);

private:
    void DrawBackground(engine::Engine& engine, const Letterbox::Viewport& viewport);
    void DrawWorldItem(const WorldDrawList::Item& item);
    void DrawQuad(const WorldDrawList::Quad& quad);
    void DrawUiItem(const engine::UIDrawItem& item);
    void DrawImage(const engine::UIDrawItem& item, const Frame& frame, engine::Vec2 size,
                   engine::Color color);
    void DrawText(const engine::UIDrawItem& item, const Frame& frame, engine::Vec2 size,
                  engine::Color color);

    // The sprite drawn into `size` local pixels of `frame`, sliced when its file says so, only
    // the part inside `clip` (local pixels). A missing sprite draws a placeholder.
    void DrawSprite(const std::string& id, const Frame& frame, engine::Vec2 size,
                    const LocalRect& clip, engine::Color color, float unitPixels);
    void DrawRadial(const std::string& id, const Frame& frame, engine::Vec2 size, float amount,
                    int origin, bool clockwise, engine::Color color);
    // Textured (or, with a null texture, flat) quad; uv in 0..1 of the texture.
    void Quad(SDL_Texture* texture, const std::array<engine::Vec2, 4>& corners,
              const std::array<engine::Vec2, 4>& uv, engine::Color color);
    void Placeholder(const std::array<engine::Vec2, 4>& corners, engine::Color color);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& text_;
    SDL_Texture* background_ = nullptr;
    int backgroundHeight_ = 0;
    engine::Color backgroundTop_;
};

}  // namespace frontend

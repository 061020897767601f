#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "frontends/common/SvgHeader.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace frontend {

// The game's sprites, Assets/Sprites/<id>.svg, rasterised with SDL_image at the pixel sizes the
// screen needs and kept as textures. Each file is read once; each (id, size) is rasterised once
// and dropped after a while unused. A sprite without a file (or with a broken one) logs one
// warning and reads as missing, for the renderer to draw a placeholder.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string spriteDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite's SVG header, or null when it is missing.
    const SvgHeader* Header(const std::string& id);
    // The sprite rasterised at exactly `width` x `height` pixels, or null when it is missing.
    SDL_Texture* Raster(const std::string& id, int width, int height);

    // Ends a frame: rasters unused for a while are released.
    void EndFrame();
    size_t textureCount() const { return textures_.size(); }

private:
    struct File {
        bool ok = false;
        std::string text;
        SvgHeader header;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    const File& Load(const std::string& id);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::map<std::string, File> files_;
    std::map<std::tuple<std::string, int, int>, Texture> textures_;
    uint64_t frame_ = 0;
};

}  // namespace frontend

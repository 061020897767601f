/*
 * Turns sprite ids into textures in two steps: the SVG text is read and its header parsed once per
 * id, then that text is rasterised for each pixel size asked for. Failures are remembered per id,
 * so a bad sprite costs one warning instead of one per draw. Textures are stamped with a frame
 * counter on use, and EndFrame compares the stamps to decide which to destroy.
 */
#include "frontends/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "frontends/common/DrawGeometry.h"

namespace frontend {

namespace {
// Frames a raster may go unused before it is released, and the most kept at once.
constexpr uint64_t kUnusedFrames = 300;
constexpr size_t kMaxTextures = 768;
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), dir_(std::move(spriteDir)) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
}

const SpriteCache::File& SpriteCache::Load(const std::string& id) {
    auto it = files_.find(id);
    if (it != files_.end()) return it->second;
    File file;
    const std::string path = dir_ + "/" + id + ".svg";
    std::string error;
    if (!engine::TextFile::ReadAll(path, &file.text, &error)) {
        engine::Log::Warning("Sprite \"" + id + "\": " + error + "; drawing a placeholder");
    } else if (auto header = SvgHeader::Parse(file.text)) {
        file.header = *header;
        file.ok = true;
    } else {
        engine::Log::Warning("Sprite file " + path +
                             " has no <svg> element with a size; drawing a placeholder");
    }
    // A failed file is stored too, with ok false, so later calls do not go back to the disk. Map
    // nodes stay put, so the returned reference survives later insertions.
    return files_.emplace(id, std::move(file)).first->second;
}

const SvgHeader* SpriteCache::Header(const std::string& id) {
    const File& file = Load(id);
    return file.ok ? &file.header : nullptr;
}

SDL_Texture* SpriteCache::Raster(const std::string& id, int width, int height) {
    File& file = const_cast<File&>(Load(id));
    if (!file.ok) return nullptr;
    // Clamping comes before the key is built, so oversized requests share the texture of the
    // clamped size.
    width = std::clamp(width, 1, kMaxRaster);
    height = std::clamp(height, 1, kMaxRaster);
    const auto key = std::make_tuple(id, width, height);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        engine::Log::Warning("Sprite \"" + id + "\" could not be rasterised (" + SDL_GetError() +
                             "); drawing a placeholder");
        // Marks the sprite as missing at sizes not yet cached as well, and Header returns null for
        // it from now on.
        file.ok = false;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_[key] = {texture, frame_};
    return texture;
}

void SpriteCache::EndFrame() {
    ++frame_;
    const bool crowded = textures_.size() > kMaxTextures;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const uint64_t idle = frame_ - it->second.lastUsed;
        // The counter has already advanced, so a texture used in the frame just ended has idle 1
        // and survives even a crowded cache. With 800 textures, one last used a frame earlier has
        // idle 2 and goes.
        if (idle > kUnusedFrames || (crowded && idle > 1)) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend

/*
 * Loads an image through SDL_image into a packed array of RGB bytes and answers questions about
 * its colours. Load is the step that deals with SDL surfaces and frees them before returning, so
 * the queries work on plain memory. Alpha is dropped.
 */
#include "PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <unordered_set>

namespace clearway::e2e {

// On failure the message is written through `error` without a null check, so callers must pass a
// string.
std::optional<PngImage> PngImage::Load(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        *error = "cannot read " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the copy below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        *error = "cannot convert " + path;
        return std::nullopt;
    }
    PngImage image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    image.rgb_.resize(static_cast<size_t>(rgba->w) * rgba->h * 3);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4 because of padding.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            for (int c = 0; c < 3; ++c) {
                image.rgb_[(static_cast<size_t>(y) * rgba->w + x) * 3 + c] = row[x * 4 + c];
            }
        }
    }
    SDL_FreeSurface(rgba);
    return image;
}

PngImage::Rgb PngImage::At(int x, int y) const {
    // Points outside the picture read as black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a picture 540 wide, pixel (2, 1) starts at (540 + 2) * 3 = 1626.
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

size_t PngImage::DistinctColors() const {
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 2 < rgb_.size(); i += 3) {
        seen.insert((uint32_t{rgb_[i]} << 16) | (uint32_t{rgb_[i + 1]} << 8) | rgb_[i + 2]);
    }
    return seen.size();
}

double PngImage::ShareNear(int cx, int cy, int radius, Rgb color, int tolerance) const {
    size_t total = 0, near = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Pixels off the picture are left out of the total too. Radius 1 around (0, 0) covers
            // 4 pixels, so 3 matches give 0.75.
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            ++total;
            const Rgb p = At(x, y);
            if (std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                std::abs(p.b - color.b) <= tolerance) {
                ++near;
            }
        }
    }
    return total ? static_cast<double>(near) / static_cast<double>(total) : 0.0;
}

}  // namespace clearway::e2e

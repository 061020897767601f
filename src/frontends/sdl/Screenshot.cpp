/*
 * Captures the renderer's output as a PNG and passes it on to be stored. Save copies the pixels
 * into a surface, encodes that into a string through the stream from StringWriter, and gives the
 * bytes with the local time to ScreenshotFile::WriteNew. No file is touched until the whole
 * picture has been encoded.
 */
#include "frontends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <string>

#include "frontends/sdl/ScreenshotFile.h"

namespace frontend {

namespace {

// An SDL stream that appends everything written to a string, so the PNG is made in memory and
// written by code that checks every write.
SDL_RWops* StringWriter(std::string* out) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return nullptr;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = out;
    ops->size = [](SDL_RWops*) -> Sint64 { return -1; };
    ops->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts items, not bytes: for size 1 and count 500, 500 bytes are appended and 500
    // is returned, which tells the caller that nothing fell short.
    ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        text->append(static_cast<const char*>(data), size * count);
        return count;
    };
    ops->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return ops;
}

}  // namespace

std::string Screenshot::Save(SDL_Renderer* renderer, const std::string& dir, int* counter,
                             std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return std::string();
    };
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail("no output size");
    // Read the whole window, bars included.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("no surface");
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           surface->pixels, surface->pitch) == 0;
    // Put back before the result is looked at, so a failed read also leaves the caller's viewport
    // in place.
    SDL_RenderSetViewport(renderer, &viewport);
    if (!read) {
        SDL_FreeSurface(surface);
        return fail("cannot read the pixels");
    }
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    // The final 1 makes SDL_image close the stream, which runs the close callback above and frees
    // it; `png` is a separate object and keeps the bytes.
    const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) return fail("cannot make the PNG");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ScreenshotFile::WriteNew(dir, local, counter, png, error);
}

}  // namespace frontend

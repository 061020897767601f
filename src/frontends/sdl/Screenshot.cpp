#include "frontends/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace frontend {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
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
    SDL_RenderSetViewport(renderer, &viewport);
    if (!read) {
        SDL_FreeSurface(surface);
        return fail("cannot read the pixels");
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) return fail("cannot write " + path);
    return true;
}

}  // namespace frontend

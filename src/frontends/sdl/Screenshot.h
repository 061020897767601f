#pragma once

#include <string>

struct SDL_Renderer;

namespace frontend {

// Saves what the renderer has drawn this frame (before it is presented) as a PNG.
class Screenshot {
public:
    // False with `*error` when the pixels cannot be read or the file cannot be written.
    static bool Save(SDL_Renderer* renderer, const std::string& path, std::string* error);
};

}  // namespace frontend

#pragma once

#include <string>

struct SDL_Renderer;

namespace frontend {

// Saves what the renderer has drawn this frame (before it is presented) as a PNG.
class Screenshot {
public:
    // Into a new file of `dir` (ScreenshotFile), counting on from `*counter`. Returns its path,
    // or "" with `*error` when the pixels cannot be read or no file can be written.
    static std::string Save(SDL_Renderer* renderer, const std::string& dir, int* counter,
                            std::string* error);
};

}  // namespace frontend

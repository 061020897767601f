#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "frontends/sdl/FontLocator.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace frontend {

// Labels rendered with SDL_ttf into white textures (the renderer tints them), cached by text,
// pixel size, weight and wrap width, and released after a while unused.
class TextCache {
public:
    enum class Align { Left, Center, Right };

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Opens the fonts once to check them. Null with `*error` when a font cannot be opened.
    // Opens each font once, to tell at start-up whether the text can be drawn at all. Needs no
    // window. False with `*error` naming the font that cannot be opened.
    static bool CheckFonts(const FontLocator::Fonts& fonts, std::string* error);
    static std::unique_ptr<TextCache> Open(SDL_Renderer* renderer, const FontLocator::Fonts& fonts,
                                           std::string* error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` at `pixelSize`; lines longer than `wrapWidth` pixels (when > 0) wrap, aligned by
    // `align`. Null for empty text or when rendering fails.
    const Label* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);

    void EndFrame();

private:
    TextCache(SDL_Renderer* renderer, FontLocator::Fonts fonts);
    TTF_Font* Font(bool bold, int pixelSize);

    struct Entry {
        Label label;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    FontLocator::Fonts fonts_;
    std::map<std::pair<bool, int>, TTF_Font*> faces_;
    std::map<std::tuple<std::string, int, bool, int, int>, Entry> labels_;
    uint64_t frame_ = 0;
};

}  // namespace frontend

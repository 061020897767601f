/*
 * Draws strings into white textures and keeps them for reuse, with two caches behind one lookup:
 * open faces by weight and size, and finished labels by text and layout. Get looks for the label
 * first, and on a miss takes a face from Font, renders a surface and uploads it. Labels age by a
 * frame counter that EndFrame advances, while faces stay open until the cache is destroyed.
 */
#include "frontends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/io/Log.h"

namespace frontend {

namespace {
constexpr uint64_t kUnusedFrames = 120;
constexpr int kMaxPixelSize = 512;

// The face from the bytes the locator read; they outlive every face opened from them.
TTF_Font* OpenFace(const FontLocator::Fonts& fonts, bool bold, int pixelSize) {
    const std::shared_ptr<const std::string>& bytes = bold ? fonts.boldBytes : fonts.regularBytes;
    if (!bytes) {
        TTF_SetError("the font file was not read");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the face or when opening fails, so
    // it is not closed here.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLocator::Fonts fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

bool TextCache::CheckFonts(const FontLocator::Fonts& fonts, std::string* error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    for (const bool bold : {false, true}) {
        // Any positive size would do for this check; the face is closed again at once, unlike in
        // Open, where it stays in the cache.
        TTF_Font* font = OpenFace(fonts, bold, 32);
        if (!font) {
            if (error) {
                *error = "cannot open the font " + (bold ? fonts.bold : fonts.regular) + ": " +
                         TTF_GetError();
            }
            return false;
        }
        TTF_CloseFont(font);
    }
    return true;
}

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* renderer, const FontLocator::Fonts& fonts,
                                           std::string* error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<TextCache> cache(new TextCache(renderer, fonts));
    for (bool bold : {false, true}) {
        if (!cache->Font(bold, 32)) {
            if (error) {
                *error = "cannot open the font " + (bold ? fonts.bold : fonts.regular) + ": " +
                         TTF_GetError();
            }
            return nullptr;
        }
    }
    return cache;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : labels_) SDL_DestroyTexture(entry.label.texture);
    // Closed in the destructor body, while fonts_ still holds the bytes that the faces read from.
    // SDL_ttf must also still be running at this point.
    for (auto& [key, font] : faces_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* font = OpenFace(fonts_, bold, pixelSize);
    if (!font) return nullptr;
    // With no real bold face the weight is imitated by SDL_ttf. The style belongs to the face, and
    // bold is part of the key, so regular labels are not affected.
    if (bold && fonts_.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_[key] = font;
    return font;
}

const TextCache::Label* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, Align align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Limited before the key is built, so sizes 600 and 512 share one face and one label.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const auto key = std::make_tuple(text, pixelSize, bold, wrapWidth, static_cast<int>(align));
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.label;
    }
    TTF_Font* font = Font(bold, pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int w = 0, h = 0;
    const bool multiLine = text.find('\n') != std::string::npos;
    SDL_Surface* surface = nullptr;
    // The plain renderer does not break lines, so it is used when there is no newline and the text
    // fits. With wrapWidth 200, a label 180 pixels wide is drawn plainly and one 240 wide is
    // wrapped. If measuring fails, the wrapping branch is taken.
    if (!multiLine &&
        (wrapWidth <= 0 || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= wrapWidth))) {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    } else {
        // Alignment is state of the shared face, so it is set again before each wrapped render;
        // otherwise the previous label's alignment would carry over.
        TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        // A width of 0 makes SDL_ttf break at newlines alone, which is what multi-line text
        // without a wrap limit needs.
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                 static_cast<Uint32>(std::max(0, wrapWidth)));
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is copied out before the surface is freed.
    Label label{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto [it, inserted] = labels_.emplace(key, Entry{label, frame_});
    // The pointer stays good while other labels are added, but EndFrame may remove the entry once
    // it has gone unused for more than 120 frames, so callers should ask again each frame.
    return &it->second.label;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.label.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace frontend

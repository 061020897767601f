/*
 * Chooses the regular and bold font files and loads their bytes. A path given by the caller serves
 * for both faces and leaves fontconfig out of it; otherwise Match asks fontconfig for each face
 * and ReadFont loads what it names. The regular face is required, while a bold one that is missing
 * or unreadable falls back to the regular bytes with synthesiseBold set.
 */
#include "frontends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "engine/io/InputLimits.h"
#include "engine/io/TextFile.h"

namespace frontend {

namespace {

// The file's bytes, or null with `*reason` ("cannot read <path>: <why>").
std::shared_ptr<const std::string> ReadFont(const std::string& path, std::string* reason) {
    auto bytes = std::make_shared<std::string>();
    if (!engine::TextFile::ReadAll(path, bytes.get(), reason, engine::InputLimits::kMaxFontBytes)) {
        return nullptr;
    }
    return bytes;
}

// The file fontconfig picks for `pattern`, or "".
std::string Match(FcConfig* config, const char* pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return "";
    // Both substitutions must come before FcFontMatch: they apply the user's configuration and
    // fill in defaults the pattern leaves open.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path belongs to the match, so it is copied before FcPatternDestroy frees it.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

}  // namespace

std::optional<FontLocator::Fonts> FontLocator::Locate(const std::string& explicitPath,
                                                      std::string* error) {
    std::string reason;
    if (!explicitPath.empty()) {
        auto bytes = ReadFont(explicitPath, &reason);
        if (!bytes) {
            if (error) *error = reason;
            return std::nullopt;
        }
        return Fonts{explicitPath, explicitPath, bytes, bytes, true};
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        if (error) *error = "fontconfig could not be initialised; give a font file with --font";
        return std::nullopt;
    }
    Fonts fonts;
    fonts.regular = Match(config, "DejaVu Sans:style=Book");
    fonts.bold = Match(config, "DejaVu Sans:weight=bold");
    FcConfigDestroy(config);
    if (!fonts.regular.empty()) fonts.regularBytes = ReadFont(fonts.regular, &reason);
    if (!fonts.regularBytes) {
        if (error) {
            *error =
                "no sans-serif font found (install fonts-dejavu-core, or give a font file "
                "with --font)";
        }
        return std::nullopt;
    }
    // When fontconfig has no separate bold file it can name the same one twice; the bytes are then
    // shared instead of read again.
    if (fonts.bold == fonts.regular) {
        fonts.boldBytes = fonts.regularBytes;
        // An empty name skips the read, and a failed read leaves boldBytes null; both end in the
        // fallback.
        fonts.synthesiseBold = true;
    } else if (fonts.bold.empty() || !(fonts.boldBytes = ReadFont(fonts.bold, &reason))) {
        fonts.bold = fonts.regular;
        fonts.boldBytes = fonts.regularBytes;
        fonts.synthesiseBold = true;
    }
    return fonts;
}

}  // namespace frontend

/*
 * Settles on a regular and a bold font file and tests that they can be opened. A path from the
 * caller skips fontconfig and serves for both faces; otherwise Match asks fontconfig for each face
 * in turn. Without a regular face the search fails, while a lost bold face falls back to the
 * regular file with synthesiseBold set.
 */
#include "frontends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace frontend {

namespace {

bool Readable(const std::string& path, std::string* reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

// The file fontconfig picks for `pattern`, or "".
std::string Match(FcConfig* config, const char* pattern) {
    // Parses the name into a pattern this function owns. The configuration's rules and then the
    // defaults must be applied to it before FcFontMatch, which expects a completed pattern.
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return "";
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // `path` points into `match`, so it is copied before the pattern is destroyed.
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
        if (!Readable(explicitPath, &reason)) {
            if (error) *error = "cannot read the font file " + explicitPath + ": " + reason;
            return std::nullopt;
        }
        return Fonts{explicitPath, explicitPath, true};
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        if (error) *error = "fontconfig could not be initialised; give a font file with --font";
        return std::nullopt;
    }
    Fonts fonts;
    fonts.regular = Match(config, "DejaVu Sans:style=Book");
    fonts.bold = Match(config, "DejaVu Sans:weight=bold");
    // The names are already copied into `fonts`, so the configuration can go.
    FcConfigDestroy(config);
    if (fonts.regular.empty() || !Readable(fonts.regular, &reason)) {
        if (error) {
            *error =
                "no sans-serif font found (install fonts-dejavu-core, or give a font file "
                "with --font)";
        }
        return std::nullopt;
    }
    if (fonts.bold.empty() || !Readable(fonts.bold, &reason)) {
        fonts.bold = fonts.regular;
        fonts.synthesiseBold = true;
    } else if (fonts.bold == fonts.regular) {
        // Fontconfig gives its nearest match, so a system without a bold face can return the
        // regular file for both requests.
        fonts.synthesiseBold = true;
    }
    return fonts;
}

}  // namespace frontend

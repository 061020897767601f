#pragma once

#include <optional>
#include <string>

namespace frontend {

// Finds the font files for the game's text: DejaVu Sans and DejaVu Sans Bold as the art guide
// asks, or fontconfig's best sans-serif match for them; or one file given on the command line
// for both (bold is then drawn by emboldening it).
class FontLocator {
public:
    struct Fonts {
        std::string regular;
        std::string bold;
        // Bold must be made from the regular face.
        bool synthesiseBold = false;
    };

    // Nothing, with `*error` saying why, when no font file can be found or read.
    static std::optional<Fonts> Locate(const std::string& explicitPath, std::string* error);
};

}  // namespace frontend

#pragma once

#include <memory>
#include <optional>
#include <string>

namespace frontend {

// Finds the font files for the game's text: DejaVu Sans and DejaVu Sans Bold as the art guide
// asks, or fontconfig's best sans-serif match for them; or one file given on the command line
// for both (bold is then drawn by emboldening it). The files are read whole through the bounded
// reader, so a FIFO, a device or an oversized file is refused before the font library sees it.
class FontLocator {
public:
    struct Fonts {
        std::string regular;
        std::string bold;
        // The files' bytes, which the fonts are opened from.
        std::shared_ptr<const std::string> regularBytes;
        std::shared_ptr<const std::string> boldBytes;
        // Bold must be made from the regular face.
        bool synthesiseBold = false;
    };

    // Nothing, with `*error` saying why, when no font file can be found or read; for a file
    // given on the command line that is the reader's "cannot read <path>: <reason>".
    static std::optional<Fonts> Locate(const std::string& explicitPath, std::string* error);
};

}  // namespace frontend

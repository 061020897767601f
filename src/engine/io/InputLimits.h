#pragma once

#include <cstddef>

namespace engine {

// The limits of the bounded readers (`TextFile::ReadAll`, `JsonValue::Parse`), their defaults: a
// file over one of them is refused with one error naming the file and the limit, instead of costing
// minutes of CPU, gigabytes of memory or the stack. What a level may hold is the game's business
// (game/configs/LevelLimits.h).
struct InputLimits {
    // Largest file read whole. The shipped catalogue of 200 levels is under 200 KB.
    static constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u;
    // Largest font file read whole. DejaVu Sans is under 1 MB; a wide font given with --font
    // (a CJK face, say) may be 20 MB.
    static constexpr size_t kMaxFontBytes = 32u * 1024u * 1024u;
    // Deepest nesting of arrays and objects in a JSON document. Our files nest 4 deep; the
    // parser and the document's destructor recurse once per level.
    static constexpr int kMaxJsonDepth = 64;
};

}  // namespace engine

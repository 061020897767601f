#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The limits every reader of outside files holds to: the game, the simulator and the level
// tools alike. Anything over one of them is refused with one error naming the file and the
// limit, instead of costing minutes of CPU, gigabytes of memory or the stack.
struct InputLimits {
    // Largest file read whole. The shipped catalogue of 200 levels is under 200 KB.
    static constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u;
    // Deepest nesting of arrays and objects in a JSON document. Our files nest 4 deep; the
    // parser and the document's destructor recurse once per level.
    static constexpr int kMaxJsonDepth = 64;
    // Longest side of a level's board, in cells: the value board's bit rows hold 32.
    static constexpr int32_t kMaxBoardSide = 32;
    // Most entries in one list of a level (tiles, saws, rotators, arms, solution steps).
    static constexpr size_t kMaxLevelEntries = 4096;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::rules {

class ValueBoard;

/// The keys a search files value boards under.
class PositionKey {
public:
    /// Hash of the whole changing state, moves included.
    static size_t Hash(const ValueBoard& board);
    /// Hash of the position alone, `moves` left out: what a search keys its table on.
    static size_t PositionHash(const ValueBoard& board);
    /// The position written compactly into `*out` (replacing it): a nibble per cell for its
    /// tile, then per rotator its turns and carried entries. Saws and carriers follow from
    /// those, so two boards of one level have the same key exactly when `SamePosition` holds.
    static void Pack(const ValueBoard& board, std::string* out);
    /// The board `Pack` wrote `packed` from, rebuilt on `start` (the level's first position,
    /// whose fixed part it shares), moves as in `start`. Pieces are only ever let go, so the
    /// rotators can hold no more than `start` does. False with `*error` when `packed` cannot be
    /// a position of that level: another size, a value out of range, a piece that never was
    /// there, more tiles than the level has, or a carried piece standing where none is.
    static bool Unpack(const ValueBoard& start, std::string_view packed, ValueBoard* out,
                       std::string* error);
};

}  // namespace game::rules

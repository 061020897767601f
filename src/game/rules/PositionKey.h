#pragma once

#include <cstddef>
#include <string>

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
};

}  // namespace game::rules

#pragma once

#include <cstdint>
#include <vector>

namespace game::rules {

class ValueBoard;

/// What a search may know about a board without playing it: a lower bound on the taps that clear
/// it and a tap that may safely go first. The facts they rest on depend only on the level (where
/// carried saws can reach, which carried tiles a turn may cut), so they are worked out once when
/// the board is built and shared by every copy of it.
class SearchBounds {
public:
    /// The facts of `board`, freshly assembled (nothing tapped yet).
    static SearchBounds Of(const ValueBoard& board);

    /// A lower bound on the taps that clear the board: a free tile where no carried saw can
    /// ever come, or a carried one that can never be turned onto a saw, can only leave when it
    /// is tapped itself, and such a tap removes nothing else; the other tiles leave at most M a
    /// tap, M being the most one rotator's turn can cut (its saws one tile each, its tiles that
    /// may land on saws), and at least one. It drops by at most one per tap.
    static int32_t LowerBoundTaps(const ValueBoard& board);

    /// A tap some shortest solution from here begins with, when one is plain to see; `kNoCell`
    /// otherwise. It is a free tile that leaves the board (or meets a saw) when tapped now, where
    /// no carried saw can come, and that nothing else could ever notice: no other tile could
    /// scan any cell on its line (a tile scans its own line up to the first rotator, a carried
    /// one from each cell its arm can turn to, where it could also be refused). Such a tile must
    /// be tapped once in any solution and changes nothing for the other taps, so it may as well
    /// go first. The first in cell order is given.
    static int32_t SafeTap(const ValueBoard& board);

private:
    // Cells some carried saw passes over in one of its four arm positions: the only cells where
    // a free tile can die without being tapped.
    std::vector<bool> sawReach_;
    // The most tiles one tap can remove.
    int32_t maxRemovedByTap_ = 1;
    // Per rotator and entry: a carried tile there could land on a saw that is not its rotator's
    // (a free one, or one another rotator sweeps) and be cut without a tap.
    std::vector<std::vector<bool>> mayBeCut_;
};

}  // namespace game::rules

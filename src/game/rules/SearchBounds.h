#pragma once

#include <cstddef>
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
    /// What `LowerBoundTaps` gives for a board that can never be cleared: far above any budget
    /// a search runs under, and small enough that adding taps to it cannot overflow.
    static constexpr int32_t kNeverCleared = 1 << 29;

    /// The facts of `board`, freshly assembled (nothing tapped yet).
    static SearchBounds Of(const ValueBoard& board);

    /// A lower bound on the taps that clear the board, `kNeverCleared` when some tile can never
    /// leave. A free tile where no carried saw can ever come, or a carried one that can never be
    /// turned onto a saw, is "own": it can only leave when it is tapped itself, and such a tap
    /// removes nothing else, so each needs a tap of its own. The other tiles leave at most M a
    /// tap, M being the most one rotator's turn can cut (its saws one tile each, its tiles that
    /// may land on saws), and at least one. Nor fewer than the needs for a tap that no one
    /// rotator's turn can meet two of: a rotator holding an own tile that cannot leave from
    /// where its arm stands now must turn; a free tile a carried saw can reach needs a turn of
    /// a rotator sweeping its cell, or a tap of its own; a free own tile that can only leave
    /// into a saw not on its line yet (its line ending at a rotator, or at a free own tile
    /// facing back at it) needs a turn of a rotator sweeping that line. Besides, free own tiles
    /// that block each other round a ring (each lies on the line of the one before, with nothing
    /// between that could ever hold a saw) cost one tap more per ring: whichever of them is
    /// tapped first is still blocked, so that tap does not take it off.
    ///
    /// Where one rotator alone can meet some of those needs and nothing can ever refuse its
    /// quarter turn (every piece it holds stays on the grid in all four arm positions, no saw of
    /// another carrier can stand where its saws go, and no tile but its own can ever come where
    /// its tiles go), each tap turns it exactly a quarter: it then takes as many taps as the
    /// farthest of those needs lies ahead of its arm, in quarter turns. Where such a tile could
    /// only stand in the way of one step from each arm position, a tap turns at most a half, and
    /// three quarters take two taps. A free tile a carried saw can reach whose own tap can never
    /// take it off counts there too: it waits for a saw to land on it.
    ///
    /// A tile can never leave when it is own and its line (or, for a carried one, its line from
    /// each cell its arm can stand in) runs into a rotator, or it stands under one, before any
    /// cell that could ever hold a saw; when two free own tiles face each other with no such
    /// cell between them; and when it is the hidden second tile of a cell.
    static int32_t LowerBoundTaps(const ValueBoard& board);

    /// The part of that bound a person can count on sight, which the player models plan with:
    /// each own tile needs a tap of its own, and the others leave at most M a tap (a hidden second
    /// tile counting as one of them). Never above `LowerBoundTaps`, and never `kNeverCleared`.
    static int32_t CountableTaps(const ValueBoard& board);

    /// A tap some shortest solution from here begins with, when one is plain to see; `kNoCell`
    /// otherwise. It is a free tile that leaves the board (or meets a saw) when tapped now, where
    /// no carried saw can come, and that nothing else could ever notice: no other tile could
    /// scan any cell on its line (a tile scans its own line up to the first rotator, a carried
    /// one from each cell its arm can turn to, where it could also be refused). Such a tile must
    /// be tapped once in any solution and changes nothing for the other taps, so it may as well
    /// go first. The first in cell order is given.
    static int32_t SafeTap(const ValueBoard& board);

private:
    // A set of rotators as bits; one past the 64th stands for any of them, so a set holds at
    // least the rotators it names.
    static uint64_t RotatorBit(size_t r) { return r < 64 ? uint64_t{1} << r : ~uint64_t{0}; }
    // When the free own tile in `cell`, facing `d`, can leave only into a saw on its line before
    // a rotator or a free own tile facing back at it, and none stands there now: the rotators
    // whose saws sweep those cells, one of which must turn first. 0 otherwise.
    static uint64_t SawBringers(const ValueBoard& board, int32_t cell, int32_t d);

    // The quarter turns rotator `r` (below 64), from where it stands, until one of its saws
    // stands on the line of the free own tile in `cell` facing `d` before what ends it (what
    // `SawBringers` scans); 0 when none ever does.
    static int32_t TurnsToSawOnLine(const ValueBoard& board, size_t r, int32_t cell, int32_t d);
    // The quarter turns rotator `r` (below 64) must make from where it stands until one of its
    // saws stands in one of `cells`; 0 when none ever does.
    static int32_t QuartersUntilSawOn(const ValueBoard& board, size_t r,
                                      const std::vector<int32_t>& cells);
    // The most quarter turns one tap of rotator `r` (whose pieces `quarterUnlessTile_` clears)
    // could ever make: 1 when no tile but its own can ever come where its held tiles go, else
    // up to the first step whose cells no such tile can reach, from the worst arm position.
    static int32_t MostQuartersATap(const ValueBoard& board, size_t r);

    // Cells some carried saw passes over in one of its four arm positions: the only cells where
    // a free tile can die without being tapped.
    std::vector<bool> sawReach_;
    // Per cell, the rotators whose saws can land there.
    std::vector<uint64_t> sweptBy_;
    // Cells that could ever hold a saw: the free saws, which never move, and `sawReach_`.
    std::vector<bool> sawMayBe_;
    // Per cell, bit d: a free tile there facing d could leave by its own tap some day, its line
    // reaching the edge or a cell in `sawMayBe_` before any rotator (the cell itself naming no
    // rotator, which would take the tap).
    std::vector<uint8_t> mayLeave_;
    // Per rotator and entry, bit t: the carried tile there could leave by its own tap while its
    // rotator stands at t quarter turns.
    std::vector<std::vector<uint8_t>> carriedMayLeave_;
    // The most tiles one tap can remove.
    int32_t maxRemovedByTap_ = 1;
    // Per rotator and entry: a carried tile there could land on a saw that is not its rotator's
    // (a free one, or one another rotator sweeps) and be cut without a tap.
    std::vector<std::vector<bool>> mayBeCut_;
    // Per rotator: nothing but a tile could refuse its quarter turn, whatever it still holds: all
    // its pieces stay on the grid in every arm position and no saw of another carrier (free, or
    // swept by another rotator) stands where its saws pass.
    std::vector<bool> quarterUnlessTile_;
};

}  // namespace game::rules

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/rules/CellOccupancy.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace game::rules {

/// One node of a hand: the cell it covers and the piece collected there (`kNone` for an empty
/// node, which still keeps its entry).
struct HandNode {
    int32_t cell = kNoCell;
    PieceKind piece = PieceKind::kNone;
};

/// The layout of the hand in one direction slot.
struct HandLayout {
    /// The record named this direction. An unnamed slot stays empty.
    bool built = false;
    /// The length the record asked for.
    int32_t recordedLength = 0;
    /// `handLength`: the nodes that lie on the grid, 0 .. recordedLength. One arm segment and one
    /// `childList` entry per node.
    int32_t length = 0;
    /// Entry k is node k + 1 (k from 0), the cell k + 1 steps from the rotator; `nodes.size()` is
    /// `length`.
    std::vector<HandNode> nodes;
};

enum class IgnoredPairReason : uint8_t {
    kBadDirection,        // the direction code is not 0..3: skipped without a word
    kDuplicateDirection,  // the slot was already built: the caller logs `DuplicateHandWarning`
};

/// A (direction, length) pair of the record that built nothing.
struct IgnoredHandPair {
    int32_t pairIndex = 0;  // k for the entries 2k, 2k + 1
    int32_t direction = 0;
    int32_t length = 0;
    IgnoredPairReason reason = IgnoredPairReason::kBadDirection;
};

/// What a rotator is built from: its four hand slots, indexed by direction code.
struct RotatorLayout {
    std::array<HandLayout, 4> hands;
    std::vector<IgnoredHandPair> ignored;
    /// The record's `hands` had an odd count; its last entry was not read.
    bool oddEntryIgnored = false;
};

/// Lays out the rotator standing in `rotatorCell` from the record's flat `hands` list, read as
/// (direction, length) pairs in order:
/// - a pair builds the slot of its direction; a direction outside 0..3 is skipped, and a pair for a
///   slot already built (even with length 0) is ignored so a hand is never laid out twice;
/// - a hand reaches `length` cells outward but stops at the grid's edge, judged by column and row;
///   a length below 1 builds a hand with no nodes;
/// - every node keeps one entry, empty when it holds no piece, so entry k is always node k + 1;
/// - a node holding a tile collects the tile (never the saw beside it), otherwise a saw; cells of
///   other rotators are passed over; a piece some other rotator already carries is not collected
///   again, so no piece ever has two carriers.
/// The board must hold every tile and saw of the level, and the rotators laid out earlier must
/// already be reflected in `TileCarrier` / `SawCarrier`.
template <CellOccupancy Board>
RotatorLayout AssembleRotator(const Grid& grid, int32_t rotatorCell, std::span<const int32_t> hands,
                              const Board& board) {
    RotatorLayout layout;
    layout.oddEntryIgnored = hands.size() % 2 != 0;
    const int32_t pairs = static_cast<int32_t>(hands.size() / 2);
    for (int32_t k = 0; k < pairs; ++k) {
        const int32_t d = hands[2 * k];
        const int32_t len = hands[2 * k + 1];
        if (!IsDirection(d)) {
            layout.ignored.push_back({k, d, len, IgnoredPairReason::kBadDirection});
            continue;
        }
        HandLayout& hand = layout.hands[d];
        if (hand.built) {
            layout.ignored.push_back({k, d, len, IgnoredPairReason::kDuplicateDirection});
            continue;
        }
        hand.built = true;
        hand.recordedLength = len;
        for (int32_t n = 1; n <= len; ++n) {
            const int32_t cell = grid.CellAt(rotatorCell, d, n);
            if (cell == kNoCell) break;
            HandNode node{cell, PieceKind::kNone};
            if (board.HasTile(cell)) {
                if (board.TileCarrier(cell) == kNoCell) node.piece = PieceKind::kTile;
            } else if (board.HasSaw(cell)) {
                if (board.SawCarrier(cell) == kNoCell) node.piece = PieceKind::kSaw;
            }
            hand.nodes.push_back(node);
        }
        hand.length = static_cast<int32_t>(hand.nodes.size());
    }
    return layout;
}

/// The warning for a record that names a hand direction twice; it names the rotator's cell.
std::string DuplicateHandWarning(const Grid& grid, int32_t rotatorCell, int32_t direction);

/// Inclusive range of arm segments to hide; empty when `first > last`.
struct SegmentRange {
    int32_t first = 0;
    int32_t last = -1;
    bool Empty() const { return first > last; }
};

/// After a tile has left its hand (its entry already emptied in `entries`), the segments to hide
/// so the visible arm ends at the farthest piece still carried: from `entries.size() - t` up to
/// `segmentCount - 1`, t being the number of empty entries at the end. Releasing a nearer piece
/// hides nothing while a farther one is still carried.
SegmentRange SegmentsToHide(std::span<const PieceKind> entries, int32_t segmentCount);

}  // namespace game::rules

#include "game/rules/SearchBounds.h"

#include <algorithm>

#include "game/rules/Direction.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

SearchBounds SearchBounds::Of(const ValueBoard& board) {
    SearchBounds bounds;
    const ValueBoard::Layout& layout = *board.layout_;
    const Grid& g = layout.grid;
    const std::vector<ValueBoard::RotatorLayout>& rotators = layout.rotators;
    bounds.sawReach_.assign(static_cast<size_t>(g.CellCount()), false);
    // Saws stay carried for good and keep their distance: they sweep four cells each.
    for (const ValueBoard::RotatorLayout& rotator : rotators) {
        for (const ValueBoard::HandEntry& e : rotator.entries) {
            if (e.piece != PieceKind::kSaw) continue;
            for (int32_t d = 0; d < 4; ++d) {
                const int32_t reach = g.CellAt(rotator.cell, d, e.node);
                if (reach != kNoCell) bounds.sawReach_[static_cast<size_t>(reach)] = true;
            }
        }
    }

    // Which carried tiles may be cut on arrival, and how many tiles one turn can cut at most.
    const auto sweptByOther = [&](int32_t cell, size_t own) {
        for (size_t o = 0; o < rotators.size(); ++o) {
            if (o == own) continue;
            for (const ValueBoard::HandEntry& e : rotators[o].entries) {
                if (e.piece != PieceKind::kSaw) continue;
                for (int32_t d = 0; d < 4; ++d) {
                    if (g.CellAt(rotators[o].cell, d, e.node) == cell) return true;
                }
            }
        }
        return false;
    };
    bounds.mayBeCut_.resize(rotators.size());
    for (size_t r = 0; r < rotators.size(); ++r) {
        const ValueBoard::RotatorLayout& rotator = rotators[r];
        int32_t cuts = 0;
        bounds.mayBeCut_[r].assign(rotator.entries.size(), false);
        for (size_t e = 0; e < rotator.entries.size(); ++e) {
            const ValueBoard::HandEntry& entry = rotator.entries[e];
            if (entry.piece == PieceKind::kSaw) ++cuts;
            if (entry.piece != PieceKind::kTile) continue;
            bool may = false;
            for (int32_t d = 0; d < 4 && !may; ++d) {
                const int32_t q = g.CellAt(rotator.cell, d, entry.node);
                if (q == kNoCell) continue;
                may = board.cells_[static_cast<size_t>(q)].saw == ValueBoard::kFreeSaw ||
                      sweptByOther(q, r);
            }
            bounds.mayBeCut_[r][e] = may;
            cuts += may ? 1 : 0;
        }
        bounds.maxRemovedByTap_ = std::max(bounds.maxRemovedByTap_, cuts);
    }
    return bounds;
}

int32_t SearchBounds::LowerBoundTaps(const ValueBoard& board) {
    const SearchBounds& bounds = board.layout_->bounds;
    int32_t ownTaps = 0;
    // A hidden second tile never leaves.
    int32_t others = board.remainBlocks_ > board.TileCount() ? 1 : 0;
    const std::vector<bool>& reach = bounds.sawReach_;
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].tile < 0) continue;
        const uint8_t carrier = cells[c].tileCarrier;
        const bool own = carrier == ValueBoard::kFree
                             ? !reach[c]
                             : !bounds.mayBeCut_[carrier - 1u][cells[c].tileEntry];
        if (own) {
            ++ownTaps;
        } else {
            ++others;
        }
    }
    const int32_t m = bounds.maxRemovedByTap_;
    return ownTaps + (others + m - 1) / m;
}

int32_t SearchBounds::SafeTap(const ValueBoard& board) {
    const Grid& g = board.grid();
    const auto count = static_cast<size_t>(g.CellCount());
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    const std::vector<ValueBoard::RotatorLayout>& rotators = board.layout_->rotators;
    // How many tiles could ever scan each cell (two standing for "more than one"). A free tile
    // scans its own line; a carried one keeps its direction while its arm turns, so it scans
    // from each of the four cells the arm can bring it to, and a tile in one of those cells
    // could refuse a turn.
    thread_local std::vector<uint8_t> scanners;
    scanners.assign(count, 0);
    const auto scanFrom = [&](int32_t from, int32_t d) {
        for (int32_t k = 1;; ++k) {
            const int32_t ahead = g.CellAt(from, d, k);
            if (ahead == kNoCell || board.HasRotator(ahead)) break;
            uint8_t& n = scanners[static_cast<size_t>(ahead)];
            if (n < 2) ++n;
        }
    };
    bool any = false;
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        const ValueBoard::CellState& c = cells[static_cast<size_t>(cell)];
        if (c.tile < 0) continue;
        if (c.tileCarrier == ValueBoard::kFree) {
            if (!IsDirection(c.tile)) continue;
            any = true;
            scanFrom(cell, c.tile);
            continue;
        }
        const ValueBoard::RotatorLayout& rotator = rotators[c.tileCarrier - 1u];
        const int32_t node = rotator.entries[c.tileEntry].node;
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t q = g.CellAt(rotator.cell, d, node);
            if (q == kNoCell) continue;
            scanners[static_cast<size_t>(q)] = 2;
            if (IsDirection(c.tile)) scanFrom(q, c.tile);
        }
    }
    if (!any) return kNoCell;
    const std::vector<bool>& reach = board.layout_->bounds.sawReach_;
    const auto unseen = [&](int32_t cell, uint8_t own) {
        return scanners[static_cast<size_t>(cell)] == own;
    };
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        const ValueBoard::CellState& c = cells[static_cast<size_t>(cell)];
        if (c.tile < 0 || c.tileCarrier != ValueBoard::kFree || !IsDirection(c.tile)) continue;
        if (reach[static_cast<size_t>(cell)] || !unseen(cell, 0)) continue;
        // Its own tap must take it off now; a rotator's cell takes the tap itself.
        if (board.RotatorAt(cell) >= 0 || !board.TapRemoves(cell, nullptr)) continue;
        // Its own line counts it once.
        bool alone = true;
        for (int32_t k = 1; alone; ++k) {
            const int32_t ahead = g.CellAt(cell, c.tile, k);
            if (ahead == kNoCell || board.HasRotator(ahead)) break;
            alone = unseen(ahead, 1);
        }
        if (alone) return cell;
    }
    return kNoCell;
}

}  // namespace game::rules

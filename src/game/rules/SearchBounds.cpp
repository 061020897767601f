#include "game/rules/SearchBounds.h"

#include <algorithm>
#include <bit>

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
    bounds.sweptBy_.assign(static_cast<size_t>(g.CellCount()), 0);
    for (size_t r = 0; r < rotators.size(); ++r) {
        const ValueBoard::RotatorLayout& rotator = rotators[r];
        for (const ValueBoard::HandEntry& e : rotator.entries) {
            if (e.piece != PieceKind::kSaw) continue;
            for (int32_t d = 0; d < 4; ++d) {
                const int32_t reach = g.CellAt(rotator.cell, d, e.node);
                if (reach == kNoCell) continue;
                bounds.sawReach_[static_cast<size_t>(reach)] = true;
                bounds.sweptBy_[static_cast<size_t>(reach)] |= RotatorBit(r);
            }
        }
    }

    const auto count = static_cast<size_t>(g.CellCount());
    bounds.sawMayBe_ = bounds.sawReach_;
    for (size_t c = 0; c < count; ++c) {
        if (board.cells_[c].saw == ValueBoard::kFreeSaw) bounds.sawMayBe_[c] = true;
    }
    // Rotators never move and saws are the only way off besides the edge, so whether a tile's
    // line can ever let it off depends on the level alone.
    const std::vector<int16_t>& rotatorAt = layout.rotatorAt;
    bounds.mayLeave_.assign(count, 0);
    for (int32_t c = 0; c < g.CellCount(); ++c) {
        if (rotatorAt[static_cast<size_t>(c)] >= 0) continue;
        for (int32_t d = 0; d < 4; ++d) {
            bool leaves = true;
            for (int32_t k = 1;; ++k) {
                const int32_t ahead = g.CellAt(c, d, k);
                if (ahead == kNoCell || bounds.sawMayBe_[static_cast<size_t>(ahead)]) break;
                if (rotatorAt[static_cast<size_t>(ahead)] >= 0) {
                    leaves = false;
                    break;
                }
            }
            if (leaves) bounds.mayLeave_[static_cast<size_t>(c)] |= static_cast<uint8_t>(1u << d);
        }
    }
    bounds.carriedMayLeave_.resize(rotators.size());
    for (size_t r = 0; r < rotators.size(); ++r) {
        const ValueBoard::RotatorLayout& rotator = rotators[r];
        bounds.carriedMayLeave_[r].assign(rotator.entries.size(), 0);
        for (size_t e = 0; e < rotator.entries.size(); ++e) {
            const ValueBoard::HandEntry& entry = rotator.entries[e];
            if (entry.piece != PieceKind::kTile) continue;
            const int32_t home = g.CellAt(rotator.cell, entry.hand, entry.node);
            const int32_t direction = board.cells_[static_cast<size_t>(home)].tile;
            if (!IsDirection(direction)) continue;
            for (int32_t t = 0; t < 4; ++t) {
                const int32_t at = g.CellAt(rotator.cell, TurnClockwise(entry.hand, t), entry.node);
                if (at == kNoCell) continue;
                if ((bounds.mayLeave_[static_cast<size_t>(at)] >> direction) & 1u) {
                    bounds.carriedMayLeave_[r][e] |= static_cast<uint8_t>(1u << t);
                }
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

    // Off-grid arms and other carriers' saws are fixed by the level, so only tiles are left to
    // decide, position by position.
    bounds.quarterUnlessTile_.assign(rotators.size(), true);
    for (size_t r = 0; r < rotators.size(); ++r) {
        const ValueBoard::RotatorLayout& rotator = rotators[r];
        for (const ValueBoard::HandEntry& entry : rotator.entries) {
            if (entry.piece != PieceKind::kTile && entry.piece != PieceKind::kSaw) continue;
            bool safe = true;
            for (int32_t d = 0; d < 4 && safe; ++d) {
                const int32_t at = g.CellAt(rotator.cell, d, entry.node);
                safe = at != kNoCell &&
                       (entry.piece == PieceKind::kTile ||
                        (board.cells_[static_cast<size_t>(at)].saw != ValueBoard::kFreeSaw &&
                         !sweptByOther(at, r)));
            }
            if (!safe) {
                bounds.quarterUnlessTile_[r] = false;
                break;
            }
        }
    }
    return bounds;
}

namespace {

// Rings among the free own tiles, each tile's edges leading to the free own tiles on its line:
// counts rings that share no tile, taking them as a depth-first walk meets them.
class Rings {
public:
    void Clear(size_t cells) {
        node_.assign(cells, -1);
        first_.clear();
        targets_.clear();
    }
    // Tiles are added in cell order, each followed by its edges.
    void AddTile(int32_t cell) {
        node_[static_cast<size_t>(cell)] = static_cast<int32_t>(first_.size());
        first_.push_back(static_cast<int32_t>(targets_.size()));
    }
    void AddEdge(int32_t toCell) { targets_.push_back(toCell); }

    int32_t CountDisjoint() {
        const size_t n = first_.size();
        if (n < 3) return 0;
        first_.push_back(static_cast<int32_t>(targets_.size()));
        state_.assign(n, kUnseen);
        int32_t rings = 0;
        for (size_t start = 0; start < n; ++start) {
            if (state_[start] != kUnseen) continue;
            // One walk from `start`; a ring found marks its tiles used, and the walk starts over
            // from the next unseen tile, so no tile serves two rings.
            stack_.clear();
            stack_.push_back({static_cast<int32_t>(start), first_[start]});
            state_[start] = kOnPath;
            while (!stack_.empty()) {
                Frame& top = stack_.back();
                if (top.next == first_[static_cast<size_t>(top.node) + 1]) {
                    state_[static_cast<size_t>(top.node)] = kDone;
                    stack_.pop_back();
                    continue;
                }
                const int32_t to =
                    node_[static_cast<size_t>(targets_[static_cast<size_t>(top.next++)])];
                if (to < 0) continue;
                uint8_t& seen = state_[static_cast<size_t>(to)];
                if (seen == kOnPath) {
                    ++rings;
                    // Every tile on the path is spent: the ring's own, and the ones leading to
                    // it, which may not be reused by a later ring through a tile of this one.
                    for (const Frame& f : stack_) state_[static_cast<size_t>(f.node)] = kDone;
                    stack_.clear();
                    break;
                }
                if (seen != kUnseen) continue;
                seen = kOnPath;
                stack_.push_back({to, first_[static_cast<size_t>(to)]});
            }
        }
        return rings;
    }

private:
    static constexpr uint8_t kUnseen = 0;
    static constexpr uint8_t kOnPath = 1;
    static constexpr uint8_t kDone = 2;
    struct Frame {
        int32_t node;
        int32_t next;
    };
    std::vector<int32_t> node_;     // per cell, the tile's node, -1 for none
    std::vector<int32_t> first_;    // per node, its first edge in `targets_`
    std::vector<int32_t> targets_;  // edge targets, as cells
    std::vector<uint8_t> state_;
    std::vector<Frame> stack_;
};

}  // namespace

uint64_t SearchBounds::SawBringers(const ValueBoard& board, int32_t cell, int32_t d) {
    const Grid& g = board.grid();
    const SearchBounds& bounds = board.layout_->bounds;
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    const std::vector<int16_t>& rotatorAt = board.layout_->rotatorAt;
    const int32_t ahead = g.CellsAhead(cell, d);
    const int32_t step = g.StepOffset(d);
    uint64_t bringers = 0;
    for (int32_t k = 1, at = cell + step; k <= ahead; ++k, at += step) {
        const auto a = static_cast<size_t>(at);
        if (rotatorAt[a] >= 0) return bringers;
        const ValueBoard::CellState& other = cells[a];
        if (other.tile == (d + 2) % 4 && other.tileCarrier == ValueBoard::kFree &&
            !bounds.sawReach_[a]) {
            return bringers;
        }
        if (other.saw != ValueBoard::kNoSaw) return 0;  // a saw is there already
        bringers |= bounds.sweptBy_[a];
    }
    return 0;  // its line runs off the board
}

int32_t SearchBounds::TurnsToSawOnLine(const ValueBoard& board, size_t r, int32_t cell, int32_t d) {
    const Grid& g = board.grid();
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    const std::vector<int16_t>& rotatorAt = board.layout_->rotatorAt;
    const std::vector<bool>& reach = board.layout_->bounds.sawReach_;
    // The cells SawBringers looks at: up to the rotator or the own tile facing back.
    thread_local std::vector<int32_t> line;
    line.clear();
    const int32_t ahead = g.CellsAhead(cell, d);
    const int32_t step = g.StepOffset(d);
    for (int32_t k = 1, at = cell + step; k <= ahead; ++k, at += step) {
        const auto a = static_cast<size_t>(at);
        if (rotatorAt[a] >= 0) break;
        const ValueBoard::CellState& other = cells[a];
        if (other.tile == (d + 2) % 4 && other.tileCarrier == ValueBoard::kFree && !reach[a]) {
            break;
        }
        line.push_back(at);
    }
    return QuartersUntilSawOn(board, r, line);
}

int32_t SearchBounds::QuartersUntilSawOn(const ValueBoard& board, size_t r,
                                         const std::vector<int32_t>& cells) {
    const Grid& g = board.grid();
    const ValueBoard::RotatorLayout& rotator = board.layout_->rotators[r];
    const int32_t turns = board.rotators_[r].turns;
    for (int32_t t = 1; t <= 3; ++t) {
        for (const ValueBoard::HandEntry& e : rotator.entries) {
            if (e.piece != PieceKind::kSaw) continue;
            const int32_t at =
                g.CellAt(rotator.cell, TurnClockwise(e.hand, (turns + t) % 4), e.node);
            if (std::find(cells.begin(), cells.end(), at) != cells.end()) return t;
        }
    }
    return 0;
}

int32_t SearchBounds::MostQuartersATap(const ValueBoard& board, size_t r) {
    const Grid& g = board.grid();
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    const std::vector<ValueBoard::RotatorLayout>& rotators = board.layout_->rotators;
    const std::vector<int16_t>& rotatorAt = board.layout_->rotatorAt;
    const auto count = static_cast<size_t>(g.CellCount());
    // Where each tile standing now could ever be: a free one in its cell, a carried one in the
    // four cells its arm turns to, and either wherever it could come to rest on its line (before
    // a rotator, or before a cell some other tile could hold). Per cell, which tile could stand
    // there (or more than one), and whether only the held tiles of one rotator could.
    constexpr int32_t kNobody = -1;
    constexpr int32_t kSeveral = -2;
    thread_local std::vector<int32_t> tileHere;
    thread_local std::vector<int32_t> onlyArmsOf;
    tileHere.assign(count, kNobody);
    onlyArmsOf.assign(count, kNobody);
    const auto mark = [&](int32_t at, int32_t tile, int32_t arms) {
        const auto a = static_cast<size_t>(at);
        bool changed = false;
        if (tileHere[a] == kNobody) {
            tileHere[a] = tile;
            changed = true;
        } else if (tileHere[a] != tile && tileHere[a] != kSeveral) {
            tileHere[a] = kSeveral;
            changed = true;
        }
        const int32_t want = onlyArmsOf[a] == kNobody || onlyArmsOf[a] == arms ? arms : kSeveral;
        if (onlyArmsOf[a] != want) {
            onlyArmsOf[a] = want;
            changed = true;
        }
        return changed;
    };
    struct Start {
        int32_t cell;
        int32_t tile;
        int32_t direction;
    };
    thread_local std::vector<Start> starts;
    starts.clear();
    // While `r` holds its only tile, that tile stays on its arms, and once it leaves nothing of
    // `r` is left for a tile to refuse: its slides can be left out. Two or more may leave one by
    // one, so theirs count.
    const auto carrier = static_cast<uint8_t>(r + 1);
    const bool oneHeld =
        std::count_if(cells.begin(), cells.end(), [&](const ValueBoard::CellState& c) {
            return c.tile >= 0 && c.tileCarrier == carrier;
        }) <= 1;
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        const ValueBoard::CellState& c = cells[static_cast<size_t>(cell)];
        if (c.tile < 0) continue;
        if (c.tileCarrier == ValueBoard::kFree) {
            mark(cell, cell, kSeveral);
            starts.push_back({cell, cell, c.tile});
            continue;
        }
        const size_t q = c.tileCarrier - 1u;
        const int32_t node = rotators[q].entries[c.tileEntry].node;
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t at = g.CellAt(rotators[q].cell, d, node);
            if (at == kNoCell) continue;
            mark(at, cell, static_cast<int32_t>(q));
            if (!(oneHeld && q == r)) starts.push_back({at, cell, c.tile});
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (const Start& s : starts) {
            // A tile under a rotator never takes a tap; a stuck one never slides.
            if (!IsDirection(s.direction) || rotatorAt[static_cast<size_t>(s.cell)] >= 0) continue;
            for (int32_t k = 1;; ++k) {
                const int32_t at = g.CellAt(s.cell, s.direction, k);
                if (at == kNoCell || rotatorAt[static_cast<size_t>(at)] >= 0) break;
                const int32_t next = g.CellAt(at, s.direction, 1);
                if (next == kNoCell) break;
                const int32_t there = tileHere[static_cast<size_t>(next)];
                const bool blocked = rotatorAt[static_cast<size_t>(next)] >= 0 ||
                                     (there != kNobody && there != s.tile);
                if (blocked && mark(at, s.tile, kSeveral)) changed = true;
            }
        }
    }
    // A step is refused only where a foreign tile could stand in a held tile's way, so from
    // each arm position a tap turns at most up to the first step nothing could refuse.
    const ValueBoard::RotatorLayout& rotator = rotators[r];
    const auto mayRefuse = [&](int32_t turns) {
        for (size_t entry = 0; entry < rotator.entries.size(); ++entry) {
            const ValueBoard::HandEntry& e = rotator.entries[entry];
            // A tile that has left its hand no longer turns with it.
            if (e.piece != PieceKind::kTile ||
                !board.Holds(static_cast<int32_t>(r), static_cast<int32_t>(entry))) {
                continue;
            }
            const int32_t at = g.CellAt(rotator.cell, TurnClockwise(e.hand, turns % 4), e.node);
            if (at == kNoCell) return true;
            const int32_t arms = onlyArmsOf[static_cast<size_t>(at)];
            if (arms != kNobody && arms != static_cast<int32_t>(r)) return true;
        }
        return false;
    };
    int32_t most = 1;
    for (int32_t t = 0; t < 4; ++t) {
        int32_t step = 1;
        while (step < 3 && mayRefuse(t + step)) ++step;
        most = std::max(most, step);
    }
    return most;
}

int32_t SearchBounds::CountableTaps(const ValueBoard& board) {
    const SearchBounds& bounds = board.layout_->bounds;
    int32_t ownTaps = 0;
    int32_t others = board.remainBlocks_ > board.TileCount() ? 1 : 0;
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].tile < 0) continue;
        const uint8_t carrier = cells[c].tileCarrier;
        const bool own = carrier == ValueBoard::kFree
                             ? !bounds.sawReach_[c]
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

int32_t SearchBounds::LowerBoundTaps(const ValueBoard& board) {
    const SearchBounds& bounds = board.layout_->bounds;
    const Grid& g = board.grid();
    int32_t ownTaps = 0;
    int32_t others = 0;
    const std::vector<bool>& reach = bounds.sawReach_;
    const std::vector<ValueBoard::CellState>& cells = board.cells_;
    const std::vector<int16_t>& rotatorAt = board.layout_->rotatorAt;
    // Taps each tile or rotator of which at least one must come besides the own tiles' taps, as
    // the rotators that could answer them: a rotator holding an own tile that cannot leave from
    // where its arm stands must turn; a free tile a carried saw can reach leaves by a turn of
    // one of the rotators whose saws sweep its cell, or by a tap of its own that is not an own
    // tile's; a free own tile that can only leave into a saw not yet on its line waits for a
    // turn of a rotator that sweeps the line.
    thread_local std::vector<uint64_t> needs;
    needs.clear();
    // Per rotator, the most quarter turns one of those needs lies ahead of its arm, where that
    // rotator alone can meet it.
    thread_local std::vector<int32_t> quartersAhead;
    quartersAhead.assign(std::min<size_t>(board.rotators_.size(), 64), 0);
    const auto needQuarters = [&](size_t r, int32_t quarters) {
        if (r < quartersAhead.size() && bounds.quarterUnlessTile_[r]) {
            quartersAhead[r] = std::max(quartersAhead[r], quarters);
        }
    };
    thread_local Rings rings;
    rings.Clear(cells.size());
    int32_t tiles = 0;
    for (size_t c = 0; c < cells.size(); ++c) {
        const ValueBoard::CellState& state = cells[c];
        if (state.tile < 0) continue;
        ++tiles;
        const uint8_t carrier = state.tileCarrier;
        if (carrier != ValueBoard::kFree) {
            const size_t r = carrier - 1u;
            if (bounds.mayBeCut_[r][state.tileEntry]) {
                ++others;
                continue;
            }
            ++ownTaps;
            const uint8_t leaves = bounds.carriedMayLeave_[r][state.tileEntry];
            if (leaves == 0) return kNeverCleared;
            const int32_t turns = board.rotators_[r].turns;
            if (!((leaves >> turns) & 1u)) {
                needs.push_back(RotatorBit(r));
                int32_t t = 1;
                while (!((leaves >> ((turns + t) % 4)) & 1u)) ++t;
                needQuarters(r, t);
            }
            continue;
        }
        if (reach[c]) {
            ++others;
            needs.push_back(bounds.sweptBy_[c]);
            // One that can never leave by its own tap (its line meets a rotator before any
            // cell a saw could reach) waits for a saw to land on it.
            const int32_t d = state.tile;
            if ((!IsDirection(d) || !((bounds.mayLeave_[c] >> d) & 1u)) &&
                std::popcount(bounds.sweptBy_[c]) == 1) {
                const auto r = static_cast<size_t>(std::countr_zero(bounds.sweptBy_[c]));
                thread_local std::vector<int32_t> here(1);
                here[0] = static_cast<int32_t>(c);
                needQuarters(r, QuartersUntilSawOn(board, r, here));
            }
            continue;
        }
        ++ownTaps;
        const int32_t d = state.tile;
        if (!IsDirection(d) || !((bounds.mayLeave_[c] >> d) & 1u)) return kNeverCleared;
        // The free own tiles on its line before anything that could cut it: they must all be
        // gone before it can leave, and one facing back at it never can be.
        const auto cell = static_cast<int32_t>(c);
        rings.AddTile(cell);
        const int32_t ahead = g.CellsAhead(cell, d);
        const int32_t step = g.StepOffset(d);
        for (int32_t k = 1, at = cell + step; k <= ahead; ++k, at += step) {
            const auto a = static_cast<size_t>(at);
            if (bounds.sawMayBe_[a] || rotatorAt[a] >= 0) break;
            const ValueBoard::CellState& other = cells[a];
            if (other.tile < 0 || other.tileCarrier != ValueBoard::kFree) continue;
            if (other.tile == (d + 2) % 4) return kNeverCleared;
            rings.AddEdge(at);
        }
        // A tile whose line ends at a rotator, or at a free own tile facing back at it, can
        // only leave into a saw on the cells before: with none there now, some rotator must
        // bring one first.
        if (const uint64_t bringers = SawBringers(board, cell, d); bringers != 0) {
            needs.push_back(bringers);
            if (std::popcount(bringers) == 1) {
                const auto r = static_cast<size_t>(std::countr_zero(bringers));
                needQuarters(r, TurnsToSawOnLine(board, r, cell, d));
            }
        }
    }
    // A hidden second tile never leaves.
    if (board.remainBlocks_ > tiles) return kNeverCleared;
    const int32_t m = bounds.maxRemovedByTap_;
    // Needs no rotator answers twice take a tap each; the fewest rotators first finds many.
    std::sort(needs.begin(), needs.end(),
              [](uint64_t a, uint64_t b) { return std::popcount(a) < std::popcount(b); });
    uint64_t answered = 0;
    int32_t apart = 0;
    for (const uint64_t need : needs) {
        if (need & answered) continue;
        answered |= need;
        ++apart;
        // A rotator that turns at most so many quarters a tap takes that many taps fewer.
        if (std::popcount(need) != 1) continue;
        const auto r = static_cast<size_t>(std::countr_zero(need));
        if (r < quartersAhead.size() && quartersAhead[r] > 1) {
            const int32_t most = MostQuartersATap(board, r);
            apart += (quartersAhead[r] + most - 1) / most - 1;
        }
    }
    return ownTaps + std::max((others + m - 1) / m, apart) + rings.CountDisjoint();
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

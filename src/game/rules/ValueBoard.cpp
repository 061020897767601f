#include "game/rules/ValueBoard.h"

#include <algorithm>
#include <span>

#include "game/rules/BoardNotation.h"
#include "game/rules/Direction.h"
#include "game/rules/RotatorAssembly.h"

namespace game::rules {

namespace {

// FNV-1a over raw bytes: the state is plain bytes, and the table of a search wants a spread.
class Fnv {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h_ ^= bytes[i];
            h_ *= 1099511628211ull;
        }
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof(T));
    }
    size_t Value() const { return static_cast<size_t>(h_ ^ (h_ >> 29)); }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

ValueBoard::ValueBoard() : layout_(std::make_shared<Layout>()) {}

ValueBoard ValueBoard::FromLevel(const LevelData& level, std::string* error) {
    ValueBoard board;
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w > kMaxSide || h > kMaxSide) {
        if (error)
            *error = "the board is larger than " + std::to_string(kMaxSide) + " cells a side";
        return board;
    }
    auto layout = std::make_shared<Layout>();
    board.layout_ = layout;  // the accessor reads rotator cells through the layout
    layout->grid = Grid{std::max(w, 0), std::max(h, 0)};
    if (w <= 0 || h <= 0) layout->grid = Grid{0, 0};
    const Grid& grid = layout->grid;
    const auto count = static_cast<size_t>(grid.CellCount());
    layout->rotatorAt.assign(count, -1);
    layout->sawReach.assign(count, false);
    board.cells_.assign(count, kEmptyCell);
    board.moves_ = level.moves;

    for (const TileComponent& tile : level.tiles) {
        if (!grid.Contains(tile.posX, tile.posY)) continue;
        const int32_t d = IsDirection(tile.tileValue) ? tile.tileValue : kStuckDirection;
        // A second tile in the same cell replaces the first in the cell but is still counted.
        board.cells_[board.Index(grid.CellIndex(tile.posX, tile.posY))].tile =
            static_cast<int8_t>(d);
        ++board.remainBlocks_;
    }
    for (const NodeComponent& saw : level.saws) {
        if (!grid.Contains(saw.posX, saw.posY)) continue;
        board.cells_[board.Index(grid.CellIndex(saw.posX, saw.posY))].saw = kFreeSaw;
    }

    // Rotators in cell order, records in order within a cell, as the board generator builds
    // them; each sees the pieces the earlier ones collected as taken.
    for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
        for (const RotatorComponent& record : level.rotators) {
            if (!grid.Contains(record.posX, record.posY)) continue;
            if (grid.CellIndex(record.posX, record.posY) != cell) continue;
            if (layout->rotators.size() >= static_cast<size_t>(kMaxRotators)) {
                if (error) *error = "more than " + std::to_string(kMaxRotators) + " rotators";
                return ValueBoard();
            }
            const rules::RotatorLayout assembled =
                AssembleRotator(grid, cell, std::span<const int32_t>(record.hands), board);
            const auto index = static_cast<int32_t>(layout->rotators.size());
            RotatorLayout rotator;
            rotator.cell = cell;
            RotatorState state{{0, 0}, 0};
            for (int32_t d = 0; d < 4; ++d) {
                const HandLayout& hand = assembled.hands[static_cast<size_t>(d)];
                for (int32_t k = 0; k < hand.length; ++k) {
                    const HandNode& node = hand.nodes[static_cast<size_t>(k)];
                    const auto entry = static_cast<int32_t>(rotator.entries.size());
                    rotator.entries.push_back({d, k + 1, node.piece});
                    CellState& target = board.cells_[board.Index(node.cell)];
                    if (node.piece == PieceKind::kTile) {
                        target.tileCarrier = static_cast<uint8_t>(index + 1);
                        target.tileEntry = static_cast<uint8_t>(entry);
                    } else if (node.piece == PieceKind::kSaw) {
                        target.saw = static_cast<uint8_t>(index + 2);
                    }
                    if (node.piece != PieceKind::kNone) {
                        state.held[entry / 64] |= uint64_t{1} << (entry % 64);
                    }
                }
            }
            // Saws stay carried for good and keep their distance: they sweep four cells each.
            for (const HandEntry& e : rotator.entries) {
                if (e.piece != PieceKind::kSaw) continue;
                for (int32_t d = 0; d < 4; ++d) {
                    const int32_t reach = grid.CellAt(cell, d, e.node);
                    if (reach != kNoCell) layout->sawReach[board.Index(reach)] = true;
                }
            }
            layout->rotators.push_back(std::move(rotator));
            board.rotators_.push_back(state);
            // A later record in the same cell is the one the cell names (and a tap reaches).
            layout->rotatorAt[board.Index(cell)] = static_cast<int16_t>(index);
        }
    }
    // Which carried tiles may be cut on arrival, and how many tiles one turn can cut at most.
    const auto sweptByOther = [&](int32_t cell, size_t own) {
        for (size_t o = 0; o < layout->rotators.size(); ++o) {
            if (o == own) continue;
            for (const HandEntry& e : layout->rotators[o].entries) {
                if (e.piece != PieceKind::kSaw) continue;
                for (int32_t d = 0; d < 4; ++d) {
                    if (grid.CellAt(layout->rotators[o].cell, d, e.node) == cell) return true;
                }
            }
        }
        return false;
    };
    layout->mayBeCut.resize(layout->rotators.size());
    for (size_t r = 0; r < layout->rotators.size(); ++r) {
        const RotatorLayout& rotator = layout->rotators[r];
        int32_t cuts = 0;
        layout->mayBeCut[r].assign(rotator.entries.size(), false);
        for (size_t e = 0; e < rotator.entries.size(); ++e) {
            const HandEntry& entry = rotator.entries[e];
            if (entry.piece == PieceKind::kSaw) ++cuts;
            if (entry.piece != PieceKind::kTile) continue;
            bool may = false;
            for (int32_t d = 0; d < 4 && !may; ++d) {
                const int32_t q = grid.CellAt(rotator.cell, d, entry.node);
                if (q == kNoCell) continue;
                may = board.cells_[board.Index(q)].saw == kFreeSaw || sweptByOther(q, r);
            }
            layout->mayBeCut[r][e] = may;
            cuts += may ? 1 : 0;
        }
        layout->maxRemovedByTap = std::max(layout->maxRemovedByTap, cuts);
    }
    return board;
}

int32_t ValueBoard::TileCarrier(int32_t cell) const {
    const CellState& c = cells_[Index(cell)];
    if (c.tile < 0 || c.tileCarrier == kFree) return kNoCell;
    return layout_->rotators[c.tileCarrier - 1u].cell;
}

int32_t ValueBoard::SawCarrier(int32_t cell) const {
    const CellState& c = cells_[Index(cell)];
    if (c.saw == kNoSaw || c.saw == kFreeSaw) return kNoCell;
    return layout_->rotators[c.saw - 2u].cell;
}

std::vector<ValueBoard::PieceAt> ValueBoard::Tiles() const {
    std::vector<PieceAt> out;
    for (int32_t cell = 0; cell < grid().CellCount(); ++cell) {
        if (HasTile(cell)) out.push_back({cell, TileDirection(cell), TileCarrier(cell)});
    }
    return out;
}

std::vector<ValueBoard::PieceAt> ValueBoard::Saws() const {
    std::vector<PieceAt> out;
    for (int32_t cell = 0; cell < grid().CellCount(); ++cell) {
        if (HasSaw(cell)) out.push_back({cell, 0, SawCarrier(cell)});
    }
    return out;
}

int32_t ValueBoard::TileCount() const {
    return static_cast<int32_t>(std::count_if(cells_.begin(), cells_.end(),
                                              [](const CellState& c) { return c.tile >= 0; }));
}

bool ValueBoard::Holds(int32_t index, int32_t entry) const {
    const auto& held = rotators_[static_cast<size_t>(index)].held;
    return (held[static_cast<size_t>(entry / 64)] >> (entry % 64)) & 1u;
}

int32_t ValueBoard::EntryCell(int32_t index, int32_t entry) const {
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    const HandEntry& e = rotator.entries[static_cast<size_t>(entry)];
    const int32_t d = TurnClockwise(e.hand, rotators_[static_cast<size_t>(index)].turns);
    return grid().CellAt(rotator.cell, d, e.node);
}

std::vector<CarriedPiece> ValueBoard::CarriedPieces(int32_t index) const {
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    const int32_t turns = rotators_[static_cast<size_t>(index)].turns;
    std::vector<CarriedPiece> pieces;
    pieces.reserve(rotator.entries.size());
    for (size_t e = 0; e < rotator.entries.size(); ++e) {
        const HandEntry& entry = rotator.entries[e];
        const bool held = Holds(index, static_cast<int32_t>(e));
        pieces.push_back({held ? entry.piece : PieceKind::kNone,
                          EntryCell(index, static_cast<int32_t>(e)),
                          TurnClockwise(entry.hand, turns), entry.hand, entry.node});
    }
    return pieces;
}

int32_t ValueBoard::LowerBoundTaps() const {
    int32_t ownTaps = 0;
    int32_t others = remainBlocks_ > TileCount() ? 1 : 0;  // a hidden second tile never leaves
    const std::vector<bool>& reach = layout_->sawReach;
    for (size_t c = 0; c < cells_.size(); ++c) {
        if (cells_[c].tile < 0) continue;
        const uint8_t carrier = cells_[c].tileCarrier;
        const bool own =
            carrier == kFree ? !reach[c] : !layout_->mayBeCut[carrier - 1u][cells_[c].tileEntry];
        if (own) {
            ++ownTaps;
        } else {
            ++others;
        }
    }
    const int32_t m = layout_->maxRemovedByTap;
    return ownTaps + (others + m - 1) / m;
}

int32_t ValueBoard::SafeTap() const {
    const Grid& g = grid();
    const auto count = static_cast<size_t>(g.CellCount());
    // How many tiles could ever scan each cell (two standing for "more than one"). A free tile
    // scans its own line; a carried one keeps its direction while its arm turns, so it scans
    // from each of the four cells the arm can bring it to, and a tile in one of those cells
    // could refuse a turn.
    thread_local std::vector<uint8_t> scanners;
    scanners.assign(count, 0);
    const auto scanFrom = [&](int32_t from, int32_t d) {
        for (int32_t k = 1;; ++k) {
            const int32_t ahead = g.CellAt(from, d, k);
            if (ahead == kNoCell || HasRotator(ahead)) break;
            uint8_t& n = scanners[Index(ahead)];
            if (n < 2) ++n;
        }
    };
    bool any = false;
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        const CellState& c = cells_[Index(cell)];
        if (c.tile < 0) continue;
        if (c.tileCarrier == kFree) {
            if (!IsDirection(c.tile)) continue;
            any = true;
            scanFrom(cell, c.tile);
            continue;
        }
        const RotatorLayout& rotator = layout_->rotators[c.tileCarrier - 1u];
        const int32_t node = rotator.entries[c.tileEntry].node;
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t q = g.CellAt(rotator.cell, d, node);
            if (q == kNoCell) continue;
            scanners[Index(q)] = 2;
            if (IsDirection(c.tile)) scanFrom(q, c.tile);
        }
    }
    if (!any) return kNoCell;
    const auto unseen = [&](int32_t cell, uint8_t own) { return scanners[Index(cell)] == own; };
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        const CellState& c = cells_[Index(cell)];
        if (c.tile < 0 || c.tileCarrier != kFree || !IsDirection(c.tile)) continue;
        if (layout_->sawReach[Index(cell)] || !unseen(cell, 0)) continue;
        const TileScan scan = FindNearestCell(g, cell, c.tile, *this);
        if (scan.outcome != SlideOutcome::kOffBoard && scan.outcome != SlideOutcome::kSawCut) {
            continue;
        }
        // Its own line counts it once.
        bool alone = true;
        for (int32_t k = 1; alone; ++k) {
            const int32_t ahead = g.CellAt(cell, c.tile, k);
            if (ahead == kNoCell || HasRotator(ahead)) break;
            alone = unseen(ahead, 1);
        }
        if (alone) return cell;
    }
    return kNoCell;
}

void ValueBoard::TapCells(std::vector<int32_t>* out) const {
    out->clear();
    if (Over()) return;
    for (int32_t cell = 0; cell < grid().CellCount(); ++cell) {
        if (HasTile(cell) || HasRotator(cell)) out->push_back(cell);
    }
}

void ValueBoard::Release(int32_t carrierPlusOne, int32_t entry) {
    if (carrierPlusOne == kFree) return;
    auto& held = rotators_[static_cast<size_t>(carrierPlusOne - 1)].held;
    held[static_cast<size_t>(entry / 64)] &= ~(uint64_t{1} << (entry % 64));
}

TapResult ValueBoard::Tap(int32_t cell) {
    TapResult result;
    if (Over()) return result;
    result.kind = TapResult::Kind::kNothing;
    if (!grid().ContainsIndex(cell)) return result;
    const int32_t rotator = RotatorAt(cell);
    if (rotator >= 0) {
        TapRotator(rotator, &result);
    } else if (HasTile(cell)) {
        TapTile(cell, &result);
    }
    return result;
}

void ValueBoard::TapTile(int32_t cell, TapResult* result) {
    result->kind = TapResult::Kind::kTile;
    const TileScan scan = FindNearestCell(grid(), cell, TileDirection(cell), *this);
    --moves_;
    result->slide = scan.outcome;
    if (!scan.LeavesCell()) return;

    result->changed = true;
    CellState& origin = cells_[Index(cell)];
    const CellState leaving = origin;
    origin.tile = -1;
    origin.tileCarrier = kFree;
    origin.tileEntry = 0;
    // A tile that leaves its cell leaves its rotator's hand for good.
    Release(leaving.tileCarrier, leaving.tileEntry);
    if (scan.outcome == SlideOutcome::kStop) {
        CellState& target = cells_[Index(scan.destination)];
        target.tile = leaving.tile;
        target.tileCarrier = kFree;
        target.tileEntry = 0;
    } else {
        --remainBlocks_;
        result->removed = 1;
    }
}

void ValueBoard::TapRotator(int32_t index, TapResult* result) {
    result->kind = TapResult::Kind::kRotator;
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    const std::vector<CarriedPiece> pieces = CarriedPieces(index);
    const RotatorTurnPlan plan = PlanRotatorTurn(grid(), rotator.cell, pieces, *this);
    --moves_;
    result->step = plan.choice.step;
    if (plan.choice.step == 0) return;

    // The plan lists the carried pieces in visiting order, the same order as `pieces` without
    // its empty entries; match them up again to know each piece's entry.
    std::vector<int32_t> entryOf;
    entryOf.reserve(plan.moves.size());
    for (size_t e = 0; e < pieces.size(); ++e) {
        if (pieces[e].kind != PieceKind::kNone) entryOf.push_back(static_cast<int32_t>(e));
    }

    // Everything the rotator carries leaves its cell first. Pieces of one rotator land on
    // distinct cells, and a cell's piece is only replaced by one of the same rotator, so this is
    // the same as booking them one by one.
    std::vector<int8_t> directions(plan.moves.size(), -1);
    for (size_t m = 0; m < plan.moves.size(); ++m) {
        const PieceTurn& move = plan.moves[m];
        CellState& from = cells_[Index(move.from)];
        if (move.kind == PieceKind::kTile) {
            directions[m] = from.tile;
            from.tile = -1;
            from.tileCarrier = kFree;
            from.tileEntry = 0;
        } else {
            from.saw = kNoSaw;
        }
    }
    // A saw cuts the tile it lands on at once, unless that tile is its own rotator's.
    for (const PieceTurn& move : plan.moves) {
        if (move.kind != PieceKind::kSaw || !move.killsTile) continue;
        CellState& target = cells_[Index(move.landing.destination)];
        Release(target.tileCarrier, target.tileEntry);
        target.tile = -1;
        target.tileCarrier = kFree;
        target.tileEntry = 0;
        --remainBlocks_;
        ++result->removed;
    }
    for (size_t m = 0; m < plan.moves.size(); ++m) {
        const PieceTurn& move = plan.moves[m];
        CellState& target = cells_[Index(move.landing.destination)];
        if (move.kind == PieceKind::kSaw) {
            target.saw = static_cast<uint8_t>(index + 2);
            continue;
        }
        if (move.cutOnArrival) {
            // It glides onto the saw and dies there.
            Release(index + 1, entryOf[m]);
            --remainBlocks_;
            ++result->removed;
            continue;
        }
        target.tile = directions[m];
        target.tileCarrier = static_cast<uint8_t>(index + 1);
        target.tileEntry = static_cast<uint8_t>(entryOf[m]);
    }
    RotatorState& state = rotators_[static_cast<size_t>(index)];
    state.turns = static_cast<uint8_t>((state.turns + plan.choice.step) % 4);
    result->changed = true;
}

size_t ValueBoard::PositionHash() const {
    Fnv fnv;
    fnv.Add(cells_.data(), cells_.size() * sizeof(CellState));
    for (const RotatorState& r : rotators_) {
        fnv.AddValue(r.turns);
        fnv.AddValue(r.held[0]);
        fnv.AddValue(r.held[1]);
    }
    fnv.AddValue(remainBlocks_);
    return fnv.Value();
}

size_t ValueBoard::Hash() const {
    Fnv fnv;
    fnv.AddValue(PositionHash());
    fnv.AddValue(moves_);
    return fnv.Value();
}

void ValueBoard::PackPosition(std::string* out) const {
    // Written into a local buffer first and handed over in one go: this runs for every
    // position a search reaches.
    char buffer[(kMaxSide * kMaxSide + 1) / 2 + kMaxRotators * (1 + 16)];
    size_t size = 0;
    const size_t cells = cells_.size();
    const CellState* cell = cells_.data();
    for (size_t i = 0; i + 1 < cells; i += 2) {
        buffer[size++] = static_cast<char>((cell[i].tile + 1) | (cell[i + 1].tile + 1) << 4);
    }
    if (cells % 2 != 0) buffer[size++] = static_cast<char>(cell[cells - 1].tile + 1);
    for (size_t r = 0; r < rotators_.size(); ++r) {
        const RotatorState& state = rotators_[r];
        buffer[size++] = static_cast<char>(state.turns);
        const size_t entries = layout_->rotators[r].entries.size();
        for (size_t byte = 0; byte * 8 < entries; ++byte) {
            buffer[size++] = static_cast<char>(state.held[byte / 8] >> (byte % 8 * 8));
        }
    }
    out->assign(buffer, size);
}

bool ValueBoard::SamePosition(const ValueBoard& other) const {
    return remainBlocks_ == other.remainBlocks_ && cells_ == other.cells_ &&
           rotators_ == other.rotators_ && (layout_ == other.layout_ || *layout_ == *other.layout_);
}

std::string ValueBoard::ToText() const {
    return PrintBoard(grid().width, grid().height, [this](int32_t x, int32_t y) {
        const int32_t cell = grid().CellIndex(x, y);
        CellPieces pieces;
        pieces.rotator = HasRotator(cell);
        if (HasTile(cell)) {
            pieces.tile = TileDirection(cell);
            pieces.tileCarried = TileCarrier(cell) != kNoCell;
        }
        pieces.saw = HasSaw(cell);
        pieces.sawCarried = pieces.saw && SawCarrier(cell) != kNoCell;
        return pieces;
    });
}

std::string ValueBoard::CheckConsistency() const {
    // What the rotators say every cell should hold, compared with what the cells say.
    std::vector<CellState> expected(cells_.size(), kEmptyCell);
    for (int32_t r = 0; r < RotatorCount(); ++r) {
        const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(r)];
        for (size_t e = 0; e < rotator.entries.size(); ++e) {
            const auto entry = static_cast<int32_t>(e);
            const PieceKind kind = rotator.entries[e].piece;
            if (kind == PieceKind::kNone || !Holds(r, entry)) continue;
            const int32_t cell = EntryCell(r, entry);
            const std::string which = "entry " + std::to_string(e) + " of the rotator in cell " +
                                      std::to_string(rotator.cell);
            if (cell == kNoCell) return which + " stands off the grid";
            CellState& want = expected[Index(cell)];
            if (kind == PieceKind::kTile) {
                if (want.tileCarrier != kFree) return which + " shares its cell with a tile";
                want.tileCarrier = static_cast<uint8_t>(r + 1);
                want.tileEntry = static_cast<uint8_t>(e);
            } else {
                if (want.saw != kNoSaw) return which + " shares its cell with a saw";
                want.saw = static_cast<uint8_t>(r + 2);
            }
        }
    }
    for (int32_t cell = 0; cell < grid().CellCount(); ++cell) {
        const CellState& have = cells_[Index(cell)];
        const CellState& want = expected[Index(cell)];
        const std::string where = "cell " + std::to_string(cell);
        if (want.tileCarrier != kFree) {
            if (have.tile < 0) return where + " lost the tile its rotator carries there";
            if (have.tileCarrier != want.tileCarrier || have.tileEntry != want.tileEntry) {
                return where + " names another carrier for its tile";
            }
        } else if (have.tile >= 0 && have.tileCarrier != kFree) {
            return where + " names a carrier that no longer holds its tile";
        }
        const bool haveCarriedSaw = have.saw != kNoSaw && have.saw != kFreeSaw;
        if (want.saw != kNoSaw && have.saw != want.saw) {
            return where + " lost the saw its rotator carries there";
        }
        if (want.saw == kNoSaw && haveCarriedSaw) {
            return where + " holds a carried saw its rotator does not place there";
        }
    }
    if (TileCount() > remainBlocks_) return "more tiles on the board than remainBlocks";
    return {};
}

ValueBoard Apply(const ValueBoard& board, int32_t cell) {
    ValueBoard next = board;
    next.Tap(cell);
    return next;
}

ValueBoard Apply(const ValueBoard& board, Cell cell) {
    return Apply(board, board.grid().IndexOrNone(cell));
}

}  // namespace game::rules

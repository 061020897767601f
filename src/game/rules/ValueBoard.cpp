/*
 * Builds a board from level data and plays taps on it by value. Grid, rotator cells, hand entries
 * and search bounds sit in a layout that copies share, while cells, held bits, turns and the
 * counts of tiles and moves belong to each copy. A tap is decided against the untouched board,
 * booked as a list of moves, then carried out by lifting and landing pieces. A carried piece is
 * recorded twice, as a carrier code in its cell and a held bit of its rotator, and both must
 * change together.
 */
#include "game/rules/ValueBoard.h"

#include <algorithm>
#include <span>

#include "game/rules/Direction.h"
#include "game/rules/MoveBook.h"
#include "game/rules/RotatorAssembly.h"

namespace game::rules {

// An empty layout rather than a null pointer, so the accessors that read through `layout_` work on
// a default board too.
ValueBoard::ValueBoard() : layout_(std::make_shared<Layout>()) {}

// The steps depend on each other: the grid sizes the arrays, the pieces fill them, and the
// rotators then collect pieces from the filled cells. On failure the result is a default board and
// `error`, which may be null, gets the reason.
ValueBoard ValueBoard::FromLevel(const LevelData& level, std::string* error) {
    ValueBoard board;
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w > kMaxSide || h > kMaxSide) {
        if (error)
            *error = "the board is larger than " + std::to_string(kMaxSide) + " cells a side";
        return board;
    }
    // Kept as a writable pointer while the board is built; once this returns, copies share the
    // layout, so later changes belong in the per-board state.
    auto layout = std::make_shared<Layout>();
    board.layout_ = layout;  // the accessor reads rotator cells through the layout
    board.LayOutGrid(*layout, level);
    board.PlacePieces(level);
    // Assembly may stop halfway with some pieces already marked as carried, so a fresh empty board
    // is returned instead of this one.
    if (!board.AssembleRotators(*layout, level, error)) return ValueBoard();
    // Comes last because the bounds are worked out from the finished board, with its rotators
    // assembled and nothing tapped.
    layout->bounds = SearchBounds::Of(board);
    return board;
}

void ValueBoard::LayOutGrid(Layout& layout, const LevelData& level) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // One side of zero or less collapses both, so a 0 by 7 level gives a 0 by 0 grid with no cells
    // and the later loops have nothing to visit.
    layout.grid = w <= 0 || h <= 0 ? Grid{0, 0} : Grid{w, h};
    const auto count = static_cast<size_t>(layout.grid.CellCount());
    layout.rotatorAt.assign(count, -1);
    cells_.assign(count, kEmptyCell);
    moves_ = level.moves;
}

// Pieces outside the grid are skipped and not counted. Everything placed here starts free;
// `AddRotator` later writes the carrier codes.
void ValueBoard::PlacePieces(const LevelData& level) {
    const Grid& g = grid();
    // Every kind of tile is a tile here.
    ForEachPiece(level, [&](const PieceEntry& piece) {
        if (!piece.tile || !g.Contains(piece.x, piece.y)) return;
        const int32_t value = piece.tile->tileValue;
        // A value that is no direction still gives a tile that occupies its cell and counts
        // towards clearing the board.
        const int32_t d = IsDirection(value) ? value : kStuckDirection;
        // A second tile in the same cell replaces the first in the cell but is still counted.
        cells_[Index(g.CellIndex(piece.x, piece.y))].tile = static_cast<int8_t>(d);
        // Counts pieces, not occupied cells: two tiles in one cell add 2 here while `TileCount`
        // sees 1.
        ++remainBlocks_;
    });
    for (const NodeComponent& saw : level.saws) {
        if (!g.Contains(saw.posX, saw.posY)) continue;
        cells_[Index(g.CellIndex(saw.posX, saw.posY))].saw = kFreeSaw;
    }
}

bool ValueBoard::AssembleRotators(Layout& layout, const LevelData& level, std::string* error) {
    // Rotators in cell order, records in order within a cell, as the board generator builds
    // them; each sees the pieces the earlier ones collected as taken.
    const Grid& g = layout.grid;
    for (int32_t cell = 0; cell < g.CellCount(); ++cell) {
        for (const RotatorComponent& record : level.rotators) {
            if (!g.Contains(record.posX, record.posY)) continue;
            if (g.CellIndex(record.posX, record.posY) != cell) continue;
            // The limit also protects the byte-sized carrier codes: a saw stores its rotator's
            // index plus 2, so an index above 253 would not fit.
            if (layout.rotators.size() >= static_cast<size_t>(kMaxRotators)) {
                if (error) *error = "more than " + std::to_string(kMaxRotators) + " rotators";
                return false;
            }
            AddRotator(layout, cell, record);
        }
    }
    return true;
}

// Entries are numbered in one run through the four hands, from the node nearest the rotator
// outwards. That number is what the cell's `tileEntry`, the held bits and the list from
// `CarriedPieces` all use to name a piece.
void ValueBoard::AddRotator(Layout& layout, int32_t cell, const RotatorComponent& record) {
    const Grid& g = layout.grid;
    const rules::RotatorLayout assembled =
        AssembleRotator(g, cell, std::span<const int32_t>(record.hands), *this);
    const auto index = static_cast<int32_t>(layout.rotators.size());
    RotatorLayout rotator;
    rotator.cell = cell;
    RotatorState state{{0, 0}, 0};
    for (int32_t d = 0; d < 4; ++d) {
        const HandLayout& hand = assembled.hands[static_cast<size_t>(d)];
        for (int32_t k = 0; k < hand.length; ++k) {
            const HandNode& node = hand.nodes[static_cast<size_t>(k)];
            const auto entry = static_cast<int32_t>(rotator.entries.size());
            // Nodes without a piece get an entry as well, but no held bit.
            rotator.entries.push_back({d, k + 1, node.piece});
            CellState& target = cells_[Index(node.cell)];
            if (node.piece == PieceKind::kTile) {
                // Carrier codes are offset to leave room for the free values: rotator 0 is 1 for a
                // tile and 2 for a saw, since a saw also needs codes for none and free.
                target.tileCarrier = static_cast<uint8_t>(index + 1);
                target.tileEntry = static_cast<uint8_t>(entry);
            } else if (node.piece == PieceKind::kSaw) {
                target.saw = static_cast<uint8_t>(index + 2);
            }
            if (node.piece != PieceKind::kNone) {
                // The held bits span two 64-bit words: entry 70 is bit 6 of word 1.
                state.held[entry / 64] |= uint64_t{1} << (entry % 64);
            }
        }
    }
    // The fixed entries and the changing state go into parallel lists, so one index must name the
    // same rotator in both.
    layout.rotators.push_back(std::move(rotator));
    rotators_.push_back(state);
    // A later record in the same cell is the one the cell names (and a tap reaches).
    layout.rotatorAt[Index(cell)] = static_cast<int16_t>(index);
}

// Gives the cell of the carrying rotator, not its index. `kNoCell` covers both a free tile and a
// cell without one.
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
        // A saw has no direction; the 0 only fills the field.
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

// The entry keeps the hand it was assembled on, and the current cell is derived by turning that
// hand by the rotator's `turns`. A turn therefore never rewrites entries, but `turns` has to match
// where the pieces stand in the cells.
int32_t ValueBoard::EntryCell(int32_t index, int32_t entry) const {
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    const HandEntry& e = rotator.entries[static_cast<size_t>(entry)];
    const int32_t d = TurnClockwise(e.hand, rotators_[static_cast<size_t>(index)].turns);
    return grid().CellAt(rotator.cell, d, e.node);
}

std::vector<CarriedPiece> ValueBoard::CarriedPieces(int32_t index) const {
    std::vector<CarriedPiece> pieces;
    CarriedPieces(index, &pieces);
    return pieces;
}

// Lists every entry, with `kNone` for a piece that has been released, so a position in the list
// stays equal to the entry number. Clearing `out` first lets a caller reuse its storage.
void ValueBoard::CarriedPieces(int32_t index, std::vector<CarriedPiece>* out) const {
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    const int32_t turns = rotators_[static_cast<size_t>(index)].turns;
    out->clear();
    for (size_t e = 0; e < rotator.entries.size(); ++e) {
        const HandEntry& entry = rotator.entries[e];
        const bool held = Holds(index, static_cast<int32_t>(e));
        out->push_back({held ? entry.piece : PieceKind::kNone,
                        EntryCell(index, static_cast<int32_t>(e)), TurnClockwise(entry.hand, turns),
                        entry.hand, entry.node});
    }
}

// In cell order; a cell with both a tile and a rotator is listed once. A finished game offers no
// taps.
void ValueBoard::TapCells(std::vector<int32_t>* out) const {
    out->clear();
    if (Over()) return;
    for (int32_t cell = 0; cell < grid().CellCount(); ++cell) {
        if (HasTile(cell) || HasRotator(cell)) out->push_back(cell);
    }
}

// Meant for cells that `TapCells` lists. A tile's fate follows from its scan alone, so no copy is
// made; a rotator's turn has to be played out, and only then is `scratch` overwritten.
bool ValueBoard::TapRemoves(int32_t cell, ValueBoard* scratch) const {
    if (RotatorAt(cell) < 0) {
        const SlideOutcome outcome =
            FindNearestCell(grid(), cell, TileDirection(cell), *this).outcome;
        return outcome == SlideOutcome::kSawCut || outcome == SlideOutcome::kOffBoard;
    }
    *scratch = *this;
    return scratch->Tap(cell).removed > 0;
}

// Clears only the rotator's held bit; the caller must also update the cell, or the two records
// disagree. A free tile has no bit to clear.
void ValueBoard::Release(int32_t carrierPlusOne, int32_t entry) {
    if (carrierPlusOne == kFree) return;
    auto& held = rotators_[static_cast<size_t>(carrierPlusOne - 1)].held;
    held[static_cast<size_t>(entry / 64)] &= ~(uint64_t{1} << (entry % 64));
}

// The value board as the writable partner of the rules: the moves of one tap, applied to the
// cell arrays. What a move lifts is kept by the move's position in the list.
template <size_t N>
class ValueBoard::Booker {
public:
    Booker(ValueBoard& board, TapResult* result) : board_(board), result_(result) {}

    void Lift(size_t i, const PieceMove& move) {
        CellState& from = board_.cells_[board_.Index(move.from)];
        CellState& held = lifted_[i];
        if (move.kind == PieceKind::kTile) {
            // Copies carrier and entry along with the tile, because the cell is wiped next and
            // `Land` needs both. A saw in the same cell stays where it is.
            held = from;
            from.tile = -1;
            from.tileCarrier = kFree;
            from.tileEntry = 0;
        } else {
            // Only the saw field is filled for a saw move, and `Land` reads no other.
            held.saw = from.saw;
            from.saw = kNoSaw;
        }
    }

    void Land(size_t i, const PieceMove& move) {
        const CellState& held = lifted_[i];
        if (move.kind == PieceKind::kSaw) {
            // The carrier code travels unchanged, as a turned saw stays with its rotator.
            board_.cells_[board_.Index(move.to)].saw = held.saw;
            return;
        }
        // A tile that leaves the board, or slides out of its hand, is released for good.
        if (move.removed || !move.turned) board_.Release(held.tileCarrier, held.tileEntry);
        if (move.removed) {
            --board_.remainBlocks_;
            ++result_->removed;
            return;
        }
        // A turned tile keeps its carrier and entry, and its new cell agrees with them once
        // `TapRotator` has advanced `turns`. A tile that slid becomes free.
        CellState& to = board_.cells_[board_.Index(move.to)];
        to.tile = held.tile;
        to.tileCarrier = move.turned ? held.tileCarrier : kFree;
        to.tileEntry = move.turned ? held.tileEntry : uint8_t{0};
    }

private:
    ValueBoard& board_;
    TapResult* result_;
    // Left uninitialised: only the entries of the moves being applied are written and read.
    std::array<CellState, N> lifted_;
};

// A rotator takes the tap before a tile in the same cell. A tap on an empty cell or outside the
// grid costs no move. `booked` is emptied on every call, whereas `decision` is written only when a
// tile or rotator takes the tap.
TapResult ValueBoard::Tap(int32_t cell, PieceMoves* booked, TapDecision* decision) {
    TapResult result;
    if (booked) booked->clear();
    if (Over()) return result;
    result.kind = TapResult::Kind::kNothing;
    if (!grid().ContainsIndex(cell)) return result;
    const int32_t rotator = RotatorAt(cell);
    if (rotator >= 0) {
        TapRotator(rotator, &result, booked, decision);
    } else if (HasTile(cell)) {
        TapTile(cell, &result, booked, decision);
    }
    return result;
}

void ValueBoard::TapTile(int32_t cell, TapResult* result, PieceMoves* booked,
                         TapDecision* decision) {
    result->kind = TapResult::Kind::kTile;
    const SlideBooking booking = BookSlide(grid(), cell, TileDirection(cell), *this);
    // A blocked tile costs a move too: the count drops before the empty booking returns below.
    --moves_;
    if (decision) decision->scan = booking.scan;
    result->slide = booking.scan.outcome;
    if (booked) booked->Assign(booking.moves);
    if (booking.moves.empty()) return;
    result->changed = true;
    Booker<SlideMoves::kCapacity> booker(*this, result);
    ApplyMoves(booking.moves, booker);
}

void ValueBoard::TapRotator(int32_t index, TapResult* result, PieceMoves* booked,
                            TapDecision* decision) {
    result->kind = TapResult::Kind::kRotator;
    const RotatorLayout& rotator = layout_->rotators[static_cast<size_t>(index)];
    // Reused from tap to tap: a search taps rotators all the time.
    thread_local std::vector<CarriedPiece> pieces;
    // Must be refilled on each tap, since the buffer still holds the pieces of the last rotator
    // tapped on this thread.
    CarriedPieces(index, &pieces);
    const RotateStepChoice choice = GetRotateStep(grid(), rotator.cell, pieces, *this);
    // A refused turn, step 0, is paid for as well.
    --moves_;
    if (decision) {
        decision->choice = choice;
        decision->pieces = pieces;
    }
    result->step = choice.step;
    if (choice.step == 0) return;

    // The moves are booked from the arm's old position, so this has to come before the cells and
    // `turns` change.
    const PieceMoves moves = BookTurn(grid(), rotator.cell, pieces, choice.step, *this);
    if (booked) *booked = moves;
    Booker<PieceMoves::kCapacity> booker(*this, result);
    ApplyMoves(moves, booker);
    RotatorState& state = rotators_[static_cast<size_t>(index)];
    // Wraps to 0 to 3 quarter turns: from 3, a step of 2 gives 1.
    state.turns = static_cast<uint8_t>((state.turns + choice.step) % 4);
    result->changed = true;
}

// The moves left are not compared, so positions reached with different numbers of taps can be
// equal. Copies share their layout and pass on the pointer test; boards built separately need the
// full comparison.
bool ValueBoard::SamePosition(const ValueBoard& other) const {
    return remainBlocks_ == other.remainBlocks_ && cells_ == other.cells_ &&
           rotators_ == other.rotators_ && (layout_ == other.layout_ || *layout_ == *other.layout_);
}

// Returns the first disagreement found, or an empty string when there is none. Free pieces are
// accepted where no rotator claims the cell, as no held bit records them.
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
    // Fewer is allowed, because a tile replaced by another in its cell is still counted in
    // `remainBlocks_`.
    if (TileCount() > remainBlocks_) return "more tiles on the board than remainBlocks";
    return {};
}

// Leaves `board` untouched and drops the tap's result; a tap that does nothing gives back an equal
// copy.
ValueBoard Apply(const ValueBoard& board, int32_t cell) {
    ValueBoard next = board;
    next.Tap(cell);
    return next;
}

ValueBoard Apply(const ValueBoard& board, Cell cell) {
    return Apply(board, board.grid().IndexOrNone(cell));
}

// Removes a tile without a tap: no move is spent, and a tile sharing its cell with a rotator can
// be reached too. Returns false, changing nothing, when the cell has no tile or is outside the
// grid.
bool ValueBoard::BreakTile(int32_t cell) {
    if (!grid().ContainsIndex(cell) || !HasTile(cell)) return false;
    CellState& state = cells_[Index(cell)];
    // Has to run before the fields below are reset, since it reads the carrier and entry from the
    // cell.
    Release(state.tileCarrier, state.tileEntry);
    state.tile = -1;
    state.tileCarrier = kFree;
    state.tileEntry = 0;
    --remainBlocks_;
    return true;
}

}  // namespace game::rules

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/configs/LevelLimits.h"
#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/PositionKey.h"
#include "game/rules/RotatorTurn.h"
#include "game/rules/SearchBounds.h"
#include "game/rules/TileScan.h"

namespace game::rules {

/// What one tap did to a value board.
struct TapResult {
    enum class Kind : uint8_t {
        kIgnored,  // the level is over (won or out of moves): nothing happens, no move is spent
        kNothing,  // the cell holds neither a tile nor a rotator: nothing happens, no move spent
        kTile,     // a tile was tapped: one move spent, `slide` says what it did
        kRotator,  // a rotator was tapped: one move spent, `step` says how far it turned
    };
    Kind kind = Kind::kIgnored;
    SlideOutcome slide = SlideOutcome::kNoMove;
    /// Clockwise quarter turns of a tapped rotator, 0 when it refused.
    int32_t step = 0;
    /// Tiles that left the board through this tap.
    int32_t removed = 0;
    /// Whether the board changed at all besides the spent move.
    bool changed = false;
};

/// What a view needs, besides the moves, to show a tap the way it was decided: the tapped tile's
/// scan, or the tapped rotator's step choice and its carried pieces as they were before the turn
/// (the entries the moves' `piece` fields name).
struct TapDecision {
    TileScan scan;
    RotateStepChoice choice;
    std::vector<CarriedPiece> pieces;
};

/// The board of a level as it stands once every animation has settled: the tiles with their
/// directions, the saws, the rotators with their hands, the pieces they still carry and how far
/// their arms have turned, and the two counters. It is what the level tools search over and
/// what the scene must agree with after every tap. What a search needs besides the position
/// lives beside it: its bounds (SearchBounds.h), its keys (PositionKey.h) and its picture
/// (BoardText.h).
///
/// Every move is booked by the same rule functions the scene calls (`BookSlide`, `BookTurn`),
/// and applied by the same `ApplyMoves`; this class only keeps the arrays they write. The parts
/// that never change (grid, rotator cells, hand layouts) are shared between copies, so a copy is
/// two flat arrays. `Hash` and `==` cover the whole changing state.
///
/// The board satisfies `CellOccupancy`; a carried piece names its rotator by the rotator's cell,
/// as in the scene.
///
/// `Won` and `Failed` are what the scene shows once everything has settled, as long as the last
/// flight ends before the game's 2 s out-of-moves wait: true for boards up to 12 cells a side
/// (a flight lasts 0.1 s for each cell ahead plus 8).
class ValueBoard {
public:
    /// Largest grid side the board takes: what each rotator still carries is a fixed 128-bit set.
    static constexpr int32_t kMaxSide = LevelLimits::kMaxBoardSide;
    /// Most rotators on one board.
    static constexpr int32_t kMaxRotators = 250;
    /// Direction stored for a tile whose record direction is not 0..3: it never slides.
    static constexpr int32_t kStuckDirection = 4;

    /// One entry of a rotator hand: a node and the piece collected there at assembly.
    struct HandEntry {
        int32_t hand = 0;  // the slot, its direction code at assembly
        int32_t node = 1;  // distance from the rotator, from 1
        PieceKind piece = PieceKind::kNone;
        friend bool operator==(const HandEntry&, const HandEntry&) = default;
    };

    /// A rotator as assembled: its cell and its entries in visiting order (hands in slot order,
    /// nodes outward), empty nodes included.
    struct RotatorLayout {
        int32_t cell = kNoCell;
        std::vector<HandEntry> entries;
        friend bool operator==(const RotatorLayout&, const RotatorLayout&) = default;
    };

    /// A tile or a saw on the board, for listings.
    struct PieceAt {
        int32_t cell = kNoCell;
        int32_t direction = 0;      // tiles: the slide direction; saws: 0
        int32_t carrier = kNoCell;  // the carrying rotator's cell, `kNoCell` for a free piece
        friend bool operator==(const PieceAt&, const PieceAt&) = default;
    };

    /// An empty 0 x 0 board.
    ValueBoard();

    /// The board the scene builds from `level`: cells W x H, entries off the grid left out; tiles
    /// and saws first, then rotators assembled in cell order (records in order within a cell),
    /// each collecting the free pieces on its hands. `remainBlocks` counts every tile entry on the
    /// grid, as the board generator does. `*error` is set (and an empty board returned) when the
    /// level is larger than `kMaxSide` or has more than `kMaxRotators` rotators.
    static ValueBoard FromLevel(const LevelData& level, std::string* error = nullptr);

    // ---- the accessor the rules read --------------------------------------------------------
    bool HasTile(int32_t cell) const { return cells_[Index(cell)].tile >= 0; }
    bool HasSaw(int32_t cell) const { return cells_[Index(cell)].saw != kNoSaw; }
    bool HasRotator(int32_t cell) const { return layout_->rotatorAt[Index(cell)] >= 0; }
    int32_t TileCarrier(int32_t cell) const;
    int32_t SawCarrier(int32_t cell) const;

    // ---- reading the board ------------------------------------------------------------------
    const Grid& grid() const { return layout_->grid; }
    int32_t moves() const { return moves_; }
    int32_t remainBlocks() const { return remainBlocks_; }
    /// No tile is left: the level is cleared.
    bool Won() const { return remainBlocks_ == 0; }
    /// The moves ran out with tiles left: the level is failed.
    bool Failed() const { return moves_ == 0 && remainBlocks_ > 0; }
    /// Taps no longer do anything.
    bool Over() const { return moves_ <= 0 || remainBlocks_ <= 0; }

    /// The direction of the tile in `cell`, -1 when it holds none.
    int32_t TileDirection(int32_t cell) const { return cells_[Index(cell)].tile; }
    /// The state of the tile in `cell` besides its direction, what the notation, the scene and
    /// its snapshot carry. No kind of tile has state bits yet, so the cell state keeps none and
    /// this is empty; a kind that has some keeps them in `CellState` and returns them here.
    TileState TileStateAt(int32_t /*cell*/) const { return {}; }
    /// Tiles in cell order.
    std::vector<PieceAt> Tiles() const;
    /// Saws in cell order.
    std::vector<PieceAt> Saws() const;
    /// Tiles standing on the board (less than `remainBlocks` only for a record with two tiles in
    /// one cell, whose hidden tile can never leave).
    int32_t TileCount() const;

    int32_t RotatorCount() const { return static_cast<int32_t>(layout_->rotators.size()); }
    const RotatorLayout& Rotator(int32_t index) const { return layout_->rotators[index]; }
    /// The index of the rotator the cell names (the one a tap reaches), -1 for none.
    int32_t RotatorAt(int32_t cell) const { return layout_->rotatorAt[Index(cell)]; }
    /// Clockwise quarter turns rotator `index` has made, mod 4.
    int32_t RotatorTurns(int32_t index) const { return rotators_[index].turns; }
    /// Whether entry `entry` of rotator `index` still carries its piece (saws always do).
    bool Holds(int32_t index, int32_t entry) const;
    /// The rotator's entries as the turn rules see them, in visiting order: empty nodes and
    /// released tiles have kind `kNone`.
    std::vector<CarriedPiece> CarriedPieces(int32_t index) const;
    /// The same, written into `*out` (replacing it).
    void CarriedPieces(int32_t index, std::vector<CarriedPiece>* out) const;

    /// `SearchBounds::LowerBoundTaps` of this board.
    int32_t LowerBoundTaps() const { return SearchBounds::LowerBoundTaps(*this); }
    /// `SearchBounds::SafeTap` of this board.
    int32_t SafeTap() const { return SearchBounds::SafeTap(*this); }

    /// Cells a player can tap with an effect, in cell order: every cell holding a tile or
    /// naming a rotator. Empty when the level is over.
    void TapCells(std::vector<int32_t>* out) const;

    /// Whether tapping `cell` now removes a tile, without changing this board: a tile's own scan
    /// says so; a rotator's turn is played on `*scratch` (overwritten; needed only for a cell
    /// naming a rotator), which a caller asking about many cells keeps from call to call.
    bool TapRemoves(int32_t cell, ValueBoard* scratch) const;

    // ---- playing ----------------------------------------------------------------------------
    /// Taps `cell` and settles everything the tap starts. A rotator in the cell takes the tap
    /// (its tap area lies over any tile there); otherwise a tile does; otherwise nothing happens.
    /// A tap on a tile or a rotator costs one move, whatever it does. The moves the tap booked
    /// (`BookSlide`, `BookTurn`) are written into `*booked` when it is given, and the decision
    /// they were booked from into `*decision`.
    TapResult Tap(int32_t cell, PieceMoves* booked = nullptr, TapDecision* decision = nullptr);

    // ---- identity ---------------------------------------------------------------------------
    /// `PositionKey::Hash`: the whole changing state, moves included.
    size_t Hash() const { return PositionKey::Hash(*this); }
    /// `PositionKey::PositionHash`: the position alone, what a search keys its table on.
    size_t PositionHash() const { return PositionKey::PositionHash(*this); }
    /// Same position (same grid and rotators, pieces, turns and carried entries), whatever the
    /// moves. Boards of one search share their fixed part, which makes this a few compares.
    bool SamePosition(const ValueBoard& other) const;
    /// `PositionKey::Pack`: the position written compactly into `*out`.
    void PackPosition(std::string* out) const { PositionKey::Pack(*this, out); }
    friend bool operator==(const ValueBoard& a, const ValueBoard& b) {
        return a.moves_ == b.moves_ && a.SamePosition(b);
    }

    /// Bytes this board holds on the heap for itself, leaving out the fixed part it shares with
    /// its copies: what one more board costs a search that keeps it.
    size_t OwnBytes() const {
        return cells_.capacity() * sizeof(CellState) + rotators_.capacity() * sizeof(RotatorState);
    }

    /// `BoardText`: the board in the board notation, carried pieces marked.
    std::string ToText() const;

    /// Checks the bookkeeping: every carried entry stands on the cell its arm reaches and that
    /// cell names it, and no cell names a carrier that does not hold it. Empty when consistent,
    /// otherwise the first fault found.
    std::string CheckConsistency() const;

    // ---- boosters ---------------------------------------------------------------------------
    /// Breaks the tile standing in `cell` (a booster's hit): it leaves the board, counted, and
    /// leaves its hand if carried. No move is spent. False, and nothing changes, when the cell
    /// holds no tile.
    bool BreakTile(int32_t cell);
    /// Sets the moves left (moves bought or rewarded after the budget ran out).
    void SetMoves(int32_t moves) { moves_ = moves; }

private:
    friend class SearchBounds;
    friend class PositionKey;

    static constexpr uint8_t kNoSaw = 0;
    static constexpr uint8_t kFreeSaw = 1;  // otherwise carrier index + 2
    static constexpr uint8_t kFree = 0;     // tile carrier: otherwise index + 1

    // Both kept trivial (no member initialisers), so that copying a board is a plain memory
    // copy even in an unoptimised build: the search copies boards all the time.
    struct CellState {
        int8_t tile;          // direction, -1 none
        uint8_t tileCarrier;  // kFree or rotator index + 1
        uint8_t tileEntry;    // its entry in the carrier
        uint8_t saw;          // kNoSaw, kFreeSaw or rotator index + 2
        // The cell's share of `PackPosition`, below 16: what stands here that the rotators'
        // states do not already say (saws and carriers follow from them).
        uint8_t KeyNibble() const { return static_cast<uint8_t>(tile + 1); }
        friend bool operator==(const CellState&, const CellState&) = default;
    };
    struct RotatorState {
        uint64_t held[2];  // bit e: entry e still carries its piece
        uint8_t turns;
        friend bool operator==(const RotatorState& a, const RotatorState& b) {
            return a.turns == b.turns && a.held[0] == b.held[0] && a.held[1] == b.held[1];
        }
    };
    static constexpr CellState kEmptyCell{-1, 0, 0, 0};
    struct Layout {
        Grid grid;
        std::vector<RotatorLayout> rotators;
        std::vector<int16_t> rotatorAt;  // per cell, -1 none
        SearchBounds bounds;
        bool operator==(const Layout& o) const {
            return grid.width == o.grid.width && grid.height == o.grid.height &&
                   rotators == o.rotators && rotatorAt == o.rotatorAt;
        }
    };

    size_t Index(int32_t cell) const { return static_cast<size_t>(cell); }
    // The steps of FromLevel: the empty grid, the tiles and saws, the rotators collecting what
    // lies on their arms (false, with `*error`, past `kMaxRotators`); then the search bounds.
    void LayOutGrid(Layout& layout, const LevelData& level);
    void PlacePieces(const LevelData& level);
    bool AssembleRotators(Layout& layout, const LevelData& level, std::string* error);
    void AddRotator(Layout& layout, int32_t cell, const RotatorComponent& record);
    /// The cell entry `entry` of rotator `index` stands in after its turns.
    int32_t EntryCell(int32_t index, int32_t entry) const;
    void Release(int32_t carrierPlusOne, int32_t entry);
    template <size_t N>
    class Booker;
    void TapTile(int32_t cell, TapResult* result, PieceMoves* booked, TapDecision* decision);
    void TapRotator(int32_t index, TapResult* result, PieceMoves* booked, TapDecision* decision);

    std::shared_ptr<const Layout> layout_;
    std::vector<CellState> cells_;
    std::vector<RotatorState> rotators_;
    int32_t moves_ = 0;
    int32_t remainBlocks_ = 0;
};

static_assert(CellOccupancy<ValueBoard>);

/// The next settled board after tapping `cell` (see `ValueBoard::Tap`).
ValueBoard Apply(const ValueBoard& board, int32_t cell);
ValueBoard Apply(const ValueBoard& board, Cell cell);

}  // namespace game::rules

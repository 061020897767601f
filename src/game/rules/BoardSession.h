#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Signal.h"
#include "game/rules/BoosterTargets.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/RotatorTurn.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

/// Where a level stands once everything booked has been shown.
enum class BoardOutcome : uint8_t { kPlaying, kWon, kOutOfMoves };

/// An action of the level the session can take back.
enum class SessionAction : uint8_t { kTap, kHammer, kBomb };

/// What `BoardSession::Undo` did: the action it took back, or why it took back nothing.
enum class UndoResult : uint8_t { kTap, kHammer, kBomb, kNothingToUndo, kNotSettled };

/// A tap as the session booked it: what it did to the position, the moves a view must show, and
/// what showing them takes (the tile's scan, the rotator's step choice and its carried pieces as
/// they were before the turn: the entries the moves' `piece` fields name).
struct SessionTap {
    int32_t cell = kNoCell;
    TapResult result;
    PieceMoves moves;
    TileScan scan;
    RotateStepChoice choice;
    std::vector<CarriedPiece> pieces;
};

/// The live level: the position, moves left, tiles left and the outcome. Every tap and every
/// booster hit is booked here once, on the position (`ValueBoard::Tap`, which spends the move,
/// and `ValueBoard::BreakTile`), removals counted at booking, and every change announced.
///
/// A view (the scene) shows what was booked and reports its motions: each one begins with
/// `BeginMotion` and ends with `EndMotion`. When the last one ends, the booking has settled and
/// `onSettled` announces the outcome. A booking brackets itself in a motion of its own, so with no
/// view the booking settles before the call returns; a view that animates a booking brackets the
/// booking and the start of its animations the same way (`BeginMotion` before, `EndMotion`
/// after), so the booking settles when the animations end.
class BoardSession {
public:
    /// A piece moving on the board (a slide, a glide, a turning rotator) keeps the board from
    /// being still; a tile on its way out (a flight off the board or into a saw) only keeps the
    /// booking from settling.
    enum class Motion : uint8_t { kOnBoard, kLeaving };

    /// One motion reported by a view. It ends once; one begun for an earlier board (before the
    /// last `Load` or `Leave`) ends silently.
    class MotionTicket {
    public:
        bool Live() const { return live_; }

    private:
        friend class BoardSession;
        uint32_t board_ = 0;
        Motion kind_ = Motion::kOnBoard;
        bool live_ = false;
    };

    BoardSession() = default;
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    /// Moves left, after every change.
    engine::Signal<int32_t> onMovesChanged;
    /// Tiles left, after every change.
    engine::Signal<int32_t> onTilesLeftChanged;
    /// Every motion of a booking has ended; with the outcome at that moment.
    engine::Signal<BoardOutcome> onSettled;

    /// Starts playing `position`: motions still reported belong to the earlier board. Both
    /// counters are announced.
    void Load(ValueBoard position);
    /// The board is left (cleared from the scene): motions still reported end silently. The
    /// position and counters stay until the next `Load`.
    void Leave();

    const ValueBoard& position() const { return position_; }
    int32_t moves() const { return position_.moves(); }
    int32_t tilesLeft() const { return position_.remainBlocks(); }
    BoardOutcome outcome() const;

    /// Books a tap on `cell` (see `ValueBoard::Tap`): a tile or a rotator costs one move. Moves
    /// and tiles left are announced as they change.
    SessionTap Tap(int32_t cell);
    /// The hammer: breaks the tile in `cell`. The cells whose tiles broke are returned.
    BoosterTargets Hammer(int32_t cell);
    /// The bomb: breaks the tile in `cell` and those of its four neighbours (`BombTargets`).
    BoosterTargets Bomb(int32_t cell);
    /// Sets the moves left (bought or rewarded), announced. Not an action, and kept through
    /// undos: the positions they return to get the same change (never below zero).
    void SetMoves(int32_t moves);

    /// Takes back the last action of this level (a booked tap or a booster that broke tiles):
    /// the position returns to what it was before it, the moves and tiles left with it, both
    /// announced. Only on a settled board. The undo is a motion of its own: with `showing` it is
    /// handed to the caller, a view that ends it once it has shown the earlier position (so the
    /// board settles then); without, it settles before the call returns.
    UndoResult Undo(MotionTicket* showing = nullptr);
    /// Actions that `Undo` can take back, the latest last; empty after `Load`.
    size_t HistorySize() const { return history_.size(); }

    MotionTicket BeginMotion(Motion kind);
    /// Ends `ticket` (once; a dead or stale ticket does nothing). The last motion to end settles
    /// the booking.
    void EndMotion(MotionTicket& ticket);

    /// No piece is moving on the board (tiles on their way out aside).
    bool Still() const { return motions_[0] == 0; }
    /// Nothing booked is still being shown.
    bool Settled() const { return motions_[0] == 0 && motions_[1] == 0; }

private:
    BoosterTargets Break(const BoosterTargets& targets, SessionAction action);

    struct Step {
        ValueBoard before;
        SessionAction action;
    };

    ValueBoard position_;
    std::vector<Step> history_;
    uint32_t board_ = 0;
    int32_t motions_[2] = {0, 0};
};

}  // namespace game::rules

/*
 * Books taps, boosters and undos on one position and tells listeners what changed. Each booking
 * holds a motion ticket while it changes the position and emits its signals, so the outcome is
 * announced only after the booking's own changes and any motions a view has begun meanwhile.
 * Bookings that count as actions store the whole earlier position, which Undo puts back.
 */
#include "game/rules/BoardSession.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game::rules {

void BoardSession::Load(ValueBoard position) {
    Leave();
    history_.clear();
    position_ = std::move(position);
    onMovesChanged.Emit(moves());
    onTilesLeftChanged.Emit(tilesLeft());
}

void BoardSession::Leave() {
    // The new number makes older tickets stale. Without it, ending one after the reset would take
    // a counter below zero, and the board would not count as settled.
    ++board_;
    motions_[0] = 0;
    motions_[1] = 0;
}

BoardOutcome BoardSession::outcome() const {
    // Won is asked first, so clearing the last tile with the last move is a win.
    if (position_.Won()) return BoardOutcome::kWon;
    if (position_.Failed()) return BoardOutcome::kOutOfMoves;
    return BoardOutcome::kPlaying;
}

SessionTap BoardSession::Tap(int32_t cell) {
    SessionTap tap;
    tap.cell = cell;
    MotionTicket booking = BeginMotion(Motion::kOnBoard);
    ValueBoard before = position_;
    TapDecision decision;
    tap.result = position_.Tap(cell, &tap.moves, &decision);
    tap.scan = decision.scan;
    tap.choice = decision.choice;
    tap.pieces = std::move(decision.pieces);
    // Other results add no history step, so Undo never spends itself on a tap that hit neither a
    // tile nor a rotator.
    if (tap.result.kind == TapResult::Kind::kTile || tap.result.kind == TapResult::Kind::kRotator) {
        history_.push_back({std::move(before), SessionAction::kTap});
        onMovesChanged.Emit(moves());
    }
    if (tap.result.removed > 0) onTilesLeftChanged.Emit(tilesLeft());
    EndMotion(booking);
    return tap;
}

BoosterTargets BoardSession::Hammer(int32_t cell) {
    if (!position_.grid().ContainsIndex(cell)) return {};
    return Break(HammerTargets(cell), SessionAction::kHammer);
}

BoosterTargets BoardSession::Bomb(int32_t cell) {
    if (!position_.grid().ContainsIndex(cell)) return {};
    return Break(BombTargets(position_.grid(), cell, position_), SessionAction::kBomb);
}

BoosterTargets BoardSession::Break(const BoosterTargets& targets, SessionAction action) {
    BoosterTargets broken;
    MotionTicket booking = BeginMotion(Motion::kOnBoard);
    ValueBoard before = position_;
    for (int32_t i = 0; i < targets.count; ++i) {
        const int32_t cell = targets.cells[static_cast<size_t>(i)];
        if (position_.BreakTile(cell)) broken.cells[static_cast<size_t>(broken.count++)] = cell;
    }
    // However many tiles broke, they form one step: five targets with three tiles give a count of
    // 3 and a single undo.
    if (broken.count > 0) {
        history_.push_back({std::move(before), action});
        onTilesLeftChanged.Emit(tilesLeft());
    }
    EndMotion(booking);
    return broken;
}

UndoResult BoardSession::Undo(MotionTicket* showing) {
    if (!Settled()) return UndoResult::kNotSettled;
    if (history_.empty()) return UndoResult::kNothingToUndo;
    MotionTicket booking = BeginMotion(Motion::kOnBoard);
    Step step = std::move(history_.back());
    history_.pop_back();
    position_ = std::move(step.before);
    onMovesChanged.Emit(moves());
    onTilesLeftChanged.Emit(tilesLeft());
    if (showing) {
        *showing = booking;
    } else {
        // Only one copy of the ticket may be ended, as each carries its own live flag and a second
        // end would lower the count twice.
        EndMotion(booking);
    }
    switch (step.action) {
        case SessionAction::kTap:
            return UndoResult::kTap;
        case SessionAction::kHammer:
            return UndoResult::kHammer;
        case SessionAction::kBomb:
            break;
    }
    return UndoResult::kBomb;
}

void BoardSession::SetMoves(int32_t moves) {
    // Taken before the position changes. With 3 moves left and earlier positions at 5 and 4,
    // setting 8 shifts those to 10 and 9; 64 bits keep the sum from overflowing before the clamp.
    const int64_t change = static_cast<int64_t>(moves) - position_.moves();
    for (Step& step : history_) {
        const int64_t earlier = std::clamp<int64_t>(step.before.moves() + change, 0, INT32_MAX);
        step.before.SetMoves(static_cast<int32_t>(earlier));
    }
    position_.SetMoves(moves);
    onMovesChanged.Emit(moves);
}

BoardSession::MotionTicket BoardSession::BeginMotion(Motion kind) {
    MotionTicket ticket;
    ticket.board_ = board_;
    ticket.kind_ = kind;
    ticket.live_ = true;
    ++motions_[static_cast<size_t>(kind)];
    return ticket;
}

void BoardSession::EndMotion(MotionTicket& ticket) {
    if (!ticket.live_) return;
    ticket.live_ = false;
    if (ticket.board_ != board_) return;
    --motions_[static_cast<size_t>(ticket.kind_)];
    if (Settled()) onSettled.Emit(outcome());
}

}  // namespace game::rules

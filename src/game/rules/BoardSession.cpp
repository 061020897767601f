#include "game/rules/BoardSession.h"

#include <utility>

namespace game::rules {

void BoardSession::Load(ValueBoard position) {
    Leave();
    position_ = std::move(position);
    onMovesChanged.Emit(moves());
    onTilesLeftChanged.Emit(tilesLeft());
}

void BoardSession::Leave() {
    ++board_;
    motions_[0] = 0;
    motions_[1] = 0;
}

BoardOutcome BoardSession::outcome() const {
    if (position_.Won()) return BoardOutcome::kWon;
    if (position_.Failed()) return BoardOutcome::kOutOfMoves;
    return BoardOutcome::kPlaying;
}

SessionTap BoardSession::Tap(int32_t cell) {
    SessionTap tap;
    tap.cell = cell;
    if (position_.grid().ContainsIndex(cell)) tap.rotator = position_.RotatorAt(cell);
    MotionTicket booking = BeginMotion(Motion::kOnBoard);
    TapDecision decision;
    tap.result = position_.Tap(cell, &tap.moves, &decision);
    tap.scan = decision.scan;
    tap.choice = decision.choice;
    tap.pieces = std::move(decision.pieces);
    if (tap.result.kind == TapResult::Kind::kTile || tap.result.kind == TapResult::Kind::kRotator) {
        onMovesChanged.Emit(moves());
    }
    if (tap.result.removed > 0) onTilesLeftChanged.Emit(tilesLeft());
    EndMotion(booking);
    return tap;
}

BoosterTargets BoardSession::Hammer(int32_t cell) {
    if (!position_.grid().ContainsIndex(cell)) return {};
    return Break(HammerTargets(cell));
}

BoosterTargets BoardSession::Bomb(int32_t cell) {
    if (!position_.grid().ContainsIndex(cell)) return {};
    return Break(BombTargets(position_.grid(), cell, position_));
}

BoosterTargets BoardSession::Break(const BoosterTargets& targets) {
    BoosterTargets broken;
    MotionTicket booking = BeginMotion(Motion::kOnBoard);
    for (int32_t i = 0; i < targets.count; ++i) {
        const int32_t cell = targets.cells[static_cast<size_t>(i)];
        if (position_.BreakTile(cell)) broken.cells[static_cast<size_t>(broken.count++)] = cell;
    }
    if (broken.count > 0) onTilesLeftChanged.Emit(tilesLeft());
    EndMotion(booking);
    return broken;
}

void BoardSession::SetMoves(int32_t moves) {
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

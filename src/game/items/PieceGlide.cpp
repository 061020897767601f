#include "game/items/PieceGlide.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/ReduceMotion.h"
#include "game/rules/MoveBook.h"

namespace game {

namespace {

struct GlideTarget {
    engine::Ref<engine::GameObject> parent;
    engine::Vec3 local;
};

// The object a glide ends on and the point in it: the centre of a cell of the board or, for a
// quarter-turn position off the grid (never booked), that position in the cells' parent frame.
GlideTarget TargetOf(const SceneBoard& board, rules::Cell pos, int32_t cellIndex) {
    if (TileHolder* cell = board.Cell(cellIndex)) return {cell->gameObject(), engine::Vec3::Zero()};
    if (cellIndex < 0 && board.frame()) return {board.frame(), board.CellPosition(pos)};
    return {};
}

engine::TweenHandle GlideTo(engine::GameObject* piece, const GlideTarget& target) {
    piece->SetParent(target.parent, true);
    return engine::tween::LocalMove(piece, target.local, ReduceMotion::Glide(rules::kGlideSeconds))
        .SetEase(engine::Ease::Linear);
}

}  // namespace

bool PieceGlide::Start(const SceneBoard& board, engine::GameObject* piece,
                       const rules::TurnLanding& landing, int32_t step,
                       std::function<void()> onArrive) {
    if (!piece || landing.destination < 0) return false;
    const GlideTarget destination = TargetOf(board, landing.destinationPos, landing.destination);
    if (!destination.parent) return false;
    if (step == 2) {
        const GlideTarget via = TargetOf(board, landing.via, landing.viaCell);
        if (via.parent) {
            // The sequence ends with its piece, so the piece is alive whenever a step runs; a
            // destination gone meanwhile (the board cleared) is never arrived at.
            engine::TweenSequence(piece)
                .Append([piece, via] { return GlideTo(piece, via); })
                .Append([piece, destination] {
                    return destination.parent ? GlideTo(piece, destination) : engine::TweenHandle();
                })
                .OnComplete([destination, onArrive = std::move(onArrive)] {
                    if (destination.parent) onArrive();
                })
                .Play();
            return true;
        }
    }
    GlideTo(piece, destination).OnComplete(std::move(onArrive));
    return true;
}

void PieceGlide::PlayTurn(const SceneBoard& board, const rules::PieceMoves& moves,
                          std::span<const ScenePiece> moved,
                          std::span<const rules::CarriedPiece> pieces, int32_t step) {
    for (size_t i = 0; i < moves.size() && i < moved.size(); ++i) {
        const rules::PieceMove& move = moves[i];
        TileHolder* to = board.Cell(move.to);
        if (move.Victim()) {
            // Cut where it stands, at the start of the turn, by the saw now booked on its cell.
            TileElement* victim = moved[i].tile;
            if (victim && !victim->IsRemoved()) {
                victim->nextSaw = to ? to->saw.get() : nullptr;
                victim->KillTile();
            }
            continue;
        }
        if (move.piece < 0 || static_cast<size_t>(move.piece) >= pieces.size()) continue;
        const rules::TurnLanding landing =
            rules::TurnDestination(board.grid(), pieces[static_cast<size_t>(move.piece)], step);
        if (TileElement* tile = moved[i].tile) {
            tile->GlideTurn(landing, step, move.cutOnArrival && to ? to->saw.get() : nullptr);
        } else if (SawElement* saw = moved[i].saw) {
            saw->GlideTurn(landing, step);
        }
    }
}

engine::TweenHandle PieceGlide::FlyAlong(engine::GameObject* tile, float tileSize,
                                         int32_t direction, int32_t cells) {
    // Flights move one coordinate of the tile in its cell's frame: y for up and down, x for left
    // and right (y grows upward on screen while rows grow downward).
    const float offset = tileSize * static_cast<float>(cells);
    const float seconds =
        ReduceMotion::Glide(TileElement::kSecondsPerCell * static_cast<float>(cells));
    engine::TweenHandle flight;
    switch (direction) {
        case rules::kUp:
            flight = engine::tween::LocalMoveY(tile, offset, seconds);
            break;
        case rules::kLeft:
            flight = engine::tween::LocalMoveX(tile, -offset, seconds);
            break;
        case rules::kDown:
            flight = engine::tween::LocalMoveY(tile, -offset, seconds);
            break;
        case rules::kRight:
            flight = engine::tween::LocalMoveX(tile, offset, seconds);
            break;
        default:
            return flight;
    }
    return flight.SetEase(engine::Ease::Linear);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>

#include "game/rules/RotatorTurn.h"

namespace engine {
class GameObject;
}

namespace game {

/// The glide of a carried tile or saw to the cell its rotator's turn has booked for it: one
/// glide of `rules::kGlideSeconds` to the destination or, for a half turn, two, the first to the
/// quarter-turn position. For each glide the piece is made a child of the glide's target keeping
/// its world position, then moves to the target's centre with linear ease.
class PieceGlide {
public:
    /// Starts the glide of `piece` and returns true; `onArrive` runs when the last glide ends
    /// (never, if the piece is destroyed first). Returns false, and starts nothing, when there is
    /// no board or the destination is not one of its cells.
    static bool Start(engine::GameObject* piece, const rules::TurnLanding& landing, int32_t step,
                      std::function<void()> onArrive);

    /// `RotateTile` of a carried tile or saw: the turn operation named after the direction of
    /// the arm that carries it; nothing for a direction outside 0 to 3.
    template <class Piece>
    static void RotateByArm(Piece& piece, int32_t step, int32_t nodeIndex) {
        switch (piece.directionInRotator) {
            case rules::kUp:
                piece.RotateTileUp(step, nodeIndex);
                break;
            case rules::kLeft:
                piece.RotateTileLeft(step, nodeIndex);
                break;
            case rules::kDown:
                piece.RotateTileDown(step, nodeIndex);
                break;
            case rules::kRight:
                piece.RotateTileRight(step, nodeIndex);
                break;
            default:
                break;
        }
    }
};

}  // namespace game

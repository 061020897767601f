/*
 * Spins a saw's blade and carries the saw round with its rotator. A turn booked as a whole reaches
 * it through GlideTurn; RotateTile instead books this saw's share alone and comes back to
 * GlideTurn through PieceGlide. Arrival updates the arm direction and reports to the rotator.
 */
#include "game/items/SawElement.h"

#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/rules/MoveBook.h"

namespace game {

// Each loop covers a full 360 degrees and ends at the angle where it began, so the restart shows
// no jump.
void SawElement::Start() {
    if (engine::GameObject* blade = sawRoot) {
        engine::tween::LocalRotateBy(blade, 360.0f, kSpinSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

void SawElement::RotateTile(int32_t step, int32_t nodeIndex) {
    PieceGlide::RotateByArm(*this, step, nodeIndex);
}

void SawElement::RotateTileUp(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kUp, step, nodeIndex);
}
void SawElement::RotateTileLeft(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kLeft, step, nodeIndex);
}
void SawElement::RotateTileDown(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kDown, step, nodeIndex);
}
void SawElement::RotateTileRight(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kRight, step, nodeIndex);
}

void SawElement::RotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) {
    const TileHolder* from = tileHolder;
    if (!board || !from || !board->grid().ContainsIndex(from->cellIndex)) return;
    // This one saw's share of a turn, with the tile it cuts.
    const rules::CarriedPiece piece{rules::PieceKind::kSaw, from->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    PieceGlide::PlayShareOfTurn(*board, rotatorParent, piece, ScenePiece{nullptr, this}, step);
}

void SawElement::GlideTurn(const rules::TurnLanding& landing, int32_t step) {
    gliding_ = true;
    const int32_t newDirection = landing.newDirection;
    auto arrive = [this, newDirection] {
        // The flag drops before the rotator is told, because OnPieceArrived leads to a check of
        // IsGliding.
        gliding_ = false;
        directionInRotator = newDirection;
        if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    };
    // When no glide starts, the arrival runs at once, so the new direction is still taken and the
    // rotator is not left waiting.
    if (!board || !PieceGlide::Start(*board, gameObject(), landing, step, arrive)) arrive();
}

}  // namespace game

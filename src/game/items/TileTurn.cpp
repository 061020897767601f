// A carried tile's part in its rotator's turn: whether it accepts a step, its booking and its
// glide.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/rules/MoveBook.h"

namespace game {

// Picks the check by the arm the tile lies on now. A direction outside the four refuses nothing.
bool TileElement::CanRotate(int32_t step, int32_t nodeIndex) const {
    switch (directionInRotator) {
        case rules::kUp:
            return CanRotateTileUp(step, nodeIndex);
        case rules::kLeft:
            return CanRotateTileLeft(step, nodeIndex);
        case rules::kDown:
            return CanRotateTileDown(step, nodeIndex);
        case rules::kRight:
            return CanRotateTileRight(step, nodeIndex);
        default:
            return true;
    }
}

bool TileElement::CanRotateTileUp(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kUp, step, nodeIndex);
}
bool TileElement::CanRotateTileLeft(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kLeft, step, nodeIndex);
}
bool TileElement::CanRotateTileDown(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kDown, step, nodeIndex);
}
bool TileElement::CanRotateTileRight(int32_t step, int32_t nodeIndex) const {
    return CanRotateOnArm(rules::kRight, step, nodeIndex);
}

// Asks the rules about this tile as if it lay on `arm`; its cell and arm slot come from its own
// fields. A tile without a board or a valid cell refuses, and otherwise only kNone counts as
// acceptance.
bool TileElement::CanRotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) const {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || !board->grid().ContainsIndex(cell->cellIndex)) return false;
    const rules::CarriedPiece piece{rules::PieceKind::kTile, cell->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    return rules::PieceTurnRefusal(board->grid(), PieceGlide::RotatorCell(rotatorParent), piece,
                                   step, *board) == rules::TurnRefusal::kNone;
}

void TileElement::RotateTile(int32_t step, int32_t nodeIndex) {
    PieceGlide::RotateByArm(*this, step, nodeIndex);
}

// The four variants differ only in the arm they pass on, which is used in place of
// directionInRotator.
void TileElement::RotateTileUp(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kUp, step, nodeIndex);
}
void TileElement::RotateTileLeft(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kLeft, step, nodeIndex);
}
void TileElement::RotateTileDown(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kDown, step, nodeIndex);
}
void TileElement::RotateTileRight(int32_t step, int32_t nodeIndex) {
    RotateOnArm(rules::kRight, step, nodeIndex);
}

// A tile already on its way out must not be booked into a cell again, so removed_ is tested before
// anything is handed over. The ScenePiece carries a null saw because the moving object is this
// tile.
void TileElement::RotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) {
    const TileHolder* from = tileHolder;
    if (removed_ || !board || !from || !board->grid().ContainsIndex(from->cellIndex)) return;
    // This one tile's share of a turn, booked and animated as the whole turn is.
    const rules::CarriedPiece piece{rules::PieceKind::kTile, from->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    PieceGlide::PlayShareOfTurn(*board, rotatorParent, piece, ScenePiece{this, nullptr}, step,
                                [this] { PrepareForTurn(); });
}

void TileElement::PrepareForTurn() {
    if (removed_) return;
    // The bump of a blocked tap still pending plays now, before the tile leaves its cell.
    slideTween_.Kill(true);
    // This has to follow the Kill: completing the slide runs EndSlide, which switches the tap area
    // back on while gliding_ is still false.
    if (collider) collider->SetEnabled(false);
}

// Expects the booking to be done, as only the animation is left. A null cutBy also clears a saw
// remembered from an earlier scan, so the tile survives its arrival.
void TileElement::GlideTurn(const rules::TurnLanding& landing, int32_t step, SawElement* cutBy) {
    nextSaw = cutBy;
    gliding_ = true;
    // Copied out because the callback runs when the glide ends, when the referenced landing may be
    // gone.
    const int32_t newDirection = landing.newDirection;
    if (!board || !PieceGlide::Start(*board, gameObject(), landing, step,
                                     [this, newDirection] { Arrive(newDirection); })) {
        // With no glide to wait for, the arrival runs at once; otherwise gliding_ would stay set
        // and the carrier would not hear from this tile.
        Arrive(newDirection);
    }
}

void TileElement::Arrive(int32_t newDirection) {
    // Cleared before anything else: KillTile calls StopMotion, which would report the arrival to
    // the carrier a second time if the flag were still set.
    gliding_ = false;
    directionInRotator = newDirection;
    // Cut only by a saw still standing on the cell: a saw of another rotator may have turned
    // away while the tile glided.
    SawElement* saw = nextSaw;
    // Both holders were written by bookings. If the tile was booked into cell 7 and the saw has
    // since been booked into cell 12, they differ and the tile lives.
    const bool cut = saw && saw->tileHolder.get() == tileHolder.get();
    if (!cut) {
        nextSaw = nullptr;
        // Undoes PrepareForTurn; a tile about to be cut keeps its tap area off.
        if (collider) collider->SetEnabled(true);
    }
    // The carrier is told before the cut, since KillTile releases the tile from its arm and clears
    // rotatorParent.
    if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    if (cut) {
        if (saw->bloodVfx) saw->bloodVfx->Play();
        KillTile();
    }
}

}  // namespace game

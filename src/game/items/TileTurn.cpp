// A carried tile's part in its rotator's turn: getting ready for it and its glide.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"

namespace game {

void TileElement::PrepareForTurn() {
    if (removed_) return;
    // The bump of a blocked tap still pending plays now, before the tile leaves its cell.
    slideTween_.Kill(true);
    // This has to follow the Kill: completing the slide runs EndSlide, which switches the tap area
    // back on while gliding_ is still false.
    if (collider) collider->SetEnabled(false);
}

void TileElement::GlideTurn(const rules::TurnLanding& landing, int32_t step, SawElement* cutBy) {
    nextSaw = cutBy;
    doomed_ = cutBy != nullptr;
    gliding_ = true;
    if (board) {
        // Begun before the one it replaces ends, so the board never reads as settled between.
        SceneBoard::MotionTicket next = board->BeginMotion(SceneBoard::Motion::kOnBoard);
        board->EndMotion(glideMotion_);
        glideMotion_ = next;
    }
    const int32_t newDirection = landing.newDirection;
    if (!board || !PieceGlide::Start(*board, gameObject(), landing, step,
                                     [this, newDirection] { Arrive(newDirection); })) {
        Arrive(newDirection);
    }
}

void TileElement::Arrive(int32_t newDirection) {
    gliding_ = false;
    directionInRotator = newDirection;
    // The booking decided the cut: the tile dies on arrival even if the saw has turned away
    // meanwhile, as the board session has already counted it.
    SawElement* saw = nextSaw;
    const bool cut = doomed_;
    if (!cut) {
        nextSaw = nullptr;
        if (collider) collider->SetEnabled(true);
    }
    if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    if (cut) {
        if (saw && saw->bloodVfx) saw->bloodVfx->Play();
        KillTile();
    }
    // Last: what the arrival started has begun, so the board settles only once it ends too.
    if (board) board->EndMotion(glideMotion_);
}

}  // namespace game

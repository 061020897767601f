/*
 * Spins the blade without end and plays a saw's share of a rotator turn, finishing in one arrival
 * step whether or not a glide could start.
 */
#include "game/items/SawElement.h"

#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileHolder.h"

namespace game {

void SawElement::Start() {
    if (engine::GameObject* blade = sawRoot) {
        engine::tween::LocalRotateBy(blade, 360.0f, kSpinSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

void SawElement::GlideTurn(const rules::TurnLanding& landing, int32_t step) {
    gliding_ = true;
    if (board) {
        // Begun before the one it replaces ends, so the board never reads as settled between.
        SceneBoard::MotionTicket next = board->BeginMotion(SceneBoard::Motion::kOnBoard);
        board->EndMotion(glideMotion_);
        glideMotion_ = next;
    }
    const int32_t newDirection = landing.newDirection;
    auto arrive = [this, newDirection] {
        // Cleared before the carrier is told, because the carrier asks `IsGliding` to decide
        // whether the turn is over.
        gliding_ = false;
        directionInRotator = newDirection;
        if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
        if (board) board->EndMotion(glideMotion_);
    };
    // If no glide starts, arriving at once keeps the rotator from waiting for this saw.
    if (!board || !PieceGlide::Start(*board, gameObject(), landing, step, arrive)) arrive();
}

void SawElement::OnDestroy() {
    // Closes the motion of a glide cut short by destruction.
    if (board) board->EndMotion(glideMotion_);
}

}  // namespace game

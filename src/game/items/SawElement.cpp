#include "game/items/SawElement.h"

#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"
#include "game/rules/RotatorTurn.h"

namespace game {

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
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    TileHolder* from = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !from || !grid.ContainsIndex(from->cellIndex)) return;
    const auto& cells = controller->tileHolderList;
    const SceneBoard board(cells);
    const RotatorElement* rotator = rotatorParent;
    const TileHolder* rotatorCell = rotator ? rotator->tileHolder.get() : nullptr;
    const rules::CarriedPiece piece{rules::PieceKind::kSaw, from->cellIndex, arm,
                                    handIndexInRotator, nodeIndex};
    const rules::PieceTurn turn = rules::PlanPieceTurn(
        grid, rotatorCell ? rotatorCell->cellIndex : rules::kNoCell, piece, step, board);
    const int32_t target = turn.landing.destination;
    if (target < 0 || static_cast<size_t>(target) >= cells.size()) return;
    TileHolder* to = cells[static_cast<size_t>(target)];
    if (!to) return;

    if (from->saw.get() == this) from->saw = nullptr;
    tileHolder = to;
    // The victim is cut where it stands, at the start of the turn.
    if (TileElement* victim = turn.killsTile ? to->tile.get() : nullptr) {
        if (!victim->IsRemoved()) {
            victim->nextSaw = this;
            victim->KillTile();
        }
        to->tile = nullptr;
    }
    to->saw = this;

    gliding_ = true;
    const int32_t newDirection = turn.landing.newDirection;
    auto arrive = [this, newDirection] {
        gliding_ = false;
        directionInRotator = newDirection;
        if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    };
    if (!PieceGlide::Start(gameObject(), turn.landing, step, arrive)) arrive();
}

}  // namespace game

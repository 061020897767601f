#include "game/items/RotatorElement.h"

#include <algorithm>
#include <span>

#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"
#include "game/rules/RotatorAssembly.h"

namespace game {

void RotatorElement::InitRotator(const RotatorComponent& rotComponent) {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !cell || grid.CellCount() <= 0) return;

    const SceneBoard board(controller->tileHolderList);
    const std::span<const int32_t> hands(rotComponent.hands);
    const rules::RotatorLayout layout = rules::AssembleRotator(grid, cell->cellIndex, hands, board);

    // Hands are built in record order; the layout says which pairs build nothing.
    const int32_t pairs = static_cast<int32_t>(hands.size() / 2);
    for (int32_t k = 0; k < pairs; ++k) {
        const auto ignored =
            std::find_if(layout.ignored.begin(), layout.ignored.end(),
                         [k](const rules::IgnoredHandPair& p) { return p.pairIndex == k; });
        if (ignored != layout.ignored.end()) {
            if (ignored->reason == rules::IgnoredPairReason::kDuplicateDirection) {
                engine::Log::Warning(
                    rules::DuplicateHandWarning(grid, cell->cellIndex, ignored->direction));
            }
            continue;
        }
        const int32_t d = hands[2 * k];
        if (static_cast<size_t>(d) >= rootHandList.size()) continue;
        if (RotatorHand* hand = rootHandList[static_cast<size_t>(d)]) {
            hand->InitHand(layout.hands[static_cast<size_t>(d)].length, d);
        }
    }
}

std::vector<rules::CarriedPiece> RotatorElement::CarriedPieces() const {
    std::vector<rules::CarriedPiece> pieces;
    for (const engine::Ref<RotatorHand>& handRef : rootHandList) {
        const RotatorHand* hand = handRef;
        if (!hand) continue;
        for (const engine::Ref<engine::GameObject>& child : hand->childList) {
            const engine::GameObject* obj = child;
            if (!obj) continue;
            if (obj->CompareTag("Tile")) {
                const TileElement* tile = obj->GetComponent<TileElement>();
                const TileHolder* cell = tile ? tile->tileHolder.get() : nullptr;
                if (!cell) continue;
                pieces.push_back({rules::PieceKind::kTile, cell->cellIndex,
                                  tile->directionInRotator, tile->handIndexInRotator,
                                  tile->nodeIndexInRotator});
            } else if (obj->CompareTag("Saw")) {
                const SawElement* saw = obj->GetComponent<SawElement>();
                const TileHolder* cell = saw ? saw->tileHolder.get() : nullptr;
                if (!cell) continue;
                pieces.push_back({rules::PieceKind::kSaw, cell->cellIndex, saw->directionInRotator,
                                  saw->handIndexInRotator, saw->nodeIndexInRotator});
            }
        }
    }
    return pieces;
}

int32_t RotatorElement::GetRotateStep() {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !cell || !grid.ContainsIndex(cell->cellIndex)) return 0;
    const SceneBoard board(controller->tileHolderList);
    const std::vector<rules::CarriedPiece> pieces = CarriedPieces();
    const rules::RotateStepChoice choice = rules::GetRotateStep(
        grid, cell->cellIndex, std::span<const rules::CarriedPiece>(pieces), board);
    for (int32_t i = 0; i < choice.refusalCount; ++i) {
        engine::Log::Info(rules::CanNotRotateLogLine(choice.refusals[static_cast<size_t>(i)]));
    }
    return choice.step;
}

bool RotatorElement::CanRotateHand(int32_t step) {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    const TileHolder* cell = tileHolder;
    const rules::Grid grid = SceneBoard::CurrentGrid();
    if (!controller || !cell || !grid.ContainsIndex(cell->cellIndex)) return false;
    const SceneBoard board(controller->tileHolderList);
    const std::vector<rules::CarriedPiece> pieces = CarriedPieces();
    const rules::StepTest test = rules::CanRotateHand(
        grid, cell->cellIndex, std::span<const rules::CarriedPiece>(pieces), step, board);
    if (!test.accepted) engine::Log::Info(rules::CanNotRotateLogLine(test));
    return test.accepted;
}

void RotatorElement::RotateHand(int32_t step) {
    // Each piece books its new cell before the next is moved, so later pieces see the cells as
    // the earlier ones left them; every glide starts in this frame.
    for (const engine::Ref<RotatorHand>& handRef : rootHandList) {
        RotatorHand* hand = handRef;
        if (!hand) continue;
        for (size_t e = 0; e < hand->childList.size(); ++e) {
            engine::GameObject* obj = hand->childList[e];
            if (!obj) continue;
            if (obj->CompareTag("Tile")) {
                if (TileElement* tile = obj->GetComponent<TileElement>()) {
                    tile->RotateTile(step, tile->nodeIndexInRotator);
                    if (tile->IsGliding()) glidingTiles_.emplace_back(tile);
                }
            } else if (obj->CompareTag("Saw")) {
                if (SawElement* saw = obj->GetComponent<SawElement>()) {
                    saw->RotateTile(step, saw->nodeIndexInRotator);
                    if (saw->IsGliding()) glidingSaws_.emplace_back(saw);
                }
            }
        }
    }
}

void RotatorElement::Rotate() {
    const int32_t step = GetRotateStep();
    SetTapArea(false);
    PlayPressAnim();
    if (step == 0) {
        SetTapArea(true);
        engine::Log::Info(rules::RotateResultLogLine(step));
        return;
    }
    engine::Log::Info(rules::RotateResultLogLine(step));
    turning_ = true;
    armTurning_ = true;
    glidingTiles_.clear();
    glidingSaws_.clear();
    RotateHand(step);

    engine::TweenHandle arms;
    if (engine::GameObject* root = mainHandRoot) {
        arms = engine::tween::LocalRotateBy(root, rules::ArmTurnDegrees(step),
                                            rules::ArmTurnSeconds(step))
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([this] {
                       armTurning_ = false;
                       TryEndTurn();
                   });
    }
    if (!arms.IsActive()) {
        armTurning_ = false;
        TryEndTurn();
    }
}

void RotatorElement::PlayPressAnim() {
    engine::GameObject* marker = rotWrong;
    if (!marker) return;
    // A tap while the marker shows keeps it for a full period from this tap.
    pressWait_.Cancel();
    marker->SetActive(true);
    pressWait_ = engine::Delay(this, kPressMarkerSeconds, [this] {
        if (engine::GameObject* shown = rotWrong) shown->SetActive(false);
    });
}

void RotatorElement::OnPieceArrived() {
    TryEndTurn();
}

void RotatorElement::TryEndTurn() {
    if (!turning_ || armTurning_) return;
    for (const engine::Ref<TileElement>& tile : glidingTiles_) {
        if (tile && tile->IsGliding()) return;
    }
    for (const engine::Ref<SawElement>& saw : glidingSaws_) {
        if (saw && saw->IsGliding()) return;
    }
    glidingTiles_.clear();
    glidingSaws_.clear();
    turning_ = false;
    SetTapArea(true);
}

void RotatorElement::SetTapArea(bool on) {
    if (auto* area = GetComponent<engine::BoxCollider2D>()) area->SetEnabled(on);
}

}  // namespace game

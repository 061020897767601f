/*
 * Turns a rotator and the pieces on its arms in quarter-turn steps. The arms' child lists, filled
 * through InitRotator, are read afresh into plain records for every step test and turn; the rules
 * pick a step from those records and book the moves. Rotate then runs the arms as one tween beside
 * the separate glides of the pieces. Both report to TryEndTurn, which ends the turn and reopens
 * the tap area once neither is still running.
 */
#include "game/items/RotatorElement.h"

#include <algorithm>
#include <span>

#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/rules/MoveBook.h"
#include "game/rules/RotatorAssembly.h"

namespace game {

// Tiles and saws must already be in their cells: InitHand collects the pieces on its nodes as soon
// as its segments are laid out.
void RotatorElement::InitRotator(const RotatorComponent& rotComponent) {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || board->grid().CellCount() <= 0) return;
    const rules::Grid& grid = board->grid();

    const std::span<const int32_t> hands(rotComponent.hands);
    const rules::RotatorLayout layout =
        rules::AssembleRotator(grid, cell->cellIndex, hands, *board);

    // Hands are built in record order; the layout says which pairs build nothing.
    const int32_t pairs = static_cast<int32_t>(hands.size() / 2);
    for (int32_t k = 0; k < pairs; ++k) {
        const auto ignored =
            std::find_if(layout.ignored.begin(), layout.ignored.end(),
                         [k](const rules::IgnoredHandPair& p) { return p.pairIndex == k; });
        if (ignored != layout.ignored.end()) {
            // Only a repeated direction is reported. With hands {0, 2, 0, 3}, pair 0 builds the up
            // arm and pair 1 is dropped with a warning; a pair ignored for another reason is
            // dropped silently.
            if (ignored->reason == rules::IgnoredPairReason::kDuplicateDirection) {
                engine::Log::Warning(
                    rules::DuplicateHandWarning(grid, cell->cellIndex, ignored->direction));
            }
            continue;
        }
        const int32_t d = hands[2 * k];
        // The cast turns a negative direction into a huge index, so this one test covers both ends
        // of the list.
        if (static_cast<size_t>(d) >= rootHandList.size()) continue;
        if (RotatorHand* hand = rootHandList[static_cast<size_t>(d)]) {
            // The length comes from the layout, not from the record, because the layout has
            // already cut the arm at the grid's edge.
            hand->InitHand(layout.hands[static_cast<size_t>(d)].length, d);
        }
    }
}

// Both lists grow in step, so `(*objects)[i]` is the object behind `pieces[i]`. A piece without a
// cell is left out of both, which keeps the indices paired; RotateHand depends on that.
std::vector<rules::CarriedPiece> RotatorElement::CarriedPieces(
    std::vector<ScenePiece>* objects) const {
    std::vector<rules::CarriedPiece> pieces;
    if (objects) objects->clear();
    for (const engine::Ref<RotatorHand>& handRef : rootHandList) {
        const RotatorHand* hand = handRef;
        if (!hand) continue;
        for (const engine::Ref<engine::GameObject>& child : hand->childList) {
            engine::GameObject* obj = child.get();
            if (!obj) continue;
            if (obj->CompareTag("Tile")) {
                TileElement* tile = obj->GetComponent<TileElement>();
                const TileHolder* cell = tile ? tile->tileHolder.get() : nullptr;
                if (!cell) continue;
                pieces.push_back({rules::PieceKind::kTile, cell->cellIndex,
                                  tile->directionInRotator, tile->handIndexInRotator,
                                  tile->nodeIndexInRotator});
                if (objects) objects->push_back({tile, nullptr});
            } else if (obj->CompareTag("Saw")) {
                SawElement* saw = obj->GetComponent<SawElement>();
                const TileHolder* cell = saw ? saw->tileHolder.get() : nullptr;
                if (!cell) continue;
                pieces.push_back({rules::PieceKind::kSaw, cell->cellIndex, saw->directionInRotator,
                                  saw->handIndexInRotator, saw->nodeIndexInRotator});
                if (objects) objects->push_back({nullptr, saw});
            }
        }
    }
    return pieces;
}

// If step 1 is refused and step 2 accepted, one refusal is logged and 2 is returned. A rotator
// without a board or a valid cell also yields 0, which Rotate treats as a refusal.
int32_t RotatorElement::GetRotateStep() {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || !board->grid().ContainsIndex(cell->cellIndex)) return 0;
    const std::vector<rules::CarriedPiece> pieces = CarriedPieces();
    const rules::RotateStepChoice choice = rules::GetRotateStep(
        board->grid(), cell->cellIndex, std::span<const rules::CarriedPiece>(pieces), *board);
    for (int32_t i = 0; i < choice.refusalCount; ++i) {
        engine::Log::Info(rules::CanNotRotateLogLine(choice.refusals[static_cast<size_t>(i)]));
    }
    return choice.step;
}

bool RotatorElement::CanRotateHand(int32_t step) {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || !board->grid().ContainsIndex(cell->cellIndex)) return false;
    const std::vector<rules::CarriedPiece> pieces = CarriedPieces();
    const rules::StepTest test = rules::CanRotateHand(
        board->grid(), cell->cellIndex, std::span<const rules::CarriedPiece>(pieces), step, *board);
    if (!test.accepted) engine::Log::Info(rules::CanNotRotateLogLine(test));
    return test.accepted;
}

void RotatorElement::RotateHand(int32_t step) {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || !board->grid().ContainsIndex(cell->cellIndex)) return;
    std::vector<ScenePiece> objects;
    std::vector<rules::CarriedPiece> pieces = CarriedPieces(&objects);
    // A removed tile becomes kNone instead of being erased, since erasing it would shift the later
    // entries away from their objects and from the piece indices held in the moves.
    for (size_t i = 0; i < pieces.size(); ++i) {
        TileElement* tile = objects[i].tile;
        if (!tile) continue;
        // A tile already on its way out stays where it is.
        if (tile->IsRemoved()) pieces[i].kind = rules::PieceKind::kNone;
        tile->PrepareForTurn();
    }

    // The whole turn is booked before any piece moves on screen; every glide starts in this
    // frame.
    const rules::PieceMoves moves =
        rules::BookTurn(board->grid(), cell->cellIndex, pieces, step, *board);
    const std::vector<ScenePiece> moved = board->Book(moves, objects);
    PieceGlide::PlayTurn(*board, moves, moved, pieces, step);
    // Only pieces still gliding are remembered. A glide that could not start has already arrived
    // inside PlayTurn, and a victim is cut rather than carried, so the turn waits for neither.
    for (size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].Victim()) continue;
        if (TileElement* tile = moved[i].tile; tile && tile->IsGliding()) {
            glidingTiles_.emplace_back(tile);
        } else if (SawElement* saw = moved[i].saw; saw && saw->IsGliding()) {
            glidingSaws_.emplace_back(saw);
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
    // Both flags are set before RotateHand because a piece whose glide cannot start reports its
    // arrival at once. With armTurning_ still false, that call could end the turn before the arms
    // had begun to move.
    turning_ = true;
    armTurning_ = true;
    // RotateHand appends to these lists and can also be called outside Rotate, so entries from
    // such a call are dropped here.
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
    // Without a hand root or a running tween, no completion callback will come, so the arms' part
    // ends here; otherwise the tap area would stay off. Pieces still gliding keep the turn open.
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
    // For taps at 0 and 0.1 seconds the marker hides at 0.35, not at 0.25, because the first wait
    // was cancelled.
    pressWait_ = engine::Delay(this, kPressMarkerSeconds, [this] {
        if (engine::GameObject* shown = rotWrong) shown->SetActive(false);
    });
}

// The piece must clear its gliding flag before calling this, or TryEndTurn would still count it as
// moving.
void RotatorElement::OnPieceArrived() {
    TryEndTurn();
}

// Runs after each arrival and after the arms stop; whichever comes last gets through. A piece
// destroyed on the way leaves an empty reference and no longer holds the turn open.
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

// Rotate does not test turning_ itself, so switching off this collider is what keeps taps from
// starting a second turn during the first.
void RotatorElement::SetTapArea(bool on) {
    if (auto* area = GetComponent<engine::BoxCollider2D>()) area->SetEnabled(on);
}

}  // namespace game

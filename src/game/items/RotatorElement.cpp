/*
 * Builds a rotator's arms, from a level record or from a position in mid-play, and shows turns
 * whose outcome was decided before `Rotate` is called. `Rotate` shuts the tap area, `RotateHand`
 * writes the moves into the cells and starts the glides, and a tween turns the arms alongside. The
 * end of that tween and each arriving piece lead to `TryEndTurn`, which closes the turn only when
 * the arms and the listed pieces are at rest.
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
#include "game/managers/ReduceMotion.h"
#include "game/rules/RotatorAssembly.h"

namespace game {

void RotatorElement::InitRotator(const RotatorComponent& rotComponent) {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || board->grid().CellCount() <= 0) return;
    const rules::Grid& grid = board->grid();

    const std::span<const int32_t> hands(rotComponent.hands);
    const rules::RotatorLayout layout =
        rules::AssembleRotator(grid, cell->cellIndex, hands, *board);

    // Hands are built in record order; the layout says which pairs build nothing.
    const int32_t pairs = static_cast<int32_t>(hands.size() / 2);
    // A trailing unpaired value is not reached: five numbers give pairs 0 and 1.
    for (int32_t k = 0; k < pairs; ++k) {
        const auto ignored =
            std::find_if(layout.ignored.begin(), layout.ignored.end(),
                         [k](const rules::IgnoredHandPair& p) { return p.pairIndex == k; });
        if (ignored != layout.ignored.end()) {
            // Only a repeated direction gets a warning; pairs ignored for another reason are
            // dropped silently.
            if (ignored->reason == rules::IgnoredPairReason::kDuplicateDirection) {
                engine::Log::Warning(
                    rules::DuplicateHandWarning(grid, cell->cellIndex, ignored->direction));
            }
            continue;
        }
        const int32_t d = hands[2 * k];
        // A negative direction becomes a huge size_t and fails the same check as one past the
        // list.
        if (static_cast<size_t>(d) >= rootHandList.size()) continue;
        if (RotatorHand* hand = rootHandList[static_cast<size_t>(d)]) {
            // The length is the layout's, not the record's; the hand stores it and runs the
            // assembly again with it to collect its pieces.
            hand->InitHand(layout.hands[static_cast<size_t>(d)].length, d);
        }
    }
}

// Entries of all arms sit in one list, with `pieces` parallel to it, so the list is scanned once
// per direction and each pass picks out one arm's nodes.
void RotatorElement::InitFromPosition(const rules::ValueBoard& position, int32_t index) {
    if (!board || index < 0 || index >= position.RotatorCount()) return;
    const rules::ValueBoard::RotatorLayout& layout = position.Rotator(index);
    const std::vector<rules::CarriedPiece> pieces = position.CarriedPieces(index);
    const int32_t turns = position.RotatorTurns(index);
    for (int32_t d = 0; d < 4; ++d) {
        std::vector<engine::GameObject*> nodes;
        bool released = false;
        for (size_t e = 0; e < layout.entries.size(); ++e) {
            const rules::ValueBoard::HandEntry& entry = layout.entries[e];
            if (entry.hand != d) continue;
            // Nodes count from 1: an arm whose entries name nodes 1 and 3 gets three slots, and
            // the middle one stays null.
            if (nodes.size() < static_cast<size_t>(entry.node)) {
                nodes.resize(static_cast<size_t>(entry.node), nullptr);
            }
            const rules::CarriedPiece& piece = pieces[e];
            const TileHolder* cell = board->Cell(piece.cell);
            engine::GameObject* obj = nullptr;
            if (piece.kind == rules::PieceKind::kTile && cell && cell->tile) {
                obj = cell->tile->gameObject();
            } else if (piece.kind == rules::PieceKind::kSaw && cell && cell->saw) {
                obj = cell->saw->gameObject();
            }
            // An entry laid out with a piece but finding no object now means that piece has left,
            // and one such entry is enough to have the arm's bare segments hidden. An entry laid
            // out empty does not count.
            released = released || (entry.piece != rules::PieceKind::kNone && !obj);
            nodes[static_cast<size_t>(entry.node - 1)] = obj;
        }
        if (nodes.empty() || static_cast<size_t>(d) >= rootHandList.size()) continue;
        if (RotatorHand* hand = rootHandList[static_cast<size_t>(d)]) {
            hand->InitCarrying(static_cast<int32_t>(nodes.size()), d,
                               rules::TurnClockwise(d, turns), nodes, released);
        }
    }
    // The hands are laid out unturned, so turning their shared root once brings the arms to their
    // present directions.
    if (engine::GameObject* root = mainHandRoot; root && turns != 0) {
        root->transform().SetLocalRotation(rules::ArmTurnDegrees(turns));
    }
}

void RotatorElement::RotateHand(int32_t step, const rules::PieceMoves& moves,
                                std::span<const rules::CarriedPiece> pieces) {
    if (!board) return;
    // The objects of the booked entries: entry (hand, node) is that hand's node.
    std::vector<ScenePiece> objects(pieces.size());
    // `objects` runs parallel to `pieces`, because the moves refer to pieces by that index; an
    // empty or unresolved entry keeps its blank slot.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const rules::CarriedPiece& piece = pieces[i];
        if (piece.kind == rules::PieceKind::kNone) continue;
        const auto hand = static_cast<size_t>(piece.handIndexInRotator);
        const RotatorHand* arm = hand < rootHandList.size() ? rootHandList[hand].get() : nullptr;
        const auto node = static_cast<size_t>(piece.nodeIndexInRotator - 1);
        engine::GameObject* obj =
            arm && node < arm->childList.size() ? arm->childList[node].get() : nullptr;
        if (!obj) continue;
        if (piece.kind == rules::PieceKind::kTile) {
            if (TileElement* tile = obj->GetComponent<TileElement>()) {
                tile->PrepareForTurn();
                objects[i].tile = tile;
            }
        } else {
            objects[i].saw = obj->GetComponent<SawElement>();
        }
    }

    // The whole turn is in the cells before any piece moves on screen; every glide starts in
    // this frame.
    const std::vector<ScenePiece> moved = board->Book(moves, objects);
    PieceGlide::PlayTurn(*board, moves, moved, pieces, step);
    for (size_t i = 0; i < moves.size(); ++i) {
        // A victim is cut rather than carried on, so the turn does not wait for it. A piece whose
        // glide already ended inside `PlayTurn` is not listed either.
        if (moves[i].Victim()) continue;
        if (TileElement* tile = moved[i].tile; tile && tile->IsGliding()) {
            glidingTiles_.emplace_back(tile);
        } else if (SawElement* saw = moved[i].saw; saw && saw->IsGliding()) {
            glidingSaws_.emplace_back(saw);
        }
    }
}

void RotatorElement::Rotate(const rules::SessionTap& tap) {
    const rules::RotateStepChoice& choice = tap.choice;
    for (int32_t i = 0; i < choice.refusalCount; ++i) {
        engine::Log::Info(rules::CanNotRotateLogLine(choice.refusals[static_cast<size_t>(i)]));
    }
    const int32_t step = choice.step;
    SetTapArea(false);
    PlayPressAnim();
    if (step == 0) {
        SetTapArea(true);
        engine::Log::Info(rules::RotateResultLogLine(step));
        return;
    }
    engine::Log::Info(rules::RotateResultLogLine(step));
    // Both flags go up before `RotateHand`, since a saw that cannot glide reports its arrival from
    // inside that call. `armTurning_` then makes `TryEndTurn` return, so the turn cannot end
    // before the remaining glides are listed.
    turning_ = true;
    armTurning_ = true;
    if (board) {
        // Begun before the one it replaces ends, so the board never reads as settled between.
        SceneBoard::MotionTicket next = board->BeginMotion(SceneBoard::Motion::kOnBoard);
        board->EndMotion(turnMotion_);
        turnMotion_ = next;
    }
    glidingTiles_.clear();
    glidingSaws_.clear();
    RotateHand(step, tap.moves, tap.pieces);

    engine::TweenHandle arms;
    if (engine::GameObject* root = mainHandRoot) {
        arms = engine::tween::LocalRotateBy(root, rules::ArmTurnDegrees(step),
                                            ReduceMotion::Glide(rules::ArmTurnSeconds(step)))
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([this] {
                       armTurning_ = false;
                       TryEndTurn();
                   });
    }
    // Without a root or a running tween the arms count as arrived here. A repeated `TryEndTurn`
    // does no harm, because `turning_` is false once the turn has ended.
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

// The caller is not identified: `TryEndTurn` asks the listed pieces again, so a piece must clear
// its gliding state before calling.
void RotatorElement::OnPieceArrived() {
    TryEndTurn();
}

void RotatorElement::TryEndTurn() {
    if (!turning_ || armTurning_) return;
    for (const engine::Ref<TileElement>& tile : glidingTiles_) {
        // An empty reference counts as arrived, so a piece that is gone cannot hold the turn open.
        if (tile && tile->IsGliding()) return;
    }
    for (const engine::Ref<SawElement>& saw : glidingSaws_) {
        if (saw && saw->IsGliding()) return;
    }
    glidingTiles_.clear();
    glidingSaws_.clear();
    turning_ = false;
    SetTapArea(true);
    if (board) board->EndMotion(turnMotion_);
}

void RotatorElement::OnDestroy() {
    // A rotator destroyed in mid-turn would otherwise leave its motion open on the board.
    if (board) board->EndMotion(turnMotion_);
}

void RotatorElement::SetTapArea(bool on) {
    if (auto* area = GetComponent<engine::BoxCollider2D>()) area->SetEnabled(on);
}

}  // namespace game

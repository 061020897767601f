/*
 * Lays out one arm of a rotator and keeps track of what it carries. `handsList` holds the segments
 * and `childList` the pieces, both indexed by node minus one, and the code depends on the two
 * staying aligned. A fresh arm finds its pieces through the grid, while a rebuilt one is handed
 * them. Either way each piece is marked with its rotator, slot and node, which later lead back to
 * the entry to empty when a tile leaves.
 */
#include "game/items/RotatorHand.h"

#include <array>

#include "game/configs/PieceKinds.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/rules/RotatorAssembly.h"

namespace game {

namespace {

// Writes the carrier fields every carried piece gets: its slot, where its arm points now and its
// node.
template <class Piece>
void MarkCarried(Piece& piece, RotatorElement* rotator, int32_t hand, int32_t arm, int32_t node) {
    // `handIndexInRotator` is the key by which the rotator and a leaving tile find this hand in
    // `rootHandList`, so it must be the slot, not the direction the arm points in now.
    piece.directionInRotator = arm;
    piece.handIndexInRotator = hand;
    piece.nodeIndexInRotator = node;
    piece.rotatorParent = rotator;
}

}  // namespace

// `LayOut` must come first: `AttachChild` reads the length and direction it stores.
void RotatorHand::InitHand(int32_t length, int32_t direction) {
    LayOut(length, direction);
    AttachChild();
}

void RotatorHand::InitCarrying(int32_t length, int32_t direction, int32_t armDirection,
                               std::span<engine::GameObject* const> nodes, bool released) {
    LayOut(length, direction);
    RotatorElement* rotator = parentElement;
    int32_t node = 0;
    for (engine::GameObject* piece : nodes) {
        ++node;
        if (TileElement* tile = piece ? piece->GetComponent<TileElement>() : nullptr) {
            MarkCarried(*tile, rotator, direction, armDirection, node);
        } else if (SawElement* saw = piece ? piece->GetComponent<SawElement>() : nullptr) {
            MarkCarried(*saw, rotator, direction, armDirection, node);
        }
        childList.emplace_back(piece);
    }
    // Runs once `childList` is complete, since the range to hide is worked out from its entries.
    if (released) HideBareSegments();
}

// Appends to `handsList` without clearing it, so it is meant to run once per hand.
void RotatorHand::LayOut(int32_t length, int32_t direction) {
    handLength = length;
    handDirection = direction;
    if (handPrefab && length > 0) handsList.reserve(handsList.size() + static_cast<size_t>(length));
    for (int32_t i = 0; i < handLength && handPrefab; ++i) {
        engine::GameObject* segment = scene().Instantiate(handPrefab);
        // Stopping at the first failure leaves no gap, so segment k still lies under node k + 1.
        if (!segment) break;
        segment->SetParent(gameObject(), true);
        segment->transform().SetLocalRotation(0.0f);
        // The template turns the hand so that its local -x axis runs along the arm.
        segment->transform().SetLocalPosition({-handDistance * static_cast<float>(i), 0.0f, 0.0f});
        handsList.emplace_back(segment);
    }
}

void RotatorHand::AttachChild() {
    RotatorElement* rotator = parentElement;
    const SceneBoard* board = rotator ? rotator->board : nullptr;
    const TileHolder* rotatorCell = rotator ? rotator->tileHolder.get() : nullptr;
    if (!board || !rotatorCell || !rules::IsDirection(handDirection) || handLength < 1 ||
        board->grid().CellCount() <= 0) {
        return;
    }

    // The same decision as the whole rotator's assembly, for this one hand: the nodes on the
    // grid, with the free tile (else saw) on each.
    const std::array<int32_t, 2> pair{handDirection, handLength};
    const rules::RotatorLayout layout =
        rules::AssembleRotator(board->grid(), rotatorCell->cellIndex, pair, *board);
    const rules::HandLayout& hand = layout.hands[static_cast<size_t>(handDirection)];

    int32_t node = 0;
    for (const rules::HandNode& planned : hand.nodes) {
        ++node;
        TileHolder* cell = board->Cell(planned.cell);
        engine::GameObject* piece = nullptr;
        if (planned.piece == rules::PieceKind::kTile && cell && cell->tile) {
            // The direction is passed both as slot and as pointing direction, which holds only
            // while the rotator is unturned; `InitCarrying` takes the two separately.
            MarkCarried(*cell->tile, rotator, handDirection, handDirection, node);
            piece = cell->tile->gameObject();
        } else if (planned.piece == rules::PieceKind::kSaw && cell && cell->saw) {
            MarkCarried(*cell->saw, rotator, handDirection, handDirection, node);
            piece = cell->saw->gameObject();
        }
        // An empty node keeps its entry, so entry k is always node k + 1.
        childList.emplace_back(piece);
    }
}

void RotatorHand::ReleaseTileNode(int32_t nodeIndex) {
    if (nodeIndex < 1 || static_cast<size_t>(nodeIndex) > childList.size()) return;
    // Emptied, not erased: if node 2 of 3 leaves, node 3 must stay at entry 2.
    childList[static_cast<size_t>(nodeIndex - 1)].Reset();
    HideBareSegments();
}

void RotatorHand::HideBareSegments() {
    std::vector<rules::PieceKind> entries;
    entries.reserve(childList.size());
    for (const engine::Ref<engine::GameObject>& child : childList) {
        if (!child) {
            entries.push_back(rules::PieceKind::kNone);
        } else {
            // Any piece without the saw tag counts as a tile.
            entries.push_back(child->CompareTag(kSawTag) ? rules::PieceKind::kSaw
                                                         : rules::PieceKind::kTile);
        }
    }
    const rules::SegmentRange hide =
        rules::SegmentsToHide(entries, static_cast<int32_t>(handsList.size()));
    // An empty range, with last below first, skips the loop. Segments are switched off rather than
    // removed, so `handsList` keeps its indices.
    for (int32_t k = hide.last; k >= hide.first && k >= 0; --k) {
        if (engine::GameObject* segment = handsList[static_cast<size_t>(k)]) {
            segment->SetActive(false);
        }
    }
}

}  // namespace game

// The tile's set-up and its slide; its destruction, its feedback and its quarter turn live in
// TileDestruction.cpp, TileFeedback.cpp and TileTurn.cpp.
#include "game/items/TileElement.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Gradient.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceFeedback.h"
#include "game/items/PieceGlide.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileHolder.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/rules/MoveBook.h"

namespace game {

namespace {

// Entry `index` of `list`, or null when the index is outside it.
template <class List>
const typename List::value_type* EntryAt(const List& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

void TileElement::InitTile(int32_t direction) {
    collider = GetComponent<engine::BoxCollider2D>();
    currentDirection = direction;

    // The skin's set of this direction, then the picture at the same position inside it.
    GameManager* gm = GameManager::instance;
    DataManager* data = gm ? gm->dataManager.get() : nullptr;
    if (data && tileSprite) {
        const BlockConfig* skin = EntryAt(data->blockConfigList, gm->blockSkinIndex);
        const BlockSet* set = skin ? EntryAt(skin->blockSetList, direction) : nullptr;
        const std::string* sprite = set ? EntryAt(set->directionSprite, direction) : nullptr;
        if (sprite) tileSprite->sprite = *sprite;
    }

    // The trail keeps the direction's colour and fades to half opacity at its tail.
    if (const engine::Color* color = EntryAt(trailColorArr, direction); color && trailRenderer) {
        engine::Gradient& gradient = trailRenderer->colorGradient;
        gradient.colorKeys.assign({{*color, 0.0f}, {*color, 1.0f}});
        gradient.alphaKeys.assign({{1.0f, 0.0f}, {0.5f, 1.0f}});
    }
}

void TileElement::MoveTile() {
    if (collider) collider->SetEnabled(false);
    const rules::TileScan scan = FindNearestCell();
    if (scan.LeavesCell()) ReleaseFromRotator();
    if (removed_ || !tileHolder) return;

    PlayDustVfx();
    gameObject()->SetParent(tileHolder->gameObject(), true);
    // A blocked tile keeps its last slide's distance, so it bumps in place after that long.
    const float seconds = kSecondsPerCell * static_cast<float>(targetDistance);
    slideTween_ = engine::tween::LocalMove(gameObject(), engine::Vec3::Zero(), seconds)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { EndSlide(); });
}

void TileElement::EndSlide() {
    if (collider && !gliding_ && !removed_) collider->SetEnabled(true);
    Bounce();
    DamageToNeighborCell();
    PlayPieceSound(&AudioManager::bounceSound);
}

rules::TileScan TileElement::FindNearestCell() {
    switch (currentDirection) {
        case rules::kUp:
            return DetectCellUp();
        case rules::kLeft:
            return DetectCellLeft();
        case rules::kDown:
            return DetectCellDown();
        case rules::kRight:
            return DetectCellRight();
        default:
            return {};
    }
}

rules::TileScan TileElement::DetectCellUp() {
    return Detect(rules::kUp);
}
rules::TileScan TileElement::DetectCellLeft() {
    return Detect(rules::kLeft);
}
rules::TileScan TileElement::DetectCellDown() {
    return Detect(rules::kDown);
}
rules::TileScan TileElement::DetectCellRight() {
    return Detect(rules::kRight);
}

rules::TileScan TileElement::Detect(int32_t direction) {
    const TileHolder* origin = tileHolder;
    if (!board || !origin || !board->grid().ContainsIndex(origin->cellIndex)) return {};

    // Decide and book first, then animate.
    const rules::SlideBooking booking =
        rules::BookSlide(board->grid(), origin->cellIndex, direction, *board);
    const rules::TileScan& scan = booking.scan;
    if (TileHolder* sawCell = board->Cell(scan.sawCell)) nextSaw = sawCell->saw;
    if (scan.bounceAtTap) PlayPieceSound(&AudioManager::bounceSound);
    const ScenePiece self{this, nullptr};
    board->Book(booking.moves, std::span<const ScenePiece>(&self, 1));

    switch (scan.outcome) {
        case rules::SlideOutcome::kOffBoard:
            targetDistance = scan.distance;
            awayDistance = scan.distance;
            TargetAway();
            break;
        case rules::SlideOutcome::kSawCut:
            awayDistance = scan.distance;
            KillTile();
            break;
        case rules::SlideOutcome::kStop:
            targetDistance = scan.distance;
            break;
        case rules::SlideOutcome::kNoMove:
            break;
    }
    if (const std::string line = rules::TileScanLogLine(scan); !line.empty()) {
        engine::Log::Info(line);
    }
    return scan;
}

void TileElement::TargetAway() {
    // The cells have forgotten the tile already (the booking); the flight is counted when it
    // ends.
    PlayDustVfx();
    if (rules::IsDirection(currentDirection)) {
        removed_ = true;
        const float tileSize = board ? board->tileSize() : 1.0f;
        PieceGlide::FlyAlong(gameObject(), tileSize, currentDirection, awayDistance)
            .OnComplete([this] {
                CountRemoved();
                DestroyDust();
                engine::Destroy(gameObject());
            });
    }
    tileHolder = nullptr;
    if (collider) collider->SetEnabled(false);
}

void TileElement::OnDestroy() {
    // Dust detached by a running routine is not in the tile's tree; it goes with the tile
    // however the tile goes, a cleared board included.
    DestroyDust();
}

}  // namespace game

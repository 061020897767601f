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
#include "game/managers/ReduceMotion.h"

namespace game {

void TileElement::InitTile(int32_t direction, const std::string& sprite, TileState tileState) {
    collider = GetComponent<engine::BoxCollider2D>();
    currentDirection = direction;
    state = tileState;
    if (tileSprite && !sprite.empty()) tileSprite->sprite = sprite;

    // The trail keeps the direction's colour and fades to half opacity at its tail.
    if (direction >= 0 && static_cast<size_t>(direction) < trailColorArr.size() && trailRenderer) {
        const engine::Color& color = trailColorArr[static_cast<size_t>(direction)];
        engine::Gradient& gradient = trailRenderer->colorGradient;
        gradient.colorKeys.assign({{color, 0.0f}, {color, 1.0f}});
        gradient.alphaKeys.assign({{1.0f, 0.0f}, {0.5f, 1.0f}});
    }
}

void TileElement::MoveTile(const rules::SessionTap& tap) {
    const rules::TileScan& scan = tap.scan;
    const rules::PieceMoves& booked = tap.moves;
    if (collider) collider->SetEnabled(false);
    const TileHolder* origin = tileHolder;
    if (board && origin && board->grid().ContainsIndex(origin->cellIndex)) {
        if (TileHolder* sawCell = board->Cell(scan.sawCell)) nextSaw = sawCell->saw;
        if (scan.bounceAtTap) PlayPieceSound(&AudioManager::bounceSound);
        const ScenePiece self{this, nullptr};
        board->Book(booked, std::span<const ScenePiece>(&self, 1));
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
    }
    if (scan.LeavesCell()) ReleaseFromRotator();
    if (removed_ || !tileHolder) return;

    PlayDustVfx();
    gameObject()->SetParent(tileHolder->gameObject(), true);
    // A blocked tile keeps its last slide's distance, so it bumps in place after that long.
    const float seconds = ReduceMotion::Glide(kSecondsPerCell * static_cast<float>(targetDistance));
    if (board) {
        // Begun before the one it replaces ends, so the board never reads as settled between.
        SceneBoard::MotionTicket next = board->BeginMotion(SceneBoard::Motion::kOnBoard);
        board->EndMotion(slideMotion_);
        slideMotion_ = next;
    }
    slideTween_ = engine::tween::LocalMove(gameObject(), engine::Vec3::Zero(), seconds)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { EndSlide(); });
}

void TileElement::EndSlide() {
    if (collider && !gliding_ && !removed_) collider->SetEnabled(true);
    Bounce();
    DamageToNeighborCell();
    PlayPieceSound(&AudioManager::bounceSound);
    if (board) board->EndMotion(slideMotion_);
}

void TileElement::TargetAway() {
    // The cells have forgotten the tile already (the booking).
    PlayDustVfx();
    if (rules::IsDirection(currentDirection)) {
        removed_ = true;
        if (board) leaveMotion_ = board->BeginMotion(SceneBoard::Motion::kLeaving);
        const float tileSize = board ? board->tileSize() : 1.0f;
        PieceGlide::FlyAlong(gameObject(), tileSize, currentDirection, awayDistance)
            .OnComplete([this] {
                DestroyDust();
                engine::Destroy(gameObject());
            });
    }
    tileHolder = nullptr;
    if (collider) collider->SetEnabled(false);
}

void TileElement::EndMotions() {
    if (!board) return;
    board->EndMotion(slideMotion_);
    board->EndMotion(glideMotion_);
    board->EndMotion(leaveMotion_);
}

void TileElement::OnDestroy() {
    // Dust detached by a running routine is not in the tile's tree; it goes with the tile
    // however the tile goes, a cleared board included.
    DestroyDust();
    // A tile gone ends whatever it was showing: its way out ends here.
    EndMotions();
}

}  // namespace game

// How a tile leaves the board: into a saw or broken by a booster.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/items/PieceFeedback.h"
#include "game/items/PieceGlide.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"

namespace game {

namespace {

constexpr float kExplosionScale = 0.5f;
constexpr double kExplosionSeconds = 2.0;

}  // namespace

void TileElement::KillTile() {
    if (removed_) return;
    removed_ = true;
    // The way out begins before the motions it cuts short end, so the board never reads as
    // settled in between.
    if (board) leaveMotion_ = board->BeginMotion(SceneBoard::Motion::kLeaving);
    // Whatever brought it here (a scan, a turn, a saw turned onto it), a tile on its way into a
    // saw cannot be tapped again.
    if (collider) collider->SetEnabled(false);
    StopMotion();
    PlayDustVfx();
    PlayPieceSound(&AudioManager::sawSound);
    ReleaseFromRotator();

    // The flight runs in the frame of the tile's present cell. After a turn it has length 0 and
    // the tile is cut where it stands; a tile without a direction is cut where it stands too.
    const float tileSize = board ? board->tileSize() : 1.0f;
    engine::TweenHandle flight =
        PieceGlide::FlyAlong(gameObject(), tileSize, currentDirection, awayDistance);
    if (!flight.IsActive()) {
        flight = engine::tween::LocalMove(gameObject(), transform().localPosition(), 0.0f);
    }
    flight.OnComplete([this] {
        if (SawElement* saw = nextSaw; saw && saw->bloodVfx) saw->bloodVfx->Play();
        PlayPieceHaptic(engine(), engine::HapticPreset::MediumImpact);
        DestroyDust();
        engine::Destroy(gameObject());
    });
}

void TileElement::BreakTile() {
    if (removed_) return;
    removed_ = true;
    StopMotion();
    // A cell forgets a piece only while it still refers to it: a piece booked there since stays.
    if (TileHolder* cell = tileHolder; cell && cell->tile.get() == this) cell->tile = nullptr;
    ReleaseFromRotator();

    engine::GameObject* explosion = explosionVfx ? scene().Instantiate(explosionVfx) : nullptr;
    if (explosion) {
        explosion->transform().SetPosition(transform().position());
        explosion->transform().SetLocalScale({kExplosionScale, kExplosionScale, kExplosionScale});
    }
    PlayPieceHaptic(engine(), engine::HapticPreset::MediumImpact);
    if (explosion) engine::Destroy(explosion, kExplosionSeconds);
    DestroyDust();
    engine::Destroy(gameObject());
}

void TileElement::BreakComboTiles(const rules::BoosterTargets& broken) {
    if (removed_) return;
    const TileHolder* own = tileHolder;
    if (board) {
        for (int32_t i = 0; i < broken.count; ++i) {
            TileHolder* target = board->Cell(broken.cells[static_cast<size_t>(i)]);
            if (target == own) continue;  // this tile goes last
            if (TileElement* neighbor = target ? target->tile.get() : nullptr) {
                neighbor->BreakTile();
            }
        }
    }
    BreakTile();
}

void TileElement::StopMotion() {
    engine::tween::Kill(gameObject(), false);
    if (gliding_) {
        gliding_ = false;
        if (RotatorElement* carrier = rotatorParent) carrier->OnPieceArrived();
    }
    if (board) {
        board->EndMotion(slideMotion_);
        board->EndMotion(glideMotion_);
    }
}

void TileElement::ReleaseFromRotator() {
    if (RotatorElement* rotator = rotatorParent) {
        if (handIndexInRotator >= 0 &&
            static_cast<size_t>(handIndexInRotator) < rotator->rootHandList.size()) {
            if (RotatorHand* hand =
                    rotator->rootHandList[static_cast<size_t>(handIndexInRotator)]) {
                hand->ReleaseTileNode(nodeIndexInRotator);
            }
        }
    }
    rotatorParent = nullptr;
}

void TileElement::DestroyDust() {
    if (engine::ParticleEffect* dust = dustVfx) engine::Destroy(dust->gameObject());
}

}  // namespace game

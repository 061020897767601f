// What the player sees and hears around a tile's moves: the dust, the bump, the flash of the
// tile it bumps into.
#include "engine/core/GameObject.h"
#include "engine/loop/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/items/SceneBoard.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/ReduceMotion.h"

namespace game {

namespace {

constexpr float kDustSeconds = 2.0f;
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 1.0f;
constexpr float kFlashSeconds = 0.2f;

}  // namespace

void TileElement::PlayDustVfx() {
    engine::ParticleEffect* dust = dustVfx;
    if (!dust) return;
    engine::GameObject* dustObj = dust->gameObject();
    // A routine still running from the last move ends here: the dust starts again where the tile
    // is now, and comes back 2 s from now.
    dustWait_.Cancel();
    if (dustObj->parent() != gameObject()) {
        dustObj->SetParent(gameObject(), false);
        dustObj->transform().SetLocalPosition(engine::Vec3::Zero());
    }
    dustObj->SetParent(nullptr, true);
    dust->Play();
    dustWait_ = engine::Delay(this, kDustSeconds, [this] {
        if (engine::ParticleEffect* effect = dustVfx) {
            effect->gameObject()->SetParent(gameObject(), false);
            effect->transform().SetLocalPosition(engine::Vec3::Zero());
        }
    });
}

void TileElement::Bounce() {
    engine::SpriteRenderer* sprite = tileSprite;
    if (!sprite) return;
    // A bump still shaking ends at rest first, so shakes never add up to an offset picture.
    shakeTween_.Kill(true);
    if (ReduceMotion::On()) return;
    const bool vertical = currentDirection == rules::kUp || currentDirection == rules::kDown;
    const engine::Vec3 strength = vertical ? engine::Vec3{0.0f, kShakeStrength, 0.0f}
                                           : engine::Vec3{kShakeStrength, 0.0f, 0.0f};
    shakeTween_ = engine::tween::ShakePosition(sprite->gameObject(), kShakeSeconds, strength,
                                               kShakeVibrato, kShakeRandomness, true);
}

TileHolder* TileElement::GetNeighborCell() const {
    const TileHolder* cell = tileHolder;
    if (!board || !cell || !board->grid().ContainsIndex(cell->cellIndex)) return nullptr;
    return board->Cell(board->grid().Neighbor(cell->cellIndex, currentDirection));
}

void TileElement::DamageToNeighborCell() {
    const TileHolder* cell = GetNeighborCell();
    const TileElement* neighbor = cell ? cell->tile.get() : nullptr;
    engine::SpriteRenderer* sprite = neighbor ? neighbor->tileSprite.get() : nullptr;
    if (!sprite) return;
    // The flash ends with the flashed tile.
    engine::TweenSequence(sprite)
        .Append([sprite] {
            return engine::tween::ColorTo(sprite, engine::Color::Red(), kFlashSeconds)
                .SetEase(engine::Ease::Linear);
        })
        .Append([sprite] {
            return engine::tween::ColorTo(sprite, engine::Color::White(), kFlashSeconds)
                .SetEase(engine::Ease::Linear);
        })
        .Play();
}

}  // namespace game

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace game {

class RotatorElement;
class SawElement;
class TileHolder;

/// A tile: slides in its direction when tapped. Only its set-up lives here so far.
class TileElement : public engine::Component {
public:
    /// The tile's picture, on a child object; content.
    engine::Ref<engine::SpriteRenderer> tileSprite;
    /// Slide direction, 0 up, 1 left, 2 down, 3 right; set once by `InitTile`.
    int32_t currentDirection = 0;
    /// The cell the tile belongs to; null once it flies off the board.
    engine::Ref<TileHolder> tileHolder;
    /// Cells covered by the last slide (or flight off the board).
    int32_t targetDistance = 0;
    /// Cells covered by the flight off the board or into a saw.
    int32_t awayDistance = 0;
    /// The tile's own tap area, looked up by `InitTile`.
    engine::Ref<engine::BoxCollider2D> collider;
    /// Trail behind a moving tile; content.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    /// Trail colour per direction code; content.
    std::vector<engine::Color> trailColorArr;
    /// Dust effect, a child object of the tile; content.
    engine::Ref<engine::ParticleEffect> dustVfx;
    /// Effect left behind when a booster breaks the tile; content.
    engine::Template explosionVfx;
    /// First saw found ahead by the last scan.
    engine::Ref<SawElement> nextSaw;
    /// Where a carrying rotator holds the tile: arm direction now, arm slot, 1-based node.
    int32_t directionInRotator = 0;
    int32_t handIndexInRotator = 0;
    int32_t nodeIndexInRotator = 0;
    /// The rotator that carries the tile; null for a free tile.
    engine::Ref<RotatorElement> rotatorParent;

    /// Prepares a new tile: collider, direction, the picture of `direction` under the current
    /// skin and the trail colours of `direction` (full at the head, half transparent at the tail).
    void InitTile(int32_t direction);
};

}  // namespace game

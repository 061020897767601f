#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"

namespace game {

class RotatorElement;
class TileHolder;

/// A saw: cuts the tiles that run into it. Its spin and turns come with the board mechanics.
class SawElement : public engine::Component {
public:
    /// The blade's object, which spins; content.
    engine::Ref<engine::GameObject> sawRoot;
    /// Played when a tile dies on this saw; content.
    engine::Ref<engine::ParticleEffect> bloodVfx;
    /// The cell the saw stands in.
    engine::Ref<TileHolder> tileHolder;
    /// Where a carrying rotator holds the saw: arm direction now, arm slot, 1-based node.
    int32_t directionInRotator = 0;
    int32_t handIndexInRotator = 0;
    int32_t nodeIndexInRotator = 0;
    /// The rotator that carries the saw; null for a free saw. Never changes once set.
    engine::Ref<RotatorElement> rotatorParent;
};

}  // namespace game

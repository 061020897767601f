#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "game/rules/BoardSession.h"
#include "game/rules/RotatorTurn.h"

namespace game {

class RotatorElement;
class SceneBoard;
class TileHolder;

/// A saw: cuts the tiles that run into it, spins without end, and is carried round by a rotator
/// like a tile (but never refuses a turn for a tile, and is never released).
class SawElement : public engine::Component {
public:
    /// One full spin of the blade takes this long.
    static constexpr float kSpinSeconds = 2.0f;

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
    /// The board the saw stands on; wired by its cell when the level is built.
    SceneBoard* board = nullptr;

    /// The animation of a booked turn: glides to `landing` (through its via position for a half
    /// turn) and takes its new arm direction on arrival.
    void GlideTurn(const rules::TurnLanding& landing, int32_t step);

    /// Gliding to the cell a rotator's turn booked.
    bool IsGliding() const { return gliding_; }

protected:
    /// The idle spin: +360 degrees every `kSpinSeconds`, without end.
    void Start() override;
    void OnDestroy() override;

private:
    bool gliding_ = false;
    rules::BoardSession::MotionTicket glideMotion_;
};

}  // namespace game

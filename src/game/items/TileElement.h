#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/loop/Timers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/PieceKinds.h"
#include "game/rules/BoardSession.h"
#include "game/rules/BoosterTargets.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/RotatorTurn.h"
#include "game/rules/TileScan.h"

namespace game {

class RotatorElement;
class SawElement;
class SceneBoard;
class TileHolder;

/// A tile: slides in its direction when tapped, flies off the board or into a saw, is broken by
/// the boosters, and is carried round by a rotator. Every move is decided and booked by the board
/// session; the tile writes it into the cells at once, animates it, and tells the board when each
/// motion has ended.
class TileElement : public engine::Component {
public:
    /// A slide or flight covers one cell in this many seconds.
    static constexpr float kSecondsPerCell = 0.1f;

    /// The tile's picture, on a child object; content.
    engine::Ref<engine::SpriteRenderer> tileSprite;
    /// Slide direction, 0 up, 1 left, 2 down, 3 right; set once by `InitTile`.
    int32_t currentDirection = 0;
    /// The state besides the direction the tile was built with (see `TileState`).
    TileState state;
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
    engine::CachedVector<engine::Color> trailColorArr;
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
    /// The board the tile stands on; wired by its cell when the level is built.
    SceneBoard* board = nullptr;

    /// Prepares a new tile: collider, direction, its picture `sprite` (the board builder picks it
    /// for the skin being played; empty keeps the template's) and the trail colours of `direction`
    /// (full at the head, half transparent at the tail), and its `state`.
    void InitTile(int32_t direction, const std::string& sprite = {}, TileState state = {});

    // ---- the slide ----

    /// The tap response, as the board session booked it (the tap's scan and its moves): the tap
    /// area goes off, the cells take the booked move, a carried tile that leaves its cell is
    /// released from its arm, and the slide is animated. A tile that flies off the board or into
    /// a saw has no slide phase: its tap area stays off until it is gone. The whole booking comes
    /// in, so a kind of tile whose tap does something else reads it here.
    void MoveTile(const rules::SessionTap& tap);
    /// Starts the flight off the board, `awayDistance` cells (eight past the edge); the booking
    /// has already taken the tile off its cell.
    void TargetAway();

    // ---- destruction and feedback ----

    /// Dust stays where the tile starts for 2 s, then comes back to the tile.
    void PlayDustVfx();
    /// Flies `awayDistance` cells into `nextSaw` and dies there. The booking has already removed
    /// the tile from its cell.
    void KillTile();
    /// Destroys the tile at once (hammer, bomb), leaving an explosion for 2 s.
    void BreakTile();
    /// The bomb, as the board session booked it: breaks the tiles of the other cells `broken`
    /// lists (the neighbours, up, down, left, right), then this one.
    void BreakComboTiles(const rules::BoosterTargets& broken);
    /// The bump shake of the picture along the slide axis.
    void Bounce();
    /// The cell next to the tile's cell in its direction, or null at the grid's edge.
    TileHolder* GetNeighborCell() const;
    /// Flashes the tile ahead red and back to white.
    void DamageToNeighborCell();

    // ---- the quarter turn (carried tiles) ----

    /// Before a turn books the tile: a bump still pending plays now, and the tap area goes off.
    void PrepareForTurn();
    /// The animation of a booked turn: glides to `landing` (through its via position for a half
    /// turn); on arrival the tile takes its new arm direction and, when the booking landed it on
    /// the saw `cutBy`, is cut there.
    void GlideTurn(const rules::TurnLanding& landing, int32_t step, SawElement* cutBy);

    /// Gliding to the cell a rotator's turn booked (from the booking to the last glide's end).
    bool IsGliding() const { return gliding_; }
    /// On its way out: flying off the board, flying into a saw, broken, or gliding to the saw
    /// that cuts it on arrival. The board session has counted it when the move was booked.
    bool IsRemoved() const { return removed_ || doomed_; }

protected:
    void OnDestroy() override;

private:
    void EndSlide();
    void Arrive(int32_t newDirection);
    // Stops every movement of the tile's object; a glide ends as far as its rotator is concerned.
    void StopMotion();
    void ReleaseFromRotator();
    void DestroyDust();
    // Each motion the board session is told of: the slide, the glide of a turn, the way out.
    void EndMotions();

    engine::TweenHandle slideTween_;
    engine::TweenHandle shakeTween_;
    engine::TimerHandle dustWait_;
    bool gliding_ = false;
    bool removed_ = false;
    bool doomed_ = false;
    rules::BoardSession::MotionTicket slideMotion_;
    rules::BoardSession::MotionTicket glideMotion_;
    rules::BoardSession::MotionTicket leaveMotion_;
};

}  // namespace game

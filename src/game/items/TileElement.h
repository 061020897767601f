#pragma once

#include <cstdint>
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
#include "game/rules/RotatorTurn.h"
#include "game/rules/TileScan.h"

namespace game {

class RotatorElement;
class SawElement;
class SceneBoard;
class TileHolder;

/// A tile: slides in its direction when tapped, flies off the board or into a saw, is broken by
/// the boosters, and is carried round by a rotator. Every move is decided and booked into the
/// cells at once; the animation follows and its completion runs the follow-up.
class TileElement : public engine::Component {
public:
    /// A slide or flight covers one cell in this many seconds.
    static constexpr float kSecondsPerCell = 0.1f;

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

    /// Prepares a new tile: collider, direction, the picture of `direction` under the current
    /// skin and the trail colours of `direction` (full at the head, half transparent at the tail).
    void InitTile(int32_t direction);

    // ---- the slide ----

    /// The tap response: the tap area goes off, the scan decides and books the move, a carried
    /// tile that leaves its cell is released from its arm, and the slide is animated. A tile that
    /// flies off the board or into a saw has no slide phase: its tap area stays off until it is
    /// gone.
    void MoveTile();
    /// Runs the scan of `currentDirection`, books its outcome on the board (`rules::BookSlide`)
    /// and starts its flight if it leaves the board; returns the decision (a direction outside
    /// 0..3 runs no scan and returns a no-move).
    rules::TileScan FindNearestCell();
    rules::TileScan DetectCellUp();
    rules::TileScan DetectCellLeft();
    rules::TileScan DetectCellDown();
    rules::TileScan DetectCellRight();
    /// Starts the flight off the board, `awayDistance` cells (eight past the edge); the booking
    /// has already taken the tile off its cell, and the tile is counted when the flight ends.
    void TargetAway();

    // ---- destruction and feedback ----

    /// Dust stays where the tile starts for 2 s, then comes back to the tile.
    void PlayDustVfx();
    /// Flies `awayDistance` cells into `nextSaw` and dies there, counted once. The caller has
    /// already removed the tile from its cell.
    void KillTile();
    /// Destroys the tile at once (hammer, bomb), counted once, leaving an explosion for 2 s.
    void BreakTile();
    /// The bomb: breaks the tiles of the four neighbouring cells (up, down, left, right), then
    /// this one.
    void BreakComboTiles();
    /// The bump shake of the picture along the slide axis.
    void Bounce();
    /// The cell next to the tile's cell in its direction, or null at the grid's edge.
    TileHolder* GetNeighborCell() const;
    /// Flashes the tile ahead red and back to white.
    void DamageToNeighborCell();

    // ---- the quarter turn (carried tiles) ----

    /// Whether the tile, lying at `nodeIndex` on the arm `directionInRotator`, accepts `step`
    /// clockwise quarter turns of its rotator.
    bool CanRotate(int32_t step, int32_t nodeIndex) const;
    bool CanRotateTileUp(int32_t step, int32_t nodeIndex) const;
    bool CanRotateTileLeft(int32_t step, int32_t nodeIndex) const;
    bool CanRotateTileDown(int32_t step, int32_t nodeIndex) const;
    bool CanRotateTileRight(int32_t step, int32_t nodeIndex) const;
    /// Books the tile into the cell the turn takes it to and glides it there; on arrival it
    /// takes its new arm direction and is cut if it landed on a foreign saw.
    void RotateTile(int32_t step, int32_t nodeIndex);
    void RotateTileUp(int32_t step, int32_t nodeIndex);
    void RotateTileLeft(int32_t step, int32_t nodeIndex);
    void RotateTileDown(int32_t step, int32_t nodeIndex);
    void RotateTileRight(int32_t step, int32_t nodeIndex);

    /// Before a turn books the tile: a bump still pending plays now, and the tap area goes off.
    void PrepareForTurn();
    /// The animation of a booked turn: glides to `landing` (through its via position for a half
    /// turn); on arrival the tile takes its new arm direction and is cut by `cutBy`, if that saw
    /// still stands on its cell.
    void GlideTurn(const rules::TurnLanding& landing, int32_t step, SawElement* cutBy);

    /// Gliding to the cell a rotator's turn booked (from the booking to the last glide's end).
    bool IsGliding() const { return gliding_; }
    /// On its way out: flying off the board, flying into a saw or broken. Such a tile has been
    /// or will be counted by `CheckRemainBlocks` exactly once, and nothing else may count it.
    bool IsRemoved() const { return removed_; }

protected:
    void OnDestroy() override;

private:
    rules::TileScan Detect(int32_t direction);
    void EndSlide();
    bool CanRotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex) const;
    void RotateOnArm(int32_t arm, int32_t step, int32_t nodeIndex);
    void Arrive(int32_t newDirection);
    // Stops every movement of the tile's object; a glide ends as far as its rotator is concerned.
    void StopMotion();
    void ReleaseFromRotator();
    void DestroyDust();
    // One tile more has left the board: the game manager counts it and checks for the win.
    static void CountRemoved();

    engine::TweenHandle slideTween_;
    engine::TweenHandle shakeTween_;
    engine::TimerHandle dustWait_;
    bool gliding_ = false;
    bool removed_ = false;
};

}  // namespace game

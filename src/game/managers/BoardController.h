#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/items/SceneBoard.h"

namespace game {

class TileElement;
class TileHolder;

/// Turns taps on the board into game actions: during play a tap on a tile slides it and a tap
/// on a rotator turns it, one move each; with a booster armed, a tap on a tile spends it there
/// through the hammer or bomb routine. Owns the board being played.
class BoardController : public engine::Component {
public:
    /// Seconds a booster routine keeps the board busy.
    static constexpr float kBoosterSeconds = 1.0f;

    /// The board's cells in `cellIndex` order; replaced by every `GenBoard`.
    std::vector<engine::Ref<TileHolder>> tileHolderList;
    /// The board being played over those cells: its grid, cell edge and lookups. Every cell and
    /// piece of a built level holds a reference to it.
    SceneBoard sceneBoard{tileHolderList};
    /// Hammer effect shown over the chosen tile; content.
    engine::Ref<engine::GameObject> hammerObj;
    /// The tile chosen for the running booster.
    engine::Ref<TileElement> currentBoosterTile;

    void InitBoard() {}

    /// The hammer: shown over the chosen tile's cell for a second, then the tile breaks.
    void ProcessingHammer();
    /// The bomb: the chosen tile and its four neighbours break at once; play resumes a second
    /// later.
    void ProcessingBoom();

    /// Ends a booster routine still waiting, as when its board is left: nothing more is
    /// broken, the hammer effect and the booster hint go away, and the state is left alone.
    void EndPendingRoutines();
    /// True when no piece is moving and no destroyed tile is still on its way to being
    /// counted: what the board shows is what it will stay.
    bool IsBoardAtRest() const;

protected:
    void Update() override;

private:
    // The object whose collider the pointer ray hits first, or null.
    engine::GameObject* ObjectUnderPointer();
    // The end of both routines: play resumes unless the level was left or ended meanwhile.
    void EndBoosterRoutine();

    engine::TimerHandle routine_;
};

}  // namespace game

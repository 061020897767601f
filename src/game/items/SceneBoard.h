#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"

namespace game {

class TileHolder;

/// The board's cells as the rule functions see them (`rules::CellOccupancy`): a thin view over
/// `BoardController::tileHolderList`, which it must not outlive. A destroyed piece reads as
/// absent; a carried piece names its rotator by the rotator's cell.
class SceneBoard {
public:
    explicit SceneBoard(const std::vector<engine::Ref<TileHolder>>& cells) : cells_(cells) {}

    /// The grid of the level being played, from the board generator's record; an empty grid
    /// when no board is being played.
    static rules::Grid CurrentGrid();

    bool HasTile(int32_t cell) const;
    bool HasSaw(int32_t cell) const;
    bool HasRotator(int32_t cell) const;
    int32_t TileCarrier(int32_t cell) const;
    int32_t SawCarrier(int32_t cell) const;

private:
    TileHolder* At(int32_t cell) const;

    const std::vector<engine::Ref<TileHolder>>& cells_;
};

static_assert(rules::CellOccupancy<SceneBoard>);

}  // namespace game

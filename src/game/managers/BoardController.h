#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TileElement;
class TileHolder;

/// Owns the list of the board's cells. Tap handling and the booster routines belong to the
/// board mechanics and are not part of this class yet.
class BoardController : public engine::Component {
public:
    /// The board's cells in `cellIndex` order; replaced by every `GenBoard`.
    std::vector<engine::Ref<TileHolder>> tileHolderList;
    /// Hammer effect shown over the chosen tile; content.
    engine::Ref<engine::GameObject> hammerObj;
    /// The tile chosen for the running booster.
    engine::Ref<TileElement> currentBoosterTile;

    void InitBoard() {}
};

}  // namespace game

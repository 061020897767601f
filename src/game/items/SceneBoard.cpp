#include "game/items/SceneBoard.h"

#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {

int32_t CarrierCell(const RotatorElement* rotator) {
    if (!rotator) return rules::kNoCell;
    const TileHolder* cell = rotator->tileHolder;
    return cell ? cell->cellIndex : rules::kNoCell;
}

}  // namespace

rules::Grid SceneBoard::CurrentGrid() {
    GameManager* gm = GameManager::instance;
    BoardGenerator* generator = gm ? gm->boardGenerator.get() : nullptr;
    if (!generator || !generator->currentLevelData) return {};
    return {generator->currentLevelData->sizeWidth, generator->currentLevelData->sizeHeight};
}

TileHolder* SceneBoard::At(int32_t cell) const {
    if (cell < 0 || static_cast<size_t>(cell) >= cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(cell)];
}

bool SceneBoard::HasTile(int32_t cell) const {
    const TileHolder* holder = At(cell);
    return holder && holder->tile;
}

bool SceneBoard::HasSaw(int32_t cell) const {
    const TileHolder* holder = At(cell);
    return holder && holder->saw;
}

bool SceneBoard::HasRotator(int32_t cell) const {
    const TileHolder* holder = At(cell);
    return holder && holder->rotator;
}

int32_t SceneBoard::TileCarrier(int32_t cell) const {
    const TileHolder* holder = At(cell);
    const TileElement* tile = holder ? holder->tile.get() : nullptr;
    return tile ? CarrierCell(tile->rotatorParent) : rules::kNoCell;
}

int32_t SceneBoard::SawCarrier(int32_t cell) const {
    const TileHolder* holder = At(cell);
    const SawElement* saw = holder ? holder->saw.get() : nullptr;
    return saw ? CarrierCell(saw->rotatorParent) : rules::kNoCell;
}

}  // namespace game

#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/configs/PieceKinds.h"
#include "game/configs/RotatorComponent.h"
#include "game/rules/ValueBoard.h"

namespace game {

class RotatorElement;
class SawElement;
class SceneBoard;
class TileElement;

/// One cell of the board; it creates the pieces that start on it.
class TileHolder : public engine::Component {
public:
    int32_t posX = 0;
    int32_t posY = 0;
    /// posX + posY * W, also the cell's position in `BoardController::tileHolderList`.
    int32_t cellIndex = 0;
    engine::Ref<TileElement> tile;
    engine::Ref<SawElement> saw;
    engine::Ref<RotatorElement> rotator;
    /// Piece templates; content.
    engine::Template tilePrefab;
    engine::Template sawPrefab;
    engine::Template rotatorPrefab;
    /// The board the cell belongs to; wired by the board generator, handed to every piece the
    /// cell creates.
    SceneBoard* board = nullptr;

    /// Creates this cell's tile facing `direction`, showing `sprite`, in `state` (see
    /// `TileElement::InitTile`).
    void LoadTileElement(int32_t direction, const std::string& sprite = {}, TileState state = {});
    void LoadSaw();
    /// Creates and assembles this cell's rotator; every tile and saw of the board must exist.
    void LoadRotator(const RotatorComponent& rotComponent);
    /// Creates rotator `index` of `position` as it stands there; every tile and saw must exist.
    void LoadRotator(const rules::ValueBoard& position, int32_t index);
};

}  // namespace game

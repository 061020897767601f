#include "game/items/TileHolder.h"

#include "engine/core/GameObject.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"

namespace game {

namespace {

// Instantiates `prefab` and returns its root's component T, or null (and no object) when the
// template is missing or lacks T.
template <class T>
T* CreatePiece(engine::Scene& scene, const engine::Template& prefab) {
    if (!prefab) return nullptr;
    engine::GameObject* obj = scene.Instantiate(prefab);
    if (!obj) return nullptr;
    T* piece = obj->GetComponent<T>();
    if (!piece) scene.Destroy(obj);
    return piece;
}

// Pieces keep their world scale and rotation under the cell and sit on its centre.
void PlaceOnCell(engine::GameObject* piece, engine::GameObject* cell) {
    piece->SetParent(cell, true);
    piece->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace

void TileHolder::LoadTileElement(int32_t direction, const std::string& sprite, TileState state) {
    TileElement* newTile = CreatePiece<TileElement>(scene(), tilePrefab);
    if (!newTile) return;
    newTile->tileHolder = this;
    newTile->board = board;
    newTile->InitTile(direction, sprite, state);
    PlaceOnCell(newTile->gameObject(), gameObject());
    tile = newTile;
}

void TileHolder::LoadSaw() {
    SawElement* newSaw = CreatePiece<SawElement>(scene(), sawPrefab);
    if (!newSaw) return;
    newSaw->tileHolder = this;
    newSaw->board = board;
    PlaceOnCell(newSaw->gameObject(), gameObject());
    saw = newSaw;
}

void TileHolder::LoadRotator(const RotatorComponent& rotComponent) {
    RotatorElement* newRotator = CreatePiece<RotatorElement>(scene(), rotatorPrefab);
    if (!newRotator) return;
    newRotator->tileHolder = this;
    newRotator->board = board;
    // Assembled before it stands on the cell: the cell does not name it yet.
    newRotator->InitRotator(rotComponent);
    PlaceOnCell(newRotator->gameObject(), gameObject());
    rotator = newRotator;
}

void TileHolder::LoadRotator(const rules::ValueBoard& position, int32_t index) {
    RotatorElement* newRotator = CreatePiece<RotatorElement>(scene(), rotatorPrefab);
    if (!newRotator) return;
    newRotator->tileHolder = this;
    newRotator->board = board;
    newRotator->InitFromPosition(position, index);
    PlaceOnCell(newRotator->gameObject(), gameObject());
    rotator = newRotator;
}

}  // namespace game

#include "game/items/TileElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Gradient.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"

namespace game {

namespace {

// Entry `index` of `list`, or null when the index is outside it.
template <class List>
const typename List::value_type* EntryAt(const List& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

void TileElement::InitTile(int32_t direction) {
    collider = GetComponent<engine::BoxCollider2D>();
    currentDirection = direction;

    // The skin's set of this direction, then the picture at the same position inside it.
    GameManager* gm = GameManager::instance;
    DataManager* data = gm ? gm->dataManager.get() : nullptr;
    if (data && tileSprite) {
        const BlockConfig* skin = EntryAt(data->blockConfigList, gm->blockSkinIndex);
        const BlockSet* set = skin ? EntryAt(skin->blockSetList, direction) : nullptr;
        const std::string* sprite = set ? EntryAt(set->directionSprite, direction) : nullptr;
        if (sprite) tileSprite->sprite = *sprite;
    }

    // The trail keeps the direction's colour and fades to half opacity at its tail.
    if (const engine::Color* color = EntryAt(trailColorArr, direction); color && trailRenderer) {
        engine::Gradient gradient;
        gradient.colorKeys = {{*color, 0.0f}, {*color, 1.0f}};
        gradient.alphaKeys = {{1.0f, 0.0f}, {0.5f, 1.0f}};
        trailRenderer->colorGradient = gradient;
    }
}

}  // namespace game

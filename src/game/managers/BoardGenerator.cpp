#include "game/managers/BoardGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"

namespace game {

engine::Vec3 BoardGenerator::CellPosition(int32_t x, int32_t y) const {
    return {anchorBoard.x + tileSize * (static_cast<float>(x) + 0.5f),
            anchorBoard.y - tileSize * (static_cast<float>(y) + 0.5f), 0.0f};
}

void BoardGenerator::GenBoard() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    remainBlocks = 0;

    DataManager* data = gm->dataManager;
    BoardController* controller = gm->boardController;
    if (!data || !data->levelConfig || data->levelConfig->levelDataList.empty()) {
        // The catalogue's own loader has already said what is wrong with it.
        engine::Log::Error("GenBoard: no level catalogue to build from");
        return;
    }
    if (!controller) {
        engine::Log::Error("GenBoard: no board controller");
        return;
    }

    // After the last level play goes on from the first: levelIndex keeps growing (it is shown and
    // stored), the board comes from its entry modulo the catalogue length.
    const auto& list = data->levelConfig->levelDataList;
    const int32_t count = static_cast<int32_t>(list.size());
    const int32_t entry = ((gm->levelIndex % count) + count) % count;
    currentLevelData = std::shared_ptr<const LevelData>(data->levelConfig, &list[entry]);
    const LevelData& level = *currentLevelData;

    moves = level.moves;
    sizeX = level.sizeWidth;
    sizeY = level.sizeHeight;
    controller->tileHolderList = {};
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    anchorBoard = {static_cast<float>(w) * -0.5f * tileSize,
                   static_cast<float>(h) * 0.5f * tileSize};

    if (!tileHolderPrefab) return;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            engine::GameObject* obj = scene().Instantiate(tileHolderPrefab);
            TileHolder* cell = obj ? obj->GetComponent<TileHolder>() : nullptr;
            if (!cell) {
                engine::Log::Error("GenBoard: the cell template has no TileHolder");
                if (obj) scene().Destroy(obj);
                return;
            }
            obj->SetParent(gameObject(), true);
            obj->transform().SetLocalPosition(CellPosition(x, y));
            cell->posX = x;
            cell->posY = y;
            cell->cellIndex = x + y * w;
            controller->tileHolderList.emplace_back(cell);

            for (const TileComponent& tile : level.tiles) {
                if (tile.posX != x || tile.posY != y) continue;
                cell->LoadTileElement(tile.tileValue);
                ++remainBlocks;
            }
            for (const NodeComponent& saw : level.saws) {
                if (saw.posX == x && saw.posY == y) cell->LoadSaw();
            }
        }
    }

    // Rotators collect the tiles and saws on their arms, so every piece must stand first.
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            for (const RotatorComponent& rotator : level.rotators) {
                if (rotator.posX != x || rotator.posY != y) continue;
                if (TileHolder* cell = controller->tileHolderList[x + y * w]) {
                    cell->LoadRotator(rotator);
                }
            }
        }
    }
    for (const auto& listener : onBoardBuilt) {
        if (listener) listener();
    }
}

void BoardGenerator::InitBoard() {
    GenBoard();
}

}  // namespace game

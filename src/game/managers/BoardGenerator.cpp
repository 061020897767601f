/*
 * Builds the scene's cells and pieces from either a level record or a position of the session.
 * Both GenBoard overloads settle the record and the controller, then meet in BuildLevel, which
 * loads the session, lays out the grid, makes the cells with their tiles and saws, and adds the
 * rotators last. BuildBoard takes the same path from a position but leaves the session alone. The
 * order matters: cell positions depend on the grid sizes set just before, and rotators need their
 * pieces in place. The built signal fires only when the whole sequence has succeeded.
 */
#include "game/managers/BoardGenerator.h"

#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/rules/Grid.h"

namespace game {

namespace {

// The indices of a record's entries grouped by cell, each cell's in record order.
class ByCell {
public:
    // A counting sort. Entries in cells 2, 0, 2 of a three-cell board give counts {0, 1, 0, 2},
    // running sums {0, 1, 1, 3} and indices {1, 0, 2}, so cell 2 owns entries 0 and 2, still in
    // record order.
    template <class Entries, class CellOf>
    ByCell(const Entries& entries, size_t cells, const CellOf& cellOf) : start_(cells + 1, 0) {
        std::vector<int64_t> cellOfEntry(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            cellOfEntry[i] = cellOf(entries[i].posX, entries[i].posY);
            // A negative cell marks an entry outside the grid, which is left out of every group.
            if (cellOfEntry[i] >= 0) ++start_[static_cast<size_t>(cellOfEntry[i]) + 1];
        }
        for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
        index_.resize(start_[cells]);
        // The write positions advance in a copy, because At needs the group starts unchanged.
        std::vector<size_t> next(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (cellOfEntry[i] >= 0) {
                index_[next[static_cast<size_t>(cellOfEntry[i])]++] = static_cast<int32_t>(i);
            }
        }
    }
    // The span points into this object's storage, so it must not outlive it; `cell` must be below
    // the count given to the constructor. A cell without entries gives an empty span.
    std::span<const int32_t> At(size_t cell) const {
        return {index_.data() + start_[cell], start_[cell + 1] - start_[cell]};
    }

private:
    std::vector<size_t> start_;
    std::vector<int32_t> index_;
};

// A tile of the record, of whichever kind.
struct RecordTile {
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t direction = 0;
    const PieceKindInfo* kind = nullptr;
};

// Entry `index` of `list`, or null when the index is outside it.
template <class List>
const typename List::value_type* EntryAt(const List& list, int32_t index) {
    // The sign is tested first, since a negative index cast to size_t would become a huge one.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

// Reads the sizes stored by LayOutGrid, which therefore has to run before cells are placed.
engine::Vec3 BoardGenerator::CellPosition(int32_t x, int32_t y) const {
    const rules::Point2 p = rules::Grid{sizeX, sizeY}.CellCentre({x, y}, tileSize);
    return {p.x, p.y, 0.0f};
}

void BoardGenerator::GenBoard() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    BoardController* controller = PickLevel(*gm);
    if (!controller) return;
    BuildLevel(*controller);
}

// Both arguments of the build are checked before the record is replaced, so a failed call keeps
// the earlier record.
void BoardGenerator::GenBoard(std::shared_ptr<const LevelData> level) {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    if (!controller || !level) {
        engine::Log::Error("GenBoard: no board controller or no record to build");
        return;
    }
    currentLevelData = std::move(level);
    BuildLevel(*controller);
}

void BoardGenerator::BuildLevel(BoardController& controller) {
    const LevelData& level = *currentLevelData;
    std::string error;
    // The record is turned into a position before anything else is touched; on an error the
    // session, the grid and the cell list stay as they were.
    rules::ValueBoard position = rules::ValueBoard::FromLevel(level, &error);
    if (!error.empty()) {
        engine::Log::Error("GenBoard: " + error);
        return;
    }
    controller.session.Load(std::move(position));
    LayOutGrid(level.sizeWidth, level.sizeHeight, controller.sceneBoard);
    // Drops the references only and destroys no objects. The list has to start empty because
    // BuildCells appends, and a cell's place in it must equal its cellIndex.
    controller.tileHolderList = {};
    // Without a template the session is already loaded, but there are no cells and no signal.
    if (!tileHolderPrefab) return;
    if (!BuildCells(level, controller)) return;
    BuildRotators(level, controller);
    onBoardBuilt.Emit();
}

bool BoardGenerator::BuildBoard(const rules::ValueBoard& position) {
    GameManager* gm = GameManager::instance;
    BoardController* controller = gm ? gm->boardController.get() : nullptr;
    if (!controller) {
        engine::Log::Error("BuildBoard: no board controller");
        return false;
    }
    const rules::Grid& grid = position.grid();
    LayOutGrid(grid.width, grid.height, controller->sceneBoard);
    controller->tileHolderList = {};
    if (!tileHolderPrefab) return false;
    const bool built = BuildCells(grid.width, grid.height, *controller, [&](TileHolder& cell) {
        if (position.HasTile(cell.cellIndex)) {
            // Direction and state come from the position itself, so a tile changed during play is
            // rebuilt as it now is, not as its kind starts.
            const int32_t direction = position.TileDirection(cell.cellIndex);
            cell.LoadTileElement(direction, TileSprite(direction),
                                 position.TileStateAt(cell.cellIndex));
        }
        if (position.HasSaw(cell.cellIndex)) cell.LoadSaw();
    });
    if (!built) return false;
    // Rotators last, in the position's order, once every piece they carry stands.
    for (int32_t r = 0; r < position.RotatorCount(); ++r) {
        // The list is complete here, so the rotator's cell index can address it directly.
        const auto cell = static_cast<size_t>(position.Rotator(r).cell);
        if (TileHolder* holder = controller->tileHolderList[cell]) {
            holder->LoadRotator(position, r);
        }
    }
    onBoardBuilt.Emit();
    return true;
}

// Also sets currentLevelData, which BuildLevel reads; on a null return that field is unchanged.
BoardController* BoardGenerator::PickLevel(const GameManager& gm) {
    DataManager* data = gm.dataManager;
    BoardController* controller = gm.boardController;
    if (!data || !data->levelConfig || data->levelConfig->levelDataList.empty()) {
        // The catalogue's own loader has already said what is wrong with it.
        engine::Log::Error("GenBoard: no level catalogue to build from");
        return nullptr;
    }
    if (!controller) {
        engine::Log::Error("GenBoard: no board controller");
        return nullptr;
    }
    // After the last level play goes on from the first: levelIndex keeps growing (it is shown and
    // stored), the board comes from its entry modulo the catalogue length.
    const auto& list = data->levelConfig->levelDataList;
    const int32_t count = static_cast<int32_t>(list.size());
    // The second modulo keeps the entry in range for a negative index too: with 10 levels, 12
    // gives 2 and -1 gives 9.
    const int32_t entry = ((gm.levelIndex % count) + count) % count;
    // Points at one entry but shares ownership of the whole catalogue, so the record stays valid
    // for as long as it is held here.
    currentLevelData = std::shared_ptr<const LevelData>(data->levelConfig, &list[entry]);
    return controller;
}

void BoardGenerator::LayOutGrid(int32_t w, int32_t h, SceneBoard& board) {
    sizeX = w;
    sizeY = h;
    // Half the board to the left and half up from the centre: 6 by 8 cells of edge 1 give (-3, 4).
    anchorBoard = {static_cast<float>(w) * -0.5f * tileSize,
                   static_cast<float>(h) * 0.5f * tileSize};
    board.SetUp({w, h}, tileSize, gameObject());
}

// Appends to the controller's list in index order. On failure the cells already made stay in the
// list. A zero or negative size makes no cells and counts as success.
bool BoardGenerator::BuildCells(int32_t w, int32_t h, BoardController& controller,
                                const std::function<void(TileHolder&)>& fill) {
    controller.tileHolderList.reserve(w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            engine::GameObject* obj = scene().Instantiate(tileHolderPrefab);
            TileHolder* cell = obj ? obj->GetComponent<TileHolder>() : nullptr;
            if (!cell) {
                engine::Log::Error("GenBoard: the cell template has no TileHolder");
                // The unusable instance is not in the list yet, so nobody else would destroy it.
                if (obj) scene().Destroy(obj);
                return false;
            }
            // Parented first, because the local position set next is relative to this object.
            obj->SetParent(gameObject(), true);
            obj->transform().SetLocalPosition(CellPosition(x, y));
            cell->posX = x;
            cell->posY = y;
            // On a board 5 wide, cell (2, 1) gets index 7, which is also its place in the list.
            cell->cellIndex = x + y * w;
            cell->board = &controller.sceneBoard;
            controller.tileHolderList.emplace_back(cell);
            // Called last, when the cell has its index, its board and its place in the list; the
            // fill functions look up their pieces by cellIndex.
            fill(*cell);
        }
    }
    return true;
}

bool BoardGenerator::BuildCells(const LevelData& level, BoardController& controller) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // The record's entries sorted by cell once, so each cell finds its own without a search
    // through the whole record; each cell still takes them in record order.
    const size_t cells = CellCount(level);
    // Both coordinates are checked separately: on a board 5 wide, x = 5 in row 0 would otherwise
    // pass as cell (0, 1). The product is taken in 64 bits.
    const auto cellOf = [&](int32_t x, int32_t y) -> int64_t {
        return x >= 0 && x < w && y >= 0 && y < h ? x + static_cast<int64_t>(y) * w : -1;
    };
    // Every kind of tile, each in the state its kind starts in.
    std::vector<RecordTile> tiles;
    // Pieces that aren't tiles have a null `tile` and are skipped; saws and rotators are read from
    // their own lists.
    ForEachPiece(level, [&](const PieceEntry& piece) {
        if (piece.tile) tiles.push_back({piece.x, piece.y, piece.tile->tileValue, piece.kind});
    });
    const ByCell tilesAt(tiles, cells, cellOf);
    const ByCell sawsAt(level.saws, cells, cellOf);
    return BuildCells(w, h, controller, [&](TileHolder& cell) {
        const auto at = static_cast<size_t>(cell.cellIndex);
        for (const int32_t index : tilesAt.At(at)) {
            const RecordTile& tile = tiles[static_cast<size_t>(index)];
            cell.LoadTileElement(tile.direction, TileSprite(tile.direction), tile.kind->tileState);
        }
        // Runs once for each saw entry, so a cell listed twice gets two calls.
        for (size_t saw = 0; saw < sawsAt.At(at).size(); ++saw) cell.LoadSaw();
    });
}

void BoardGenerator::BuildRotators(const LevelData& level, BoardController& controller) {
    // Rotators collect the tiles and saws on their arms, so every piece must stand first.
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    const size_t cells = CellCount(level);
    const ByCell rotatorsAt(level.rotators, cells, [&](int32_t x, int32_t y) -> int64_t {
        return x >= 0 && x < w && y >= 0 && y < h ? x + static_cast<int64_t>(y) * w : -1;
    });
    // Goes by ascending cell index, and within a cell by record order, whatever order the record
    // lists its rotators in.
    for (size_t at = 0; at < cells; ++at) {
        for (const int32_t rotator : rotatorsAt.At(at)) {
            if (TileHolder* cell = controller.tileHolderList[at]) {
                cell->LoadRotator(level.rotators[static_cast<size_t>(rotator)]);
            }
        }
    }
}

// Zero for an empty or negative size. The sides are widened before multiplying, so the product
// isn't computed in 32 bits.
size_t BoardGenerator::CellCount(const LevelData& level) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
}

std::string BoardGenerator::TileSprite(int32_t direction) const {
    // The skin's set of this direction, then the picture at the same position inside it.
    const GameManager* gm = GameManager::instance;
    const DataManager* data = gm ? gm->dataManager.get() : nullptr;
    if (!data) return {};
    // Each lookup passes null on, so a missing skin, set or picture ends in an empty name instead
    // of an out-of-range read.
    const BlockConfig* skin = EntryAt(data->blockConfigList, gm->blockSkinIndex);
    const BlockSet* set = skin ? EntryAt(skin->blockSetList, direction) : nullptr;
    const std::string* sprite = set ? EntryAt(set->directionSprite, direction) : nullptr;
    return sprite ? *sprite : std::string();
}

}  // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "game/configs/LevelData.h"

namespace game {

class BoardController;
class GameManager;
class SceneBoard;

/// Builds the board of the level being played: a W x H grid of cells centred on this object,
/// cell (x, y) at index x + y * W, row 0 at the top, plus the pieces of the record.
class BoardGenerator : public engine::Component {
public:
    /// Copies of the record's size, made at every build.
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    /// Edge of a cell in this object's local units; content.
    float tileSize = 1.0f;
    /// Top-left corner of the grid, (-W * tileSize / 2, H * tileSize / 2).
    engine::Vec2 anchorBoard;
    /// The cell template; content.
    engine::Template tileHolderPrefab;
    /// The record being played.
    std::shared_ptr<const LevelData> currentLevelData;
    /// Moves left and tiles left in the level being played. Read freely; changed through
    /// SetMoves and SetRemainBlocks, which announce every count set.
    int32_t moves = 0;
    int32_t remainBlocks = 0;
    engine::Signal<int32_t> onMovesChanged;
    engine::Signal<int32_t> onRemainBlocksChanged;
    /// Emitted after every completed build; content frames the board from here.
    engine::Signal<> onBoardBuilt;

    /// Builds the board of catalogue entry `levelIndex` mod the catalogue length (play goes on
    /// from the first level after the last). The caller clears any earlier board first.
    void GenBoard();
    void SetMoves(int32_t value);
    void SetRemainBlocks(int32_t value);
    void InitBoard();

    /// Local centre of cell (x, y) of the grid last built, for the current `tileSize`.
    engine::Vec3 CellPosition(int32_t x, int32_t y) const;

private:
    // The steps of GenBoard. The record to build and the controller that will own its cells, or
    // null (with a log line) when either is missing.
    BoardController* PickLevel(const GameManager& gm);
    // Sizes, `anchorBoard` and the scene board's grid.
    void LayOutGrid(const LevelData& level, SceneBoard& board);
    // First pass: the cells with their tiles and saws, row by row. False when the cell template
    // is unusable.
    bool BuildCells(const LevelData& level, BoardController& controller);
    // Second pass: the rotators, which collect the pieces on their arms.
    void BuildRotators(const LevelData& level, BoardController& controller);
    static size_t CellCount(const LevelData& level);
};

}  // namespace game

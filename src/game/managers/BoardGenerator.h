#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "game/configs/LevelData.h"
#include "game/rules/ValueBoard.h"

namespace game {

class BoardController;
class GameManager;
class SceneBoard;
class TileHolder;

/// Builds the board of the level being played: a W x H grid of cells centred on this object,
/// cell (x, y) at index x + y * W, row 0 at the top, plus the pieces of the record; the board
/// session starts on the record's position. The scene can also be built from any position of the
/// session.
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
    /// Emitted after every completed build; content frames the board from here.
    engine::Signal<> onBoardBuilt;

    /// Builds the board of catalogue entry `levelIndex` mod the catalogue length (play goes on
    /// from the first level after the last) and loads its position into the board session. The
    /// caller clears any earlier board first.
    void GenBoard();
    /// The same for a record of its own (the daily board), which it holds while it is played.
    void GenBoard(std::shared_ptr<const LevelData> level);
    /// Builds the scene of `position` (a position of the level being played, at any point of
    /// it): its tiles with their directions, its saws, its rotators with their turns and the
    /// pieces they still carry. The session is left as it is. The caller clears any earlier board
    /// first. False, with a log line, when there is nothing to build with.
    bool BuildBoard(const rules::ValueBoard& position);

    /// Local centre of cell (x, y) of the grid last built, for the current `tileSize`.
    engine::Vec3 CellPosition(int32_t x, int32_t y) const;

private:
    // The steps of GenBoard. The record to build and the controller that will own its cells, or
    // null (with a log line) when either is missing.
    BoardController* PickLevel(const GameManager& gm);
    // Builds `currentLevelData` for `controller`.
    void BuildLevel(BoardController& controller);
    // Sizes, `anchorBoard` and the scene board's grid.
    void LayOutGrid(int32_t w, int32_t h, SceneBoard& board);
    // The cells row by row, each given its tiles and saws by `fill` as it is made. False when
    // the cell template is unusable.
    bool BuildCells(int32_t w, int32_t h, BoardController& controller,
                    const std::function<void(TileHolder&)>& fill);
    // The cells with the record's tiles and saws.
    bool BuildCells(const LevelData& level, BoardController& controller);
    // Second pass: the record's rotators, which collect the pieces on their arms.
    void BuildRotators(const LevelData& level, BoardController& controller);
    // The picture of a tile facing `direction` under the skin being played; empty for none.
    std::string TileSprite(int32_t direction) const;
    static size_t CellCount(const LevelData& level);
};

}  // namespace game

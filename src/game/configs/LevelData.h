#pragma once

#include <cstdint>
#include <vector>

#include "game/configs/NodeComponent.h"
#include "game/configs/PieceKinds.h"
#include "game/configs/RotatorComponent.h"
#include "game/configs/TileComponent.h"

namespace game {

/// Everything known about one level before it is played. Read-only while playing: the board
/// generator copies the counters out of it, so a replay starts again from the record.
///
/// `walls`, `bombs`, `locks`, `offsetX` and `offsetY` are part of the stored layout only; nothing
/// fills or reads them. `solution` is kept for the level tools.
struct LevelData {
    int32_t sizeWidth = 0;
    int32_t sizeHeight = 0;
    std::vector<NodeComponent> solution;
    std::vector<TileComponent> tiles;
    std::vector<NodeComponent> saws;
    std::vector<NodeComponent> walls;
    std::vector<NodeComponent> bombs;
    std::vector<TileComponent> locks;
    std::vector<RotatorComponent> rotators;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int32_t moves = 0;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

/// One piece of a record, as the checks of a record see it: its kind and cell, and its own
/// record when it has more than a cell.
struct PieceEntry {
    const PieceKindInfo* kind = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    const TileComponent* tile = nullptr;        // a tile's direction
    const RotatorComponent* rotator = nullptr;  // a rotator's arms
};

/// Calls `f(kind, count)` for each list of pieces of the record, in the table's order (kinds
/// sharing a scene tag next to each other).
template <class F>
void ForEachPieceList(const LevelData& level, F&& f) {
    f(kTileKind, level.tiles.size());
    f(kSawKind, level.saws.size());
    f(kRotatorKind, level.rotators.size());
}

/// Calls `f(entry)` for every piece of the record, list by list as `ForEachPieceList`, each
/// list in its order.
template <class F>
void ForEachPiece(const LevelData& level, F&& f) {
    for (const TileComponent& t : level.tiles) f(PieceEntry{&kTileKind, t.posX, t.posY, &t});
    for (const NodeComponent& s : level.saws) f(PieceEntry{&kSawKind, s.posX, s.posY});
    for (const RotatorComponent& r : level.rotators) {
        f(PieceEntry{&kRotatorKind, r.posX, r.posY, nullptr, &r});
    }
}

}  // namespace game

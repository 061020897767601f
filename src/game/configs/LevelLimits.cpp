#include "game/configs/LevelLimits.h"

#include <string_view>
#include <vector>

namespace game {

namespace {

std::string At(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string TooMany(size_t count, std::string_view what) {
    if (count <= LevelLimits::kMaxLevelEntries) return {};
    return std::to_string(count) + " " + std::string(what) + ", over the limit of " +
           std::to_string(LevelLimits::kMaxLevelEntries);
}

}  // namespace

std::string LevelLimits::LimitFault(const LevelData& level) {
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w < 1 || h < 1 || w > LevelLimits::kMaxBoardSide || h > LevelLimits::kMaxBoardSide) {
        return "the board is " + std::to_string(w) + " x " + std::to_string(h) +
               "; each side must be 1 to " + std::to_string(LevelLimits::kMaxBoardSide);
    }
    std::string fault;
    ForEachPieceList(level, [&](const PieceKindInfo& kind, size_t count) {
        if (fault.empty()) fault = TooMany(count, kind.recordList);
    });
    if (!fault.empty()) return fault;
    for (const std::string& other :
         {TooMany(level.solution.size(), "solution steps"), TooMany(level.walls.size(), "walls"),
          TooMany(level.bombs.size(), "bombs"), TooMany(level.locks.size(), "locks")}) {
        if (!other.empty()) return other;
    }
    for (const RotatorComponent& r : level.rotators) {
        fault = TooMany(r.hands.size(), "arm values");
        if (!fault.empty()) return "the rotator at " + At(r.posX, r.posY) + " has " + fault;
    }

    return {};
}

std::string LevelLimits::Fault(const LevelData& level) {
    if (std::string fault = LimitFault(level); !fault.empty()) return fault;
    bool anyTile = false;
    ForEachPiece(level, [&](const PieceEntry& piece) { anyTile = anyTile || piece.tile; });
    if (!anyTile) return "the level has no tile";
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // One piece of a scene tag per cell (a saw may sit in a rotator's cell): the scene finds
    // pieces by their tag. The side limit keeps this small.
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<bool> taken;
    std::string_view takenBy;
    std::string fault;
    ForEachPiece(level, [&](const PieceEntry& piece) {
        if (!fault.empty()) return;
        if (piece.kind->sceneTag != takenBy) {
            taken.assign(cells, false);
            takenBy = piece.kind->sceneTag;
        }
        const std::string what = "the " + std::string(piece.kind->name);
        if (piece.x < 0 || piece.y < 0 || piece.x >= w || piece.y >= h) {
            fault = what + " at " + At(piece.x, piece.y) + " lies off the board";
            return;
        }
        const size_t cell =
            static_cast<size_t>(piece.y) * static_cast<size_t>(w) + static_cast<size_t>(piece.x);
        if (taken[cell]) {
            fault = what + " at " + At(piece.x, piece.y) + " shares its cell with another " +
                    std::string(piece.kind->name);
        }
        taken[cell] = true;
    });
    return fault;
}

}  // namespace game

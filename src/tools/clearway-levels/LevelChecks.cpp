#include "LevelChecks.h"

#include <set>
#include <utility>

#include "game/rules/Direction.h"

namespace levels {

namespace {

std::string At(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// What is wrong with a rotator's arms; `name` is "the rotator at (x, y)".
void RotatorProblems(const game::rules::Grid& grid, const game::RotatorComponent& r,
                     const std::string& name, std::vector<std::string>* problems) {
    if (r.hands.size() % 2 != 0) problems->push_back(name + " has an odd hands list");
    std::set<int32_t> directions;
    for (size_t k = 0; k + 1 < r.hands.size(); k += 2) {
        const int32_t d = r.hands[k];
        const int32_t len = r.hands[k + 1];
        if (!game::rules::IsDirection(d)) {
            problems->push_back(name + " has an arm with direction " + std::to_string(d));
            continue;
        }
        if (!directions.insert(d).second) {
            problems->push_back(name + " names direction " + std::to_string(d) + " twice");
        }
        if (len < 1) problems->push_back(name + " has an arm shorter than one cell");
        if (grid.Contains(r.posX, r.posY) &&
            grid.CellAt(grid.CellIndex(r.posX, r.posY), d, len) == game::rules::kNoCell) {
            problems->push_back(name + " has an arm that reaches past the board");
        }
    }
}

}  // namespace

std::vector<std::string> LevelProblems(const game::LevelData& level) {
    std::vector<std::string> problems;
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    if (w < 1 || h < 1 || w > kMaxShippedSide || h > kMaxShippedSide) {
        problems.push_back("the board is " + std::to_string(w) + " x " + std::to_string(h) +
                           "; each side must be 1 to " + std::to_string(kMaxShippedSide));
        return problems;
    }
    const game::rules::Grid grid{w, h};
    std::set<std::pair<int32_t, int32_t>> taken;
    bool anyTile = false;
    game::ForEachPiece(level, [&](const game::PieceEntry& piece) {
        const std::string what =
            "the " + std::string(piece.kind->name) + " at " + At(piece.x, piece.y);
        if (!grid.Contains(piece.x, piece.y)) {
            problems.push_back(what + " lies off the board");
        } else if (!taken.insert({piece.x, piece.y}).second) {
            problems.push_back(what + " shares its cell with another piece");
        }
        if (piece.tile) {
            anyTile = true;
            if (!game::rules::IsDirection(piece.tile->tileValue)) {
                problems.push_back(what + " has direction " +
                                   std::to_string(piece.tile->tileValue) + ", not 0 to 3");
            }
        }
        if (piece.rotator) RotatorProblems(grid, *piece.rotator, what, &problems);
    });
    if (!anyTile) problems.push_back("the level has no tile");
    if (level.moves < 1) problems.push_back("the level has no move");
    return problems;
}

std::string CellText(const game::rules::Grid& grid, int32_t cell) {
    return std::to_string(grid.PosX(cell)) + "," + std::to_string(grid.PosY(cell));
}

std::string TapsText(const game::rules::Grid& grid, const std::vector<int32_t>& taps) {
    std::string out;
    for (const int32_t cell : taps) {
        if (!out.empty()) out += ' ';
        out += CellText(grid, cell);
    }
    return out;
}

}  // namespace levels

/*
 * Checks level data against the rules for shipped boards, with one sentence per breach, and writes
 * cells and taps as text. Breaches are collected so that one pass shows them together; only a bad
 * board size ends the check early, since the later checks need a usable grid. The generator drops
 * a drawn board as soon as this list is not empty.
 */
#include "LevelChecks.h"

#include <set>
#include <utility>

#include "game/rules/Direction.h"

namespace levels {

namespace {

std::string At(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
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
    // One set serves tiles, saws and rotators, so a saw on a tile is caught like two tiles. The
    // first piece in a cell passes and each later one is reported: three pieces in one cell give
    // two problems.
    std::set<std::pair<int32_t, int32_t>> taken;
    auto place = [&](const char* what, int32_t x, int32_t y) {
        if (!grid.Contains(x, y)) {
            problems.push_back(std::string(what) + " at " + At(x, y) + " lies off the board");
        } else if (!taken.insert({x, y}).second) {
            problems.push_back(std::string(what) + " at " + At(x, y) +
                               " shares its cell with another piece");
        }
    };
    for (const game::TileComponent& t : level.tiles) {
        place("the tile", t.posX, t.posY);
        if (!game::rules::IsDirection(t.tileValue)) {
            problems.push_back("the tile at " + At(t.posX, t.posY) + " has direction " +
                               std::to_string(t.tileValue) + ", not 0 to 3");
        }
    }
    for (const game::NodeComponent& s : level.saws) place("the saw", s.posX, s.posY);
    for (const game::RotatorComponent& r : level.rotators) {
        place("the rotator", r.posX, r.posY);
        const std::string name = "the rotator at " + At(r.posX, r.posY);
        if (r.hands.size() % 2 != 0) problems.push_back(name + " has an odd hands list");
        std::set<int32_t> directions;
        // hands is a flat list of direction and length pairs: {0, 2, 2, 2} is two opposite arms of
        // two cells. The bound k + 1 leaves out the unpaired last entry of an odd list.
        for (size_t k = 0; k + 1 < r.hands.size(); k += 2) {
            const int32_t d = r.hands[k];
            const int32_t len = r.hands[k + 1];
            if (!game::rules::IsDirection(d)) {
                problems.push_back(name + " has an arm with direction " + std::to_string(d));
                continue;
            }
            if (!directions.insert(d).second) {
                problems.push_back(name + " names direction " + std::to_string(d) + " twice");
            }
            if (len < 1) problems.push_back(name + " has an arm shorter than one cell");
            // Arms are straight, so testing the tip is enough. The hub must be on the board first,
            // because its cell index means nothing otherwise.
            if (grid.Contains(r.posX, r.posY) &&
                grid.CellAt(grid.CellIndex(r.posX, r.posY), d, len) == game::rules::kNoCell) {
                problems.push_back(name + " has an arm that reaches past the board");
            }
        }
    }
    if (level.tiles.empty()) problems.push_back("the level has no tile");
    // Drawn boards come here with a provisional budget of tiles + 4, so they pass this test.
    if (level.moves < 1) problems.push_back("the level has no move");
    return problems;
}

std::string CellText(const game::rules::Grid& grid, int32_t cell) {
    return std::to_string(grid.PosX(cell)) + "," + std::to_string(grid.PosY(cell));
}

// The space goes in only once there is text before it, so no taps give an empty string and the end
// has no stray space.
std::string TapsText(const game::rules::Grid& grid, const std::vector<int32_t>& taps) {
    std::string out;
    for (const int32_t cell : taps) {
        if (!out.empty()) out += ' ';
        out += CellText(grid, cell);
    }
    return out;
}

}  // namespace levels

#include "LevelSymmetry.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "game/rules/BoardText.h"
#include "game/rules/Direction.h"
#include "game/rules/ValueBoard.h"

namespace levels {

namespace {

using game::rules::Cell;
using game::rules::CellPieces;
using game::rules::ValueBoard;

// One of the eight pictures of a board: `turns` clockwise quarter turns, then, when `mirror`, a
// flip left to right. Cells and directions move with the picture.
struct Symmetry {
    int32_t width = 0;  // of the board before the move
    int32_t height = 0;
    int turns = 0;
    bool mirror = false;

    int32_t NewWidth() const { return turns % 2 == 0 ? width : height; }
    int32_t NewHeight() const { return turns % 2 == 0 ? height : width; }

    Cell Move(Cell c) const {
        int32_t w = width;
        int32_t h = height;
        for (int i = 0; i < turns; ++i) {  // (x, y) -> (H - 1 - y, x); W and H swap
            c = {h - 1 - c.y, c.x};
            std::swap(w, h);
        }
        if (mirror) c.x = w - 1 - c.x;
        return c;
    }
    int32_t Turn(int32_t d) const {
        if (!game::rules::IsDirection(d)) return d;
        d = (d + 3 * turns) % 4;
        if (mirror && (d == game::rules::kLeft || d == game::rules::kRight)) d = (d + 2) % 4;
        return d;
    }
};

// The moved board in the board notation, then each rotator's arms: what stands in the cells
// says everything else, carried marks included.
std::string PictureKey(const ValueBoard& board, const Symmetry& s) {
    const game::rules::Grid& grid = board.grid();
    const int32_t width = s.NewWidth();
    std::vector<CellPieces> cells(static_cast<size_t>(grid.CellCount()));
    const auto index = [width](Cell c) {
        return static_cast<size_t>(c.y) * static_cast<size_t>(width) + static_cast<size_t>(c.x);
    };
    for (int32_t cell = 0; cell < grid.CellCount(); ++cell) {
        CellPieces pieces = game::rules::PiecesAt(board, cell);
        if (pieces.tile >= 0) pieces.tile = s.Turn(pieces.tile);
        cells[index(s.Move(grid.PosOf(cell)))] = pieces;
    }
    std::string key = game::rules::PrintBoard(width, s.NewHeight(), [&](int32_t x, int32_t y) {
        return cells[index({x, y})];
    });

    std::vector<std::tuple<int32_t, int32_t, std::vector<std::pair<int32_t, int32_t>>>> rotators;
    for (int32_t r = 0; r < board.RotatorCount(); ++r) {
        const ValueBoard::RotatorLayout& rotator = board.Rotator(r);
        // Each hand as (direction, nodes): its entries run outward, so the last is its length.
        std::vector<std::pair<int32_t, int32_t>> arms;
        for (const ValueBoard::HandEntry& e : rotator.entries) {
            if (!arms.empty() && arms.back().first == e.hand) {
                arms.back().second = e.node;
            } else {
                arms.emplace_back(e.hand, e.node);
            }
        }
        for (auto& arm : arms) arm.first = s.Turn(arm.first);
        std::sort(arms.begin(), arms.end());
        const Cell at = s.Move(grid.PosOf(rotator.cell));
        rotators.emplace_back(at.y, at.x, std::move(arms));
    }
    std::sort(rotators.begin(), rotators.end());
    for (const auto& [y, x, arms] : rotators) {
        key += "r" + std::to_string(x) + "," + std::to_string(y);
        for (const auto& [d, len] : arms)
            key += ":" + std::to_string(d) + "/" + std::to_string(len);
        key += "\n";
    }
    return key;
}

}  // namespace

std::string CanonicalBoardKey(const game::LevelData& level) {
    const ValueBoard board = ValueBoard::FromLevel(level);
    std::string best;
    for (int turns = 0; turns < 4; ++turns) {
        for (const bool mirror : {false, true}) {
            const Symmetry s{board.grid().width, board.grid().height, turns, mirror};
            std::string key = PictureKey(board, s);
            if (best.empty() || key < best) best = std::move(key);
        }
    }
    return best;
}

}  // namespace levels

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/BoardNotation.h"
#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"
#include "game/rules/RotatorAssembly.h"
#include "game/rules/RotatorTurn.h"

namespace game::rules::testing {

// A small value board written in the board notation (game/rules/BoardNotation.h), top row
// first, e.g. "RS" or ">S" for a cell holding two. Every piece gets an id so a test can book moves
// the way the scene does ("empty the old cell only if it still refers to me").
// Every read outside the grid fails the running test: the rules must never ask for one.
class TestBoard {
public:
    TestBoard(std::initializer_list<std::string_view> rows)
        : TestBoard(std::vector<std::string_view>(rows)) {}

    explicit TestBoard(const std::vector<std::string_view>& rows) {
        CellRows cells;
        std::string error;
        EXPECT_TRUE(ParseCells(rows, &cells, &error)) << error;
        grid.height = static_cast<int32_t>(cells.size());
        grid.width = grid.height == 0 ? 0 : static_cast<int32_t>(cells.front().size());
        const auto count = static_cast<size_t>(grid.CellCount());
        tile.assign(count, 0);
        saw.assign(count, 0);
        rotator.assign(count, false);
        tileDirection.assign(count, -1);
        tileCarrier.assign(count, kNoCell);
        sawCarrier.assign(count, kNoCell);
        int32_t nextId = 1;
        for (int32_t y = 0; y < grid.height; ++y) {
            for (int32_t x = 0; x < grid.width; ++x) {
                const int32_t c = grid.CellIndex(x, y);
                const CellPieces& cell = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
                rotator[c] = cell.rotator;
                if (cell.tile >= 0) {
                    tile[c] = nextId++;
                    tileDirection[c] = cell.tile;
                }
                if (cell.saw) saw[c] = nextId++;
            }
        }
    }

    // The accessor the rules read.
    bool HasTile(int32_t c) const { return Checked(c) && tile[c] != 0; }
    bool HasSaw(int32_t c) const { return Checked(c) && saw[c] != 0; }
    bool HasRotator(int32_t c) const { return Checked(c) && rotator[c]; }
    int32_t TileCarrier(int32_t c) const {
        EXPECT_TRUE(HasTile(c)) << "TileCarrier asked for cell " << c << " without a tile";
        return Checked(c) ? tileCarrier[c] : kNoCell;
    }
    int32_t SawCarrier(int32_t c) const {
        EXPECT_TRUE(HasSaw(c)) << "SawCarrier asked for cell " << c << " without a saw";
        return Checked(c) ? sawCarrier[c] : kNoCell;
    }

    int32_t At(int32_t x, int32_t y) const { return grid.CellIndex(x, y); }

    // The first cell, in index order, holding a rotator.
    int32_t FirstRotator() const {
        for (int32_t c = 0; c < grid.CellCount(); ++c)
            if (rotator[c]) return c;
        ADD_FAILURE() << "no rotator on the board";
        return kNoCell;
    }

    // Lays out the rotator in `rotatorCell`, marks what it collected as carried, and returns its
    // entries in visiting order (hands by slot, entries by node, empty entries included).
    std::vector<CarriedPiece> Carry(int32_t rotatorCell, std::initializer_list<int32_t> hands) {
        return Carry(rotatorCell, std::vector<int32_t>(hands));
    }
    std::vector<CarriedPiece> Carry(int32_t rotatorCell, const std::vector<int32_t>& hands) {
        const RotatorLayout layout = AssembleRotator(grid, rotatorCell, hands, *this);
        std::vector<CarriedPiece> pieces;
        for (int32_t d = 0; d < 4; ++d) {
            const HandLayout& hand = layout.hands[d];
            for (int32_t k = 0; k < hand.length; ++k) {
                const HandNode& node = hand.nodes[k];
                if (node.piece == PieceKind::kTile) tileCarrier[node.cell] = rotatorCell;
                if (node.piece == PieceKind::kSaw) sawCarrier[node.cell] = rotatorCell;
                pieces.push_back({node.piece, node.cell, d, d, k + 1});
            }
        }
        return pieces;
    }

    Grid grid;
    std::vector<int32_t> tile;  // piece ids, 0 for none
    std::vector<int32_t> saw;
    std::vector<bool> rotator;
    std::vector<int32_t> tileDirection;
    std::vector<int32_t> tileCarrier;
    std::vector<int32_t> sawCarrier;

private:
    bool Checked(int32_t c) const {
        const bool inside = grid.ContainsIndex(c);
        EXPECT_TRUE(inside) << "the rules read cell " << c << " outside the grid";
        return inside;
    }
};

static_assert(CellOccupancy<TestBoard>);

}  // namespace game::rules::testing

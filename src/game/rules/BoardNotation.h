#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelData.h"

namespace game::rules {

/// The board written as text, one row per grid row (top row first), cells separated by spaces:
///   .  empty            ^ < v >  a tile facing up, left, down, right
///   S  a saw            R        a rotator
/// A cell holding several pieces combines them, rotator first, then tile, then saw ("R>",
/// ">S"); a piece a rotator carries is marked: "*" after the tile's arrow, "s" for the saw.
/// Levels, value boards and test fixtures all read and write this one form.
struct CellPieces {
    bool rotator = false;
    int32_t tile = -1;  // the tile's direction, -1 for none
    bool tileCarried = false;
    bool saw = false;
    bool sawCarried = false;
    TileState tileState{};  // the tile's state besides its direction

    friend bool operator==(const CellPieces&, const CellPieces&) = default;
};

/// The cells of a picture, row by row; every row has the same length.
using CellRows = std::vector<std::vector<CellPieces>>;

/// One cell's text: "." when empty; a direction outside 0..3 is written "?".
std::string CellText(const CellPieces& cell);
/// The picture of a `width` x `height` board whose cell (x, y) holds `at(x, y)`, each row
/// ending in a newline.
std::string PrintBoard(int32_t width, int32_t height,
                       const std::function<CellPieces(int32_t x, int32_t y)>& at);

/// The cells of a picture given as rows (space-separated cells; runs of spaces count as one).
/// False with `*error` naming the row (and cell) for an unknown character, a cell naming one
/// piece twice, or rows of different lengths.
bool ParseCells(const std::vector<std::string_view>& rows, CellRows* out, std::string* error);
/// A level record from a picture: its size, tiles, saws and rotators in cell order, the
/// rotators taking `hands` in that order. Carried marks are accepted and read as the piece.
/// False with `*error` as above, or when more hand lists are given than there are rotators.
bool ParseLevel(const std::vector<std::string_view>& rows,
                const std::vector<std::vector<int32_t>>& hands, int32_t moves, LevelData* out,
                std::string* error);
/// The picture of a level record as built, nothing carried yet.
std::string PrintLevel(const LevelData& level);

}  // namespace game::rules

#pragma once

#include <cstdint>
#include <string>

#include "game/rules/BoardNotation.h"

namespace game::rules {

class ValueBoard;

/// What stands in `cell` of the board, as the notation writes it.
CellPieces PiecesAt(const ValueBoard& board, int32_t cell);

/// A picture of the board in the board notation (BoardNotation.h), carried pieces marked.
std::string BoardText(const ValueBoard& board);

}  // namespace game::rules

#pragma once

#include <string>

namespace game::rules {

class ValueBoard;

/// A picture of the board in the board notation (BoardNotation.h), carried pieces marked.
std::string BoardText(const ValueBoard& board);

}  // namespace game::rules

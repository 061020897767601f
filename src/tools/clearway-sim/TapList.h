#pragma once

#include <string>
#include <vector>

namespace sim {

/// The --taps list "x,y x,y ..." into x0, y0, x1, y1, ...; false with `*error` naming the first
/// word that is not a cell written as x,y.
bool ParseTaps(const std::string& text, std::vector<int>* out, std::string* error);

}  // namespace sim

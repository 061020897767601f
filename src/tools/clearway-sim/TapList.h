#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

/// The --taps list "x,y x,y ..." into x0, y0, x1, y1, ...; false with `*error` naming the first
/// word that is not a cell written as x,y.
bool ParseTaps(const std::string& text, std::vector<int>* out, std::string* error);

/// A whole number written plainly (digits with an optional minus sign, nothing else); none
/// otherwise or when it does not fit an int.
std::optional<int> ParseInt(const std::string& text);

}  // namespace sim

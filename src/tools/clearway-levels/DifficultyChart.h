#pragma once

#include <string>
#include <vector>

#include "LevelStats.h"

namespace levels {

/// The difficulty curve of a level list as an SVG chart: per level number its optimum, its
/// budget and its difficulty score as lines, and its losing first taps as bars.
std::string DifficultyChartSvg(const std::vector<LevelStats>& levels);

}  // namespace levels

#pragma once

// Small level files the report's tests share, and a way to read the report's words.

#include <sstream>
#include <string>
#include <vector>

namespace tools_test {

// One tile that slides off (1 tap).
inline const char* const kOneTap =
    R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 1, "y": 1},
    "direction": 0}], "moves": 2})";
// A tile that runs into another first, and that other one free to go: only the free one
// removes, and tapping the blocked tile first loses with the tight budget.
inline const char* const kTightPair =
    R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 0, "y": 0},
    "direction": 2}, {"position": {"x": 0, "y": 2}, "direction": 3}], "moves": 2})";
// A rotator with saws above and below it and a tile on each side that could also be tapped
// away: one turn cuts both, and with one move only that turn wins.
inline const char* const kSawPair =
    R"({"size": {"width": 3, "height": 3}, "tiles": [{"position": {"x": 0, "y": 1},
    "direction": 1}, {"position": {"x": 2, "y": 1}, "direction": 3}], "saws": [{"position":
    {"x": 1, "y": 0}}, {"position": {"x": 1, "y": 2}}], "rotators": [{"position": {"x": 1,
    "y": 1}, "hands": [0, 1, 2, 1]}], "moves": 1})";

// A line of the report split into its words.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    return row;
}

}  // namespace tools_test

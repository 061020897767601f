/*
 * Plays a list of taps on a level and then searches for a way to clear it from the position
 * reached. The arguments are read first, then the level, and each tap is checked before it is
 * played, so the search starts from a position the game could reach. The same board object goes
 * through all of this: the taps change it, and the counts printed and the search both use its
 * state afterwards. The exit code is 0 for a hint or a board already cleared, and 1 when no way
 * was found.
 */
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "LevelChecks.h"
#include "SolveReport.h"
#include "game/managers/LevelParser.h"
#include "game/rules/Hint.h"
#include "game/rules/ValueBoard.h"

namespace levels {

using game::rules::Cell;
using game::rules::HintResult;
using game::rules::HintStatus;
using game::rules::ValueBoard;

namespace {

// "x,y x,y ..." as cells; false with `*error` for a word that is not "x,y".
bool ParseCells(const std::string& text, std::vector<Cell>* cells, std::string* error) {
    // Any run of white space separates the words, and a text with none yields no cells and counts
    // as success.
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t comma = word.find(',');
        // Without a comma, substr takes the whole word as x and y stays empty, so "5" is refused
        // just as "5," or "a,2" is.
        const auto x = ParseWhole(word.substr(0, comma));
        const auto y =
            comma == std::string::npos ? std::nullopt : ParseWhole(word.substr(comma + 1));
        if (!x || !y) {
            *error = "--taps needs cells written x,y, not '" + word + "'";
            return false;
        }
        cells->push_back({static_cast<int32_t>(*x), static_cast<int32_t>(*y)});
    }
    return true;
}

// Only 1 takes the bare word: "0 taps", "1 tap", "2 taps".
std::string Plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

int RunHint(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--taps", "--max-states"}, {}, &error)) return Usage(error);
    if (line.positional().size() != 1) return Usage("hint needs exactly one level file");
    game::rules::HintLimits limits;
    int64_t maxStates = 0;
    if (!line.Int("--max-states", 1, static_cast<int64_t>(limits.maxStates), &maxStates, &error)) {
        return Usage(error);
    }
    limits.maxStates = static_cast<size_t>(maxStates);
    std::vector<Cell> taps;
    // Without --taps the text is empty, no tap is played and the hint is for the level's opening
    // position.
    if (!ParseCells(line.Value("--taps", ""), &taps, &error)) return Usage(error);

    const std::string path = line.positional().front();
    game::LevelData level;
    if (!game::LevelParser::ReadLevelFile(path, &level, &error)) return Fail(error);
    // These problems are only warned about; the level is given up only if no board can be made
    // from it.
    for (const std::string& problem : LevelProblems(level)) {
        std::cerr << path << ": warning: " << problem << "\n";
    }
    ValueBoard board = ValueBoard::FromLevel(level, &error);
    // The error text is the only sign of failure used here, so it has to be empty before FromLevel
    // is called.
    if (!error.empty()) return Fail(path + ": " + error);

    // The taps are played as the game plays them; one the game would ignore is a mistake here.
    const game::rules::Grid& grid = board.grid();
    for (size_t i = 0; i < taps.size(); ++i) {
        // Taps are counted from 1 in messages, so the second of "3,4 5,1" is named "tap 2 (5,1)".
        const std::string name = path + ": tap " + std::to_string(i + 1) + " (" +
                                 std::to_string(taps[i].x) + "," + std::to_string(taps[i].y) + ")";
        // Must come before CellIndex, which is meant for cells on the grid.
        if (!grid.Contains(taps[i])) {
            return Fail(name + " is off the " + std::to_string(grid.width) + " x " +
                        std::to_string(grid.height) + " board");
        }
        if (board.Over()) return Fail(name + " comes after the level is over");
        // The call in this condition is what plays the tap; its result then tells whether there
        // was anything to play. Dropping the test would also drop the move.
        if (board.Tap(grid.CellIndex(taps[i])).kind == game::rules::TapResult::Kind::kNothing) {
            return Fail(name + " is on a cell with no tile or rotator");
        }
    }

    std::cout << path << ": after " << Plural(taps.size(), "tap") << ", "
              << Plural(static_cast<size_t>(board.moves()), "move") << " left, "
              << Plural(static_cast<size_t>(board.remainBlocks()), "tile") << " left\n";
    const auto began = std::chrono::steady_clock::now();
    const HintResult hint = game::rules::FindHint(board, limits);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string states = StatesLine(hint.statesExplored, seconds);
    switch (hint.status) {
        case HintStatus::kWon:
            std::cout << "cleared already: no hint\n";
            return 0;
        // The search settled the matter: no line clears the board with the moves left. kGaveUp
        // below means it met a bound first, so a larger --max-states may still find one.
        case HintStatus::kNoWayThrough:
            std::cout << "No way through from here\n" << states << "\n";
            return 1;
        case HintStatus::kGaveUp:
            std::cout << "gave up after " << hint.statesExplored << " states without deciding, at "
                      << BoundMet(hint.stoppedBy, limits.maxStates, limits.maxBytes) << "\n"
                      << states << "\n";
            return 1;
        // The one case that carries a tap and a line; it leaves the switch to be printed below.
        case HintStatus::kTap:
            break;
    }
    const bool rotator = hint.piece == game::rules::HintPiece::kRotator;
    std::cout << "hint: tap the " << (rotator ? "rotator" : "tile") << " at "
              << CellText(grid, hint.cell) << "\n"
              << "line: " << TapsText(grid, hint.line) << " (" << Plural(hint.line.size(), "tap")
              << ")\n"
              << states << "\n";
    return 0;
}

}  // namespace levels

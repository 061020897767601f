/*
 * Solves one level file, prints the shortest clearing it found and, when asked, stores it in the
 * file. Control runs straight down: parse, read, check that a board can be built, search under a
 * chosen budget, then do the optional extras. Two copies of the level matter: `searched` carries
 * the budget of the search, while `level` keeps the file's own moves and is the one written back.
 * A level that is not solved returns 1 before either extra, so nothing is written without a
 * solution.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "LevelChecks.h"
#include "LevelIdeas.h"
#include "LevelJson.h"
#include "SolveReport.h"
#include "ToolFiles.h"
#include "game/managers/LevelParser.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace levels {

using game::rules::LevelSolver;

namespace {

// The search depth when the file names no budget and none is given.
constexpr int64_t kDefaultBudget = 40;

}  // namespace

int RunSolve(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--budget", "--max-states", "--margin"}, {"--write", "--first-taps"},
                    &error)) {
        return Usage(error);
    }
    if (line.positional().size() != 1) return Usage("solve needs exactly one level file");
    int64_t budget = 0;
    int64_t maxStates = 0;
    int64_t margin = 0;
    // The 0 given for `--budget` is never a search depth: it is below the least value allowed and
    // is replaced below when the option is absent.
    if (!line.Int("--budget", 1, 0, &budget, &error) ||
        !line.Int("--max-states", 1, LevelSolver::Limits{}.maxStates, &maxStates, &error) ||
        !line.Int("--margin", 0, 0, &margin, &error)) {
        return Usage(error);
    }
    // The margin only affects the moves written to the file, so it is refused where it would do
    // nothing.
    if (line.Has("--margin") && !line.Has("--write")) return Usage("--margin goes with --write");

    const std::string path = line.positional().front();
    game::LevelData level;
    if (!game::LevelParser::ReadLevelFile(path, &level, &error)) return Fail(error);
    // Problems are only warnings here, so a level still being built can be searched; the verify
    // command treats the same list as faults.
    for (const std::string& problem : LevelProblems(level)) {
        std::cerr << path << ": warning: " << problem << "\n";
    }
    // Built to learn whether the level makes a board at all. The board is rebuilt below, once the
    // budget is known.
    game::rules::ValueBoard board = game::rules::ValueBoard::FromLevel(level, &error);
    if (!error.empty()) return Fail(path + ": " + error);

    // The search runs under the level's own budget unless told otherwise; a file being written
    // for the first time may have none yet.
    if (!line.Has("--budget")) budget = level.moves >= 1 ? level.moves : kDefaultBudget;
    // A copy, so that a trial budget does not leak into the moves that `--write` saves.
    game::LevelData searched = level;
    searched.moves = static_cast<int32_t>(budget);
    board = game::rules::ValueBoard::FromLevel(searched);

    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(maxStates);
    const auto began = std::chrono::steady_clock::now();
    const LevelSolver::Result result = LevelSolver::Solve(board, limits);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const std::string states = StatesLine(result.statesExplored, seconds);
    switch (result.status) {
        case LevelSolver::Status::kSolved:
            break;
        // A firm answer, but only for this budget: more moves might still clear the level.
        case LevelSolver::Status::kUnsolvable:
            std::cout << path << ": cannot be cleared within " << budget << " move"
                      << (budget == 1 ? "" : "s") << "\n"
                      << states << "\n";
            return 1;
        // Not a proof either way. The message names the bound that was met, so the reader knows
        // whether raising the state limit can help.
        case LevelSolver::Status::kGaveUp:
            std::cout << path << ": gave up after " << result.statesExplored
                      << " states without a solution within " << budget << " moves, at "
                      << BoundMet(result.stoppedBy, limits.maxStates, limits.maxBytes) << "\n"
                      << states << "\n";
            return 1;
    }
    const size_t taps = result.taps.size();
    std::cout << path << ": cleared in " << taps << " tap" << (taps == 1 ? "" : "s") << " (budget "
              << budget << ")\n"
              << "solution: " << TapsText(board.grid(), result.taps) << "\n"
              << states << "\n";

    // A further search from the same starting board and under the same limits; its time and states
    // are not in the line printed above. When it gives up on some taps, the list may be incomplete
    // and says so.
    if (line.Has("--first-taps")) {
        bool gaveUp = false;
        const std::vector<int32_t> losing = LevelSolver::LosingFirstTaps(board, limits, &gaveUp);
        std::vector<int32_t> cells;
        board.TapCells(&cells);
        std::cout << "first taps: " << cells.size() << ", of which " << losing.size()
                  << " lose the level" << (losing.empty() ? "" : ": ")
                  << TapsText(board.grid(), losing) << (gaveUp ? " (some undecided)" : "") << "\n";
    }
    if (line.Has("--write")) {
        // Replaces any earlier solution, turning each cell index back into a position. The idea is
        // read as an argument of the write call, so before the file is replaced.
        level.solution.clear();
        for (const int32_t cell : result.taps) {
            level.solution.push_back({board.grid().PosX(cell), board.grid().PosY(cell)});
        }
        // With 12 taps, `--margin 3` writes 15 moves. Without a margin the file keeps its own
        // moves.
        if (line.Has("--margin")) level.moves = static_cast<int32_t>(taps + margin);
        // The stored solution must fit the budget. A file with 10 moves, solved in 12 taps under
        // `--budget 20`, is raised to 12; one with 18 moves stays at 18.
        if (level.moves < static_cast<int32_t>(taps)) level.moves = static_cast<int32_t>(taps);
        // The file keeps the idea it names.
        if (!WriteAtomically(path, LevelFileJsonWithIdea(level, ReadIdea(path)), &error))
            return Fail(error);
        std::cout << "wrote " << path << " (moves " << level.moves << ")\n";
    }
    return 0;
}

}  // namespace levels

/*
 * Builds the daily puzzle of one date, prints it and proves it a second time. The date text
 * becomes a number that seeds the builder, which is stepped until it is done; only then is its
 * result read. The finished level is turned back into a board, solved afresh and checked against
 * the stored solution, and the outcome of that check decides the exit code. An SVG picture is
 * written at the end if asked for.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "LevelChecks.h"
#include "LevelPicture.h"
#include "SolveReport.h"
#include "ToolFiles.h"
#include "game/managers/DailyRecord.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/Grid.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace levels {

using game::rules::LevelSolver;

namespace {

// yyyymmdd of a date written YYYY-MM-DD; 0 when it is not one the game can have.
int32_t DateKeyOf(const std::string& text) {
    // The length is tested first, because the fixed positions 4 and 7 are read without any other
    // bounds check.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return 0;
    int32_t key = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (text[i] < '0' || text[i] > '9') return 0;
        // Each digit shifts the key one decimal place: 203 followed by 1 becomes 2031. With the
        // dashes skipped there are eight digits, so the key is at most 99999999 and fits an
        // int32_t.
        key = key * 10 + (text[i] - '0');
    }
    // The digits may still spell a day that does not exist, such as month 13; that gives 0 too,
    // which the caller takes as "no date".
    return game::DailyRecord::IsDateKey(key) ? key : 0;
}

}  // namespace

int RunDaily(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--date", "--svg"}, {}, &error)) return Usage(error);
    if (!line.positional().empty()) return Usage("daily takes no file; give --date YYYY-MM-DD");
    // Tested apart from the date's form, so that a missing option is not reported as the bad date
    // ''.
    if (!line.Has("--date")) return Usage("daily needs --date YYYY-MM-DD");
    const std::string dateText = line.Value("--date", "");
    const int32_t date = DateKeyOf(dateText);
    if (date == 0) {
        return Usage("'" + dateText +
                     "' is not a date: give a calendar date as YYYY-MM-DD, years 2000 to 9999");
    }

    const auto began = std::chrono::steady_clock::now();
    game::rules::DailyPuzzleBuilder builder(date, game::DailyRecord::kFormatVersion);
    // Each call does a part of the work and returns true once the puzzle is finished. The body is
    // empty because the builder keeps all progress itself.
    while (!builder.Step()) {
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    const game::rules::DailyPuzzle& puzzle = builder.Result();
    const game::LevelData& level = puzzle.level;

    // The proof again, from the board as it is shown: the solver clears it within its moves and
    // the stored line clears it too.
    const game::rules::ValueBoard board = game::rules::ValueBoard::FromLevel(level);
    LevelSolver::Limits limits;
    limits.maxStates = game::rules::DailyPuzzleBuilder::kMaxStates;
    const auto solveBegan = std::chrono::steady_clock::now();
    const LevelSolver::Result proof = LevelSolver::Solve(board, limits);
    const double solveSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - solveBegan).count();
    const game::rules::Grid grid{level.sizeWidth, level.sizeHeight};
    // The solution is stored as x,y positions, while the solver works on cell indexes, so it is
    // converted with the level's own grid.
    std::vector<int32_t> stored;
    for (const game::NodeComponent& n : level.solution)
        stored.push_back(grid.CellIndex(n.posX, n.posY));

    std::printf("daily %s (format %u): %s, drawn for level %d of the curve\n", dateText.c_str(),
                game::DailyRecord::kFormatVersion,
                builder.Fallback() ? "no idea (a fallback board)" : ("idea " + puzzle.idea).c_str(),
                builder.LevelNumber());
    std::cout << game::rules::PrintLevel(level);
    std::printf("size %d x %d, %zu tiles, %zu saws, %zu rotators\n", level.sizeWidth,
                level.sizeHeight, level.tiles.size(), level.saws.size(), level.rotators.size());
    std::printf("optimum %d, budget %d (%d spare)\n", puzzle.optimum, level.moves,
                level.moves - puzzle.optimum);
    std::printf("solution: %s\n", TapsText(grid, stored).c_str());
    // All three must hold: the search finished with a solution, its length equals the optimum the
    // builder claims, and the stored taps clear the same board. If the builder says 12 and the
    // solver finds 11, the puzzle counts as not proved.
    const bool proved = proof.status == LevelSolver::Status::kSolved &&
                        static_cast<int32_t>(proof.taps.size()) == puzzle.optimum &&
                        LevelSolver::Clears(board, stored);
    std::printf(
        "proof: %s\n%s\n",
        proved ? ("the solver clears it in " + std::to_string(proof.taps.size()) + " taps within " +
                  std::to_string(level.moves) + " moves, and the stored solution clears it")
                     .c_str()
               : "NOT PROVED",
        StatesLine(proof.statesExplored, solveSeconds).c_str());
    std::printf("generated in %.1f ms, %d candidate%s drawn\n", ms, builder.Attempts(),
                builder.Attempts() == 1 ? "" : "s");

    if (line.Has("--svg")) {
        const std::string out = line.Value("--svg", "");
        if (!WriteAtomically(out, LevelPictureSvg(level, "daily " + dateText), &error))
            return Fail(error);
        std::printf("wrote %s\n", out.c_str());
    }
    // Decided only now, so an unproved puzzle is still printed in full and drawn before the
    // command reports 1.
    return proved ? 0 : 1;
}

}  // namespace levels

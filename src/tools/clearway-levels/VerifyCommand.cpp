/*
 * Checks that a set of levels can ship: each level file must be sound, solvable within its moves
 * and cleared by its own stored solution, and the catalogue must equal the files. Files are read
 * in order into parallel lists, verified over several threads into one `Finding` per level, then
 * printed in order on one thread. Every kind of fault adds to a single count, which decides the
 * closing summary and the exit value. A fault in one level does not stop the checks of the others,
 * and the catalogue is compared in any case.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "LevelChecks.h"
#include "LevelIdeas.h"
#include "ParallelFor.h"
#include "SolveReport.h"
#include "ToolFiles.h"
#include "content/AssetPaths.h"
#include "game/configs/LevelCatalogue.h"
#include "game/configs/LevelFile.h"
#include "game/managers/LevelParser.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace levels {

namespace fs = std::filesystem;
using game::rules::LevelSolver;
using game::rules::ValueBoard;

namespace {

// The first fault of one level, or "" when it is fit to ship. Adds its search to the totals.
std::string VerifyLevel(const game::LevelData& level, const std::string& ideaName,
                        const LevelSolver::Limits& limits, size_t* states, std::string* note) {
    // The checks go from the file itself to the search and then the stored solution, and the first
    // fault returns, so later steps can count on the earlier ones. Only one fault per level is
    // shown; mending it may uncover another.
    const std::vector<std::string> problems = LevelProblems(level);
    if (!problems.empty()) return problems.front();
    std::string error;
    const ValueBoard board = ValueBoard::FromLevel(level, &error);
    if (!error.empty()) return error;

    // The board carries the level's own moves, so solved here means solved within the budget a
    // player gets.
    const LevelSolver::Result result = LevelSolver::Solve(board, limits);
    *states += result.statesExplored;
    if (result.status == LevelSolver::Status::kUnsolvable) {
        return "cannot be cleared within its " + std::to_string(level.moves) +
               (level.moves == 1 ? " move" : " moves");
    }
    // Giving up counts as a fault, because shipping asks for a proof. A higher `--max-states` may
    // settle such a level.
    if (result.status == LevelSolver::Status::kGaveUp) {
        return "not proved: the solver gave up after " + std::to_string(result.statesExplored) +
               " states, at " + BoundMet(result.stoppedBy, limits.maxStates, limits.maxBytes);
    }

    // The stored solution is replayed on its own: the solver finding some way through says nothing
    // about the one in the file.
    std::vector<int32_t> stored;
    for (const game::NodeComponent& step : level.solution) {
        stored.push_back(board.grid().IndexOrNone({step.posX, step.posY}));
    }
    // Receives the board as the replay left it, which supplies the tiles and moves named in the
    // message.
    ValueBoard end;
    if (!LevelSolver::Clears(board, stored, &end)) {
        return "its stored solution of " + std::to_string(stored.size()) +
               " taps does not clear it (" + std::to_string(end.remainBlocks()) + " tiles left, " +
               std::to_string(end.moves()) + " moves left)";
    }
    // A level built around an idea must show it where a player who solves it goes.
    if (!ideaName.empty()) {
        LevelIdea idea;
        if (!IdeaFromName(ideaName, &idea)) return "names an unknown idea \"" + ideaName + "\"";
        std::string why;
        // Judged on the stored solution rather than the one just found, since the two may take
        // different ways through the level.
        if (!IdeaShows(level, idea, stored, limits, &why)) {
            return "its idea \"" + ideaName + "\" does not show on its stored solution: " + why;
        }
    }
    // A longer solution that still clears the level is allowed and only noted: 14 stored taps
    // against a fewest of 12 is a note, not a fault.
    if (stored.size() > result.taps.size()) {
        *note = "its stored solution has " + std::to_string(stored.size()) +
                " taps, the fewest is " + std::to_string(result.taps.size());
    }
    return {};
}

// The level files 1..`last` (up to the first missing one unless `counted`), with their names;
// a file that cannot be read is printed and counted in `*failed`, and ends the list.
struct LevelFiles {
    // Kept as a whole `LevelSortConfig`, so it can be compared with the loaded catalogue directly.
    game::LevelSortConfig levels;
    // `names`, `ideas` and the level list run in parallel: index i in each belongs to level i + 1.
    std::vector<std::string> names;
    std::vector<std::string> ideas;
};

LevelFiles ReadLevelFiles(const std::string& root, int64_t last, bool counted, int* failed) {
    LevelFiles files;
    std::string error;
    for (int64_t n = 1; n <= last; ++n) {
        const std::string relative = game::LevelParser::LevelFilePath(static_cast<int32_t>(n));
        const fs::path file = UnderRoot(root, relative);
        std::error_code ec;
        // A gap ends the set only from level 2 on and only without `--count`. Otherwise a missing
        // file goes on to the read below and becomes a fault, so an empty folder cannot pass as a
        // set of no levels.
        if (!counted && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        std::vector<std::string> warnings;
        // Stopping at the first unreadable file keeps the list an unbroken run from level 1. The
        // levels read so far are still verified.
        if (!game::LevelFile::ReadFile(file.string(), &level, &error, &warnings)) {
            std::cout << error << "\n";
            ++*failed;
            break;
        }
        // An entry off the grid is ignored by every reader and the board: worth a look only.
        const std::string named = file.string() + ": ";
        for (const std::string& warning : warnings) {
            const std::string entry =
                warning.rfind(named, 0) == 0 ? warning.substr(named.size()) : warning;
            std::cout << relative << ": warning: " << entry << "\n";
        }
        // The three lists grow together, only after the file has been read.
        files.levels.levelDataList.push_back(std::move(level));
        files.names.push_back(relative);
        files.ideas.push_back(ReadIdea(file.string()));
    }
    return files;
}

// What one worker hands back. An empty `fault` means the level passed, and `note` is filled only
// in that case.
struct Finding {
    std::string fault;
    std::string note;
    size_t states = 0;
};

// Every level verified on its own; they are shared out over a few threads.
std::vector<Finding> VerifyLevels(const std::vector<game::LevelData>& levels,
                                  const std::vector<std::string>& ideas,
                                  const LevelSolver::Limits& limits) {
    // Sized before the threads start; each worker writes its own element, so no lock is needed.
    // The state counts are added up later, on one thread.
    std::vector<Finding> findings(levels.size());
    // Between 1 and 8 threads: 16 cores give 8, and the 0 that `hardware_concurrency` may return
    // when it does not know gives 1.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    ParallelFor(0, findings.size(), threads, [&](size_t i) {
        Finding& f = findings[i];
        f.fault = VerifyLevel(levels[i], ideas[i], limits, &f.states, &f.note);
    });
    return findings;
}

// The findings in level order; returns the number of faults and adds up the states searched.
int PrintFindings(const std::vector<Finding>& findings, const std::vector<std::string>& names,
                  size_t* states) {
    int faults = 0;
    for (size_t i = 0; i < findings.size(); ++i) {
        *states += findings[i].states;
        // A note is no fault and leaves the count alone, so a set with notes only can still pass.
        if (!findings[i].fault.empty()) {
            std::cout << names[i] << ": " << findings[i].fault << "\n";
            ++faults;
        } else if (!findings[i].note.empty()) {
            std::cout << names[i] << ": note: " << findings[i].note << "\n";
        }
    }
    return faults;
}

// The game plays the catalogue, not the files: it must hold exactly what they say.
bool CatalogueMatches(const std::string& root, const game::LevelSortConfig& files) {
    std::string error;
    const fs::path cataloguePath = UnderRoot(root, game::LevelCatalogue::kPath);
    // Its entries off the grid are the files' and have been reported with them.
    std::vector<std::string> ignored;
    // The entries collected in `ignored` are dropped on purpose, as they would repeat warnings
    // already printed for the files.
    const auto catalogue = game::LevelCatalogue::Load(cataloguePath.string(), &error, &ignored);
    if (!catalogue) {
        std::cout << error << "\n";
        return false;
    }
    // Compared as a whole, so the message cannot say which level differs. A file list cut short by
    // a read error can fail here as well, adding a second fault.
    if (*catalogue != files) {
        std::cout << cataloguePath.string() << ": does not match the " << files.levelDataList.size()
                  << " level files; run clearway-levels import\n";
        return false;
    }
    return true;
}

// `failed` must already include the catalogue check, because the success line also vouches for the
// catalogue. Faults are not tied to levels one to one: 30 good levels with a stale catalogue print
// "1 fault in 30 levels".
void PrintSummary(int failed, size_t levels, size_t states, double seconds) {
    if (failed > 0) {
        std::cout << "verify: " << failed << " fault" << (failed == 1 ? "" : "s") << " in "
                  << levels << " level" << (levels == 1 ? "" : "s") << "\n";
    } else {
        std::cout << "verify: " << levels << " level" << (levels == 1 ? "" : "s")
                  << " fit to ship: each cleared within its moves by the solver and by its "
                     "stored solution; the catalogue matches\n";
    }
    std::cout << StatesLine(states, seconds) << "\n";
}

}  // namespace

// Returns 1 if anything failed and 0 otherwise, so a script can act on the result without reading
// the text.
int RunVerify(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--root", "--count", "--max-states"}, {}, &error)) return Usage(error);
    if (!line.positional().empty()) return Usage("verify takes no file; use --root");
    int64_t count = 0;
    int64_t maxStates = 0;
    if (!line.Int("--count", 1, 0, &count, &error) ||
        !line.Int("--max-states", 1, LevelSolver::Limits{}.maxStates, &maxStates, &error)) {
        return Usage(error);
    }
    const std::string root = line.Value("--root", content::AssetRoot());
    const bool counted = line.Has("--count");
    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(maxStates);

    // The clock covers reading, verifying and the catalogue check, so the rate in the summary is
    // for the whole run, not for the solver alone.
    const auto began = std::chrono::steady_clock::now();
    int failed = 0;
    const LevelFiles files =
        ReadLevelFiles(root, counted ? count : game::LevelParser::kMaxLevelFiles, counted, &failed);
    const std::vector<Finding> findings =
        VerifyLevels(files.levels.levelDataList, files.ideas, limits);
    size_t states = 0;
    // Added to what `ReadLevelFiles` has already counted; a plain assignment would lose an
    // unreadable file.
    failed += PrintFindings(findings, files.names, &states);
    if (!CatalogueMatches(root, files.levels)) ++failed;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    PrintSummary(failed, files.levels.levelDataList.size(), states, seconds);
    return failed > 0 ? 1 : 0;
}

}  // namespace levels

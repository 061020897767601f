/*
 * Two commands live here: a report that measures a whole set of level files and prints it as
 * tables, and a renderer that turns one level into an SVG picture. The report runs in stages, and
 * each needs the one before: parse options, read the levels in number order, measure them in
 * parallel into one `LevelStats` per level, then print from that vector. Level number is vector
 * index plus one throughout, so the levels, ideas and stats must stay in step. The tables, the
 * targets and the optional chart read the finished stats and change nothing in them.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DifficultyChart.h"
#include "LevelGenerator.h"
#include "LevelIdeas.h"
#include "LevelPicture.h"
#include "LevelStats.h"
#include "ParallelFor.h"
#include "ToolFiles.h"
#include "content/AssetPaths.h"
#include "engine/io/JsonValue.h"
#include "engine/io/TextFile.h"
#include "game/managers/LevelParser.h"

namespace levels {

namespace fs = std::filesystem;
using game::rules::Grid;
using game::rules::LevelSolver;

namespace {

std::string IdeaText(const std::string& idea) {
    return idea.empty() ? "-" : idea;
}

// A model's expected attempts, or "never" when it won no game.
std::string Attempts(const ModelMeasures& m) {
    // Asked first, so `ExpectedAttempts` is called only for a model with at least one win. The
    // other callers here keep the same rule.
    if (m.wins == 0) return "never";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", m.ExpectedAttempts());
    return text;
}

// A mean over the lost games looked into, "+" when a search gave up on the way; "-" for none.
std::string FatalFigure(const ModelMeasures& m, double value) {
    if (m.fatalGames == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%s", value, m.undecided ? "+" : "");
    return text;
}

// The mean expected attempts of the levels among `[first, end)` a model wins, and "!k" for the
// k levels it never wins; "never" when it wins none.
std::string MeanAttempts(const std::vector<LevelStats>& all, size_t first, size_t end, size_t m) {
    // Levels with no win stay out of the sum and are counted apart, so one hopeless level does not
    // swamp the mean of the others.
    double sum = 0;
    int32_t won = 0;
    int32_t never = 0;
    for (size_t i = first; i < end; ++i) {
        const ModelMeasures& measures = all[i].models[m];
        if (measures.wins > 0) {
            sum += measures.ExpectedAttempts();
            ++won;
        } else {
            ++never;
        }
    }
    if (won == 0) return "never";
    char text[24];
    std::snprintf(text, sizeof text, "%.1f", sum / won);
    // Attempts of 2.0 and 4.0 with a third level never won give "3.0!1": the mean is over the two
    // won levels, and one is left out.
    return std::string(text) + (never > 0 ? "!" + std::to_string(never) : "");
}

// The player models' table, then their ten-level table.
void PrintModels(const std::vector<LevelStats>& all) {
    std::printf("\n%5s %8s %8s %8s %7s %7s %7s %7s %7s %7s %7s %5s %4s\n", "level", "careful%",
                "planner%", "recipe%", "att-c", "att-p", "att-r", "fatal-c", "after-c", "fatal-p",
                "after-p", "safe%", "idea");
    for (size_t i = 0; i < all.size(); ++i) {
        const LevelStats& s = all[i];
        // The order of `models` is fixed: 0 is careful, 1 planner, 2 recipe. The column headings,
        // the ten-level rates and the targets below all rely on these indexes.
        const ModelMeasures& careful = s.models[0];
        const ModelMeasures& planner = s.models[1];
        // Stays "?" when `safeTaps` is negative, which marks a level without a known count; zero
        // is a real count and prints as a share.
        char safe[16] = "?";
        if (s.safeTaps >= 0) std::snprintf(safe, sizeof safe, "%.0f", 100 * s.SafeShare());
        std::printf(
            "%5zu %8.1f %8.1f %8.1f %7s %7s %7s %7s %7s %7s %7s %5s %-9s\n", i + 1,
            100 * careful.WinRate(), 100 * planner.WinRate(), 100 * s.models[2].WinRate(),
            Attempts(careful).c_str(), Attempts(planner).c_str(), Attempts(s.models[2]).c_str(),
            FatalFigure(careful, careful.FatalStep()).c_str(),
            FatalFigure(careful, careful.AfterFatal()).c_str(),
            FatalFigure(planner, planner.FatalStep()).c_str(),
            FatalFigure(planner, planner.AfterFatal()).c_str(), safe, IdeaText(s.idea).c_str());
    }
    std::printf("\n%-9s %7s %6s %5s %5s %4s %8s %8s %8s %7s %7s %7s %7s\n", "levels", "optimum",
                "budget", "spare", "tiles", "idea", "careful%", "planner%", "recipe%", "greedy%",
                "att-c", "att-p", "att-r");
    for (size_t first = 0; first < all.size(); first += 10) {
        // The last group may be short: 25 levels make the rows 1-10, 11-20 and 21-25.
        const size_t end = std::min(all.size(), first + 10);
        double optimum = 0;
        double budget = 0;
        double spare = 0;
        double tiles = 0;
        double greedy = 0;
        std::array<double, 3> rates{};
        // A set, so an idea used by three levels of the group counts once. Levels without an idea
        // are left out, and a group with none shows "-".
        std::set<std::string> ideas;
        for (size_t i = first; i < end; ++i) {
            if (!all[i].idea.empty()) ideas.insert(all[i].idea);
            optimum += all[i].optimum;
            budget += all[i].budget;
            spare += all[i].Gap();
            tiles += all[i].tiles;
            greedy += all[i].greedy.WinRate();
            // Rates are summed as fractions and turned into percent only when printed. Each level
            // weighs the same, however many games were played on it.
            for (size_t m = 0; m < rates.size(); ++m) rates[m] += all[i].models[m].WinRate();
        }
        // Dividing by the real group size, not by 10, keeps the means of a short last group right.
        const auto k = static_cast<double>(end - first);
        const std::string ideaCount = ideas.empty() ? "-" : std::to_string(ideas.size());
        const std::string range = std::to_string(first + 1) + "-" + std::to_string(end);
        std::printf("%-9s %7.1f %6.1f %5.1f %5.1f %4s %8.1f %8.1f %8.1f %7.1f %7s %7s %7s\n",
                    range.c_str(), optimum / k, budget / k, spare / k, tiles / k, ideaCount.c_str(),
                    100 * rates[0] / k, 100 * rates[1] / k, 100 * rates[2] / k, 100 * greedy / k,
                    MeanAttempts(all, first, end, 0).c_str(),
                    MeanAttempts(all, first, end, 1).c_str(),
                    MeanAttempts(all, first, end, 2).c_str());
    }
}

// Levels that miss a target, as "12 (why)", at most a few named.
class Misses {
public:
    // Takes the vector index and prints the level number. Past the twelfth miss only the count
    // grows, so the line stays short on a bad set.
    void Add(size_t index, const std::string& why) {
        ++count_;
        if (count_ <= 12)
            text_ += (text_.empty() ? "" : ", ") + std::to_string(index + 1) + " (" + why + ")";
    }
    // For faults of the whole set or of a run of levels. A note is written out even after twelve
    // misses, yet it counts like any other.
    void AddNote(const std::string& why) {
        ++count_;
        text_ += (text_.empty() ? "" : ", ") + why;
    }
    bool empty() const { return count_ == 0; }
    std::string Text() const {
        // With 15 misses added by index, the first 12 are named and ", ... 15 in all" follows.
        return text_ + (count_ > 12 ? ", ... " + std::to_string(count_) + " in all" : "");
    }

private:
    int32_t count_ = 0;
    std::string text_;
};

// `format` must take exactly one double, since it goes straight to `snprintf`; a result longer
// than 31 characters is cut.
std::string Figure(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Checks the set against what it is built to be, and says which targets fail: each level from
// 21 on built around one idea that really shows on its stored line, with variety; its pace on
// the planner player as its role asks; its spare moves where a slip is easy; boards a finger can
// play. Returns how many targets fail.
int32_t PrintTargets(const std::vector<LevelStats>& all, const std::vector<game::LevelData>& levels,
                     const LevelSolver::Limits& limits) {
    std::printf("\ntargets:\n");
    int32_t failed = 0;
    // Called once per target, after all its misses are gathered. `failed` therefore counts
    // targets, not levels: ten levels with wrong spare moves add one.
    const auto verdict = [&](const char* name, const Misses& misses) {
        if (misses.empty()) {
            std::printf("  %-12s met\n", name);
        } else {
            ++failed;
            std::printf("  %-12s FAILS: %s\n", name, misses.Text().c_str());
        }
    };

    Misses ideas;
    int32_t recipeWon = 0;
    int32_t late = 0;
    // One slot per level, sized before the threads start, so each worker writes only its own
    // string. An empty slot means nothing to complain of.
    std::vector<std::string> shown(all.size());
    // Every level that names an idea must show it; from level 21 on every level must name one.
    ParallelFor(0, all.size(), 6, [&](size_t i) {
        // Levels 1 to 20 may go without an idea, but one that names an idea is held to it like the
        // later levels.
        if (i < 20 && all[i].idea.empty()) return;
        LevelIdea idea;
        if (!IdeaFromName(all[i].idea, &idea)) {
            // An empty name also fails `IdeaFromName`, so from level 21 on a missing idea and a
            // misspelt one both end here, with different words.
            shown[i] = all[i].idea.empty() ? "no idea" : "unknown idea " + all[i].idea;
            return;
        }
        const Grid grid{levels[i].sizeWidth, levels[i].sizeHeight};
        // The stored solution holds positions, while `IdeaShows` takes the tapped cells as grid
        // indexes, in tap order.
        std::vector<int32_t> line;
        for (const game::NodeComponent& step : levels[i].solution)
            line.push_back(grid.IndexOrNone({step.posX, step.posY}));
        std::string why;
        if (!IdeaShows(levels[i], idea, line, limits, &why)) shown[i] = all[i].idea + ": " + why;
    });
    // Gathered on one thread after the parallel part: `Misses` has no lock, and this loop lists
    // the faults in level order whichever worker finished first.
    for (size_t i = 0; i < all.size(); ++i) {
        if (!shown[i].empty()) ideas.Add(i, shown[i]);
        if (i < 20) continue;
        // The first pair compared is levels 21 and 22, so level 21 may repeat the idea of level
        // 20. Two empty names do not count as a repeat; they are already reported as "no idea".
        if (i > 20 && !all[i].idea.empty() && all[i].idea == all[i - 1].idea)
            ideas.Add(i, "same idea as the level before");
        // Index 40 is level 41. From there on the recipe player counts as winning a level when it
        // takes at least half of its games.
        if (i >= 40) {
            ++late;
            recipeWon += all[i].models[2].WinRate() >= 0.5 ? 1 : 0;
        }
    }
    for (size_t first = 20; first < all.size(); first += 10) {
        std::set<std::string> names;
        const size_t end = std::min(all.size(), first + 10);
        for (size_t i = first; i < end; ++i) names.insert(all[i].idea);
        // Only full tens are judged. With 47 levels, 21-30 and 31-40 must each show four different
        // names, and 41-47 is left alone because seven levels have less room for variety.
        if (names.size() < 4 && end - first == 10) {
            ideas.AddNote(std::to_string(first + 1) + "-" + std::to_string(end) + " has " +
                          std::to_string(names.size()) + " ideas");
        }
    }
    // Fails on more than half, compared without division: of 20 late levels, 10 won passes (20 >
    // 20 is false) and 11 fails (22 > 20). With no level past 40 there is nothing to judge.
    if (late > 0 && 2 * recipeWon > late) {
        ideas.AddNote("the recipe player wins " + std::to_string(recipeWon) + " of " +
                      std::to_string(late) + " levels from 41");
    }
    std::printf("  (the recipe player wins %d of the %d levels from 41 on)\n", recipeWon, late);
    verdict("ideas", ideas);

    // A level can be listed twice here, once for its attempts and once for the demands of its
    // role, so the count is of misses rather than of levels.
    Misses pace;
    // A level number, not an index; 0 means no spike has been found yet.
    int32_t firstSpike = 0;
    for (size_t i = 20; i < all.size(); ++i) {
        const LevelStats& s = all[i];
        const ModelMeasures& planner = s.models[1];
        // A huge number stands in for "never won", so the comparisons below treat the level as
        // very hard and it also counts as a spike. The message uses `att`, which says "never"
        // instead of printing the number.
        const double attempts = planner.wins > 0 ? planner.ExpectedAttempts() : 1e9;
        if (attempts >= 8 && firstSpike == 0) firstSpike = static_cast<int32_t>(i) + 1;
        const std::string att = planner.wins > 0 ? Figure("%.1f", attempts) : "never";
        const LevelRole role = RoleOf(static_cast<int32_t>(i) + 1);
        double low = 0;
        double high = 0;
        // The band applies only when `PlannerAttemptsBand` returns true for the role. Both ends
        // belong to it, so attempts equal to `low` or `high` pass.
        if (PlannerAttemptsBand(role, &low, &high) && (attempts < low || attempts > high))
            pace.Add(i, std::string(RoleName(role)) + ", planner " + att);
        // Demands beyond the attempts band. The roles with nothing more to ask are still listed,
        // so each case shows a decision.
        switch (role) {
            case LevelRole::kNormal:
                break;
            case LevelRole::kSpike:
                // A spike may be hard for the planner, but the careful player must still win at
                // least the share set by `kSpikeCarefulWinRate`.
                if (s.models[0].WinRate() < kSpikeCarefulWinRate)
                    pace.Add(i, "spike, careful " + Figure("%.1f%%", 100 * s.models[0].WinRate()));
                break;
            case LevelRole::kBreather:
                // A breather has at most one rotator, exactly two spare moves and a budget of at
                // most 20. The message gives all three figures, whichever one is off.
                if (s.rotators > 1 || s.Gap() != 2 || s.budget > 20) {
                    pace.Add(i, "breather, " + std::to_string(s.rotators) + " rotators, " +
                                    std::to_string(s.Gap()) + " spare, " +
                                    std::to_string(s.budget) + " moves");
                }
                break;
            case LevelRole::kTeaching:
                break;
        }
    }
    // The first level that takes the planner 8 attempts or more must fall within 21 to 30. A
    // `firstSpike` of 0 is below 20 and so fails too. Sets of 20 levels or fewer are not asked for
    // a spike.
    if (all.size() > 20 && (firstSpike < 20 || firstSpike > 30)) {
        pace.AddNote(firstSpike == 0 ? "no spike"
                                     : "the first spike is " + std::to_string(firstSpike));
    }
    verdict("pacing", pace);

    Misses spare;
    for (size_t i = 0; i < all.size(); ++i) {
        const LevelStats& s = all[i];
        // Without an optimum there is no spare count to compare. This comes before the role is
        // looked at, so a teaching level without an optimum is reported as well.
        if (s.optimum < 0) {
            spare.Add(i, "no optimum");
            continue;
        }
        const LevelRole role = RoleOf(static_cast<int32_t>(i) + 1);
        if (role == LevelRole::kTeaching) continue;
        // The wanted spare depends on the role and on what `SlipMoves` finds in the level. The
        // match must be exact: one move too many misses the target just as one too few does.
        const int32_t want = SpareMovesFor(role, SlipMoves(levels[i]));
        if (s.Gap() != want) {
            spare.Add(i, std::string(RoleName(role)) + ", " + std::to_string(s.Gap()) + " spare, " +
                             std::to_string(want) + " by the rule");
        }
    }
    verdict("spare moves", spare);

    Misses size;
    size_t largest = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // The strict comparison keeps the earliest level when several share the largest area.
        if (all[i].width * all[i].height > all[largest].width * all[largest].height) largest = i;
        // Columns and rows are held to separate limits, and a board exactly at a limit passes. A
        // small area does not excuse a board that is too wide or too tall.
        if (all[i].width > kMaxFingerColumns || all[i].height > kMaxFingerRows)
            size.Add(i, std::to_string(all[i].width) + " x " + std::to_string(all[i].height));
    }
    // An empty set has no level at index 0 to print.
    if (!all.empty()) {
        std::printf("  (the largest board is level %zu, %d x %d)\n", largest + 1,
                    all[largest].width, all[largest].height);
    }
    verdict("board size", size);
    // The 4 is the number of `verdict` calls above and must change along with them.
    std::printf("%d of 4 targets met\n", 4 - failed);
    return failed;
}

}  // namespace

// Parses and checks every option before it touches a level file, so a mistyped option costs no
// search time. The numbers are read as 64-bit values and narrowed when they are copied into the
// option structs.
int RunReport(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(
            args,
            {"--root", "--count", "--svg", "--max-states", "--games", "--seed", "--dead-end-games",
             "--threads", "--probe-states", "--model-games", "--fatal-games"},
            {}, &error)) {
        return Usage(error);
    }
    if (!line.positional().empty()) return Usage("report takes no file; use --root");
    int64_t count = 0;
    int64_t maxStates = 0;
    int64_t games = 0;
    int64_t seed = 0;
    int64_t deadEndGames = 0;
    int64_t threads = 0;
    int64_t probeStates = 0;
    int64_t modelGames = 0;
    int64_t fatalGames = 0;
    // Default-built option structs supply the fallback values, so the command line follows
    // whatever defaults those types carry.
    const GreedyOptions defaults;
    const ModelOptions modelDefaults;
    if (!line.Int("--count", 1, 0, &count, &error) ||
        !line.Int("--max-states", 1, LevelSolver::Limits{}.maxStates, &maxStates, &error) ||
        !line.Int("--games", 1, defaults.games, &games, &error) ||
        !line.Int("--seed", 0, static_cast<int64_t>(defaults.seed), &seed, &error) ||
        !line.Int("--dead-end-games", 0, defaults.deadEndGames, &deadEndGames, &error) ||
        !line.Int("--threads", 1, 6, &threads, &error) ||
        !line.Int("--probe-states", 1, 200000, &probeStates, &error) ||
        !line.Int("--model-games", 1, modelDefaults.games, &modelGames, &error) ||
        !line.Int("--fatal-games", 0, modelDefaults.fatalGames, &fatalGames, &error)) {
        return Usage(error);
    }
    const std::string root = line.Value("--root", content::AssetRoot());
    const bool counted = line.Has("--count");
    // With `--count` the set has exactly that many levels and a missing file is an error. Without
    // it, reading goes on to the first gap, up to `kMaxLevelFiles`.
    const int64_t last = counted ? count : game::LevelParser::kMaxLevelFiles;
    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(maxStates);
    GreedyOptions greedy;
    greedy.games = static_cast<int32_t>(games);
    greedy.seed = static_cast<uint64_t>(seed);
    // Dead ends are looked for in games that were played, so their number is capped: `--games 50
    // --dead-end-games 80` looks into 50. The fatal games of the models are capped the same way.
    greedy.deadEndGames = static_cast<int32_t>(std::min(deadEndGames, games));
    // The first taps and the positions of greedy games are each a search; a losing one is a
    // proof over every way on, so they get a smaller limit of their own.
    LevelSolver::Limits probe;
    probe.maxStates = static_cast<size_t>(probeStates);
    // The greedy and model players share the `probe` limit, set by `--probe-states`; `limits`, set
    // by `--max-states`, is passed separately to the analysis and to the idea check.
    greedy.limits = probe;
    ModelOptions models;
    models.games = static_cast<int32_t>(modelGames);
    models.seed = static_cast<uint64_t>(seed);
    models.fatalGames = static_cast<int32_t>(std::min(fatalGames, modelGames));
    models.limits = probe;

    std::vector<game::LevelData> levels;
    std::vector<std::string> ideas;
    for (int64_t n = 1; n <= last; ++n) {
        const fs::path file =
            UnderRoot(root, game::LevelParser::LevelFilePath(static_cast<int32_t>(n)));
        std::error_code ec;
        // A missing file ends the set quietly only from level 2 on. A missing level 1, or a
        // failure to find out whether a file exists, falls through to the read below, which then
        // reports the trouble.
        if (!counted && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        // One unreadable level stops the whole report, as leaving it out would shift the number of
        // every level after it.
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) return Fail(error);
        levels.push_back(std::move(level));
        // The level reader leaves keys it does not know alone, so the file is read a second
        // time for its idea.
        ideas.push_back(ReadIdea(file.string()));
    }

    // Each level is measured on its own, so they are shared out over threads; every measure is
    // drawn from its own seeds, so the table does not depend on how many.
    std::vector<LevelStats> all(levels.size());
    ParallelFor(0, levels.size(), threads, [&](size_t i) {
        all[i] = AnalyzeLevel(levels[i], limits, true, &greedy, &probe, &models);
        all[i].idea = ideas[i];
    });

    std::printf("%5s  %-6s %5s %4s %4s %7s %6s %3s %5s %9s %6s %5s %7s %5s %8s\n", "level", "size",
                "tiles", "saws", "rot", "optimum", "budget", "gap", "turns", "branching", "losing",
                "lose%", "greedy%", "dead%", "states");
    for (size_t i = 0; i < all.size(); ++i) {
        const LevelStats& s = all[i];
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        // "?" means the search gave up and the optimum is unknown; "none" means the level has no
        // optimum for another reason than giving up.
        const std::string optimum = s.optimum >= 0 ? std::to_string(s.optimum)
                                    : s.status == LevelSolver::Status::kGaveUp ? "?"
                                                                               : "none";
        // A "+" marks a count its searches could only bound from below, as for dead ends.
        const std::string losing = s.losingFirstTaps < 0 ? "?"
                                                         : std::to_string(s.losingFirstTaps) +
                                                               (s.losingUndecided ? "+" : "");
        // Stays "?" when the losing first taps could not be counted, like the `losing` column
        // beside it.
        char share[16] = "?";
        if (s.losingFirstTaps >= 0)
            std::snprintf(share, sizeof share, "%.0f", 100 * s.LosingShare());
        char dead[16];
        std::snprintf(dead, sizeof dead, "%.0f%s", 100 * s.greedy.DeadEndShare(),
                      s.greedy.undecided ? "+" : "");
        std::printf("%5zu  %-6s %5d %4d %4d %7s %6d %3d %5d %9.2f %6s %5s %7.1f %5s %8zu\n", i + 1,
                    size.c_str(), s.tiles, s.saws, s.rotators, optimum.c_str(), s.budget, s.Gap(),
                    s.rotatorTurns, s.branching, losing.c_str(), share, 100 * s.greedy.WinRate(),
                    dead, s.states);
    }
    std::printf("%zu levels\n", all.size());
    // Ten-level averages: the curve a player feels.
    for (size_t first = 0; first < all.size(); first += 10) {
        const size_t end = std::min(all.size(), first + 10);
        double rate = 0;
        double optimum = 0;
        double tiles = 0;
        for (size_t i = first; i < end; ++i) {
            rate += all[i].greedy.WinRate();
            optimum += all[i].optimum;
            tiles += all[i].tiles;
        }
        // The group size again, so that 95 levels end with a mean over five.
        const auto k = static_cast<double>(end - first);
        std::printf("levels %zu-%zu: greedy %.1f%%, optimum %.1f, tiles %.1f\n", first + 1, end,
                    100 * rate / k, optimum / k, tiles / k);
    }
    PrintModels(all);
    PrintTargets(all, levels, limits);
    // The chart comes last, so if it cannot be written the tables are already on the screen and
    // only the return value tells of the failure.
    if (line.Has("--svg")) {
        const std::string path = line.Value("--svg", "");
        if (!WriteAtomically(path, DifficultyChartSvg(all), &error)) return Fail(error);
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}

// Reads the level and writes its picture to `--out`. The title is the file name without folder or
// extension: "maps/demo.json" is drawn with the title "demo".
int RunRender(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--out"}, {}, &error)) return Usage(error);
    if (line.positional().size() != 1) return Usage("render needs exactly one level file");
    if (!line.Has("--out")) return Usage("render needs --out FILE.svg");
    const std::string path = line.positional().front();
    game::LevelData level;
    if (!game::LevelParser::ReadLevelFile(path, &level, &error)) return Fail(error);
    const std::string out = line.Value("--out", "");
    const std::string title = fs::path(path).stem().string();
    if (!WriteAtomically(out, LevelPictureSvg(level, title), &error)) return Fail(error);
    std::printf("wrote %s\n", out.c_str());
    return 0;
}

}  // namespace levels

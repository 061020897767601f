/*
 * Draws a run of consecutive levels and writes each to its file as soon as it is made. Before the
 * first one is drawn, the generator is told what surrounds the run: the ideas of the levels just
 * before it and the boards of the levels that stay. One generator then makes the levels in rising
 * order. A level that cannot be made or written ends the command, leaving the files already
 * written in place.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "LevelGenerator.h"
#include "LevelIdeas.h"
#include "LevelJson.h"
#include "ToolFiles.h"
#include "game/managers/LevelParser.h"

namespace levels {

namespace fs = std::filesystem;

int RunGenerate(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args,
                    {"--seed", "--from", "--count", "--root", "--max-states", "--attempts",
                     "--games", "--threads", "--model-games"},
                    {"--dry-run"}, &error)) {
        return Usage(error);
    }
    if (!line.positional().empty()) return Usage("generate takes no file; use --root");
    for (const char* required : {"--seed", "--from", "--count"}) {
        // These three have no sensible default, so their absence is an error here, and the
        // fallbacks given to Int for them below never come into play.
        if (!line.Has(required)) return Usage(std::string("generate needs ") + required);
    }
    int64_t seed = 0;
    int64_t from = 0;
    int64_t count = 0;
    int64_t maxStates = 0;
    int64_t attempts = 0;
    int64_t games = 0;
    int64_t threads = 0;
    int64_t modelGames = 0;
    // An untouched Options supplies the fallbacks, so the generator's own defaults hold for each
    // tuning option left out.
    const LevelGenerator::Options defaults;
    if (!line.Int("--seed", 0, 0, &seed, &error) || !line.Int("--from", 1, 1, &from, &error) ||
        !line.Int("--count", 1, 1, &count, &error) ||
        !line.Int("--max-states", 1, static_cast<int64_t>(defaults.maxStates), &maxStates,
                  &error) ||
        !line.Int("--attempts", 1, defaults.attempts, &attempts, &error) ||
        !line.Int("--games", 1, defaults.games, &games, &error) ||
        !line.Int("--threads", 1, defaults.threads, &threads, &error) ||
        !line.Int("--model-games", 1, defaults.modelGames, &modelGames, &error)) {
        return Usage(error);
    }
    // The last level is part of the run: --from 41 --count 10 ends at 50, not 51.
    const int64_t last = from + count - 1;
    // Stops before anything is read or written, and bounds the level numbers that are cast to
    // int32_t further down.
    if (last > game::LevelParser::kMaxLevelFiles) {
        return Usage("the game reads levels 1 to " +
                     std::to_string(game::LevelParser::kMaxLevelFiles) + " only");
    }
    const std::string root = line.Value("--root", ".");
    const bool dryRun = line.Has("--dry-run");

    LevelGenerator::Options options;
    options.seed = static_cast<uint64_t>(seed);
    options.maxStates = static_cast<size_t>(maxStates);
    options.attempts = static_cast<int32_t>(attempts);
    options.games = static_cast<int32_t>(games);
    // From level 21 on the screening games are the planner's.
    if (line.Has("--games")) options.screenGames = static_cast<int32_t>(games);
    options.threads = static_cast<int32_t>(threads);
    options.modelGames = static_cast<int32_t>(modelGames);
    LevelGenerator generator(options);
    if (from > 21) {
        // A run that starts mid-catalogue has not made the level before it, so that level's idea
        // is read from its file.
        generator.SetPreviousIdea(ReadIdea(
            UnderRoot(root, game::LevelParser::LevelFilePath(static_cast<int32_t>(from - 1)))
                .string()));
        // The levels of its ten before it, whose ideas the ten's count includes.
        for (auto n = static_cast<int32_t>(21 + (from - 21) / 10 * 10); n < from; ++n) {
            generator.RememberIdea(
                n, ReadIdea(UnderRoot(root, game::LevelParser::LevelFilePath(n)).string()));
        }
    }
    // Every level that stays is a board the new ones must not repeat.
    for (int32_t n = 1; n <= game::LevelParser::kMaxLevelFiles; ++n) {
        // Levels inside the run are about to be replaced, so their old boards do not block new
        // ones.
        if (n >= from && n <= last) continue;
        const fs::path file = UnderRoot(root, game::LevelParser::LevelFilePath(n));
        std::error_code ec;
        // Gaps in the numbering are fine, but a file that exists and cannot be read ends the
        // command, since its board could not be compared.
        if (!fs::exists(file, ec)) continue;
        game::LevelData level;
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) return Fail(error);
        generator.Remember(level);
    }

    for (int64_t n = from; n <= last; ++n) {
        const auto number = static_cast<int32_t>(n);
        const LevelGenerator::Outcome made = generator.Generate(number);
        const std::string relative = game::LevelParser::LevelFilePath(number);
        if (!made.ok) {
            return Fail("no fit board for " + relative + " in " + std::to_string(attempts) +
                        " attempts (nothing written for it or later levels)");
        }
        const LevelStats& s = made.stats;
        // snprintf cuts a longer line off at 399 characters and the terminator, so an overlong
        // summary loses its tail and does not overrun the buffer.
        char summary[400];
        // A level without an idea is reported by the greedy player's win rate against its target,
        // one with an idea by the rates of the three player models.
        if (made.idea.empty()) {
            std::snprintf(summary, sizeof summary,
                          "%s: %d x %d, %d tiles, %d saws, %d rotators; optimum %d, moves %d, "
                          "greedy wins %.1f%% (aim %.1f%%), %zu states (attempt %d)",
                          relative.c_str(), s.width, s.height, s.tiles, s.saws, s.rotators,
                          s.optimum, s.budget, 100 * s.greedy.WinRate(),
                          100 * TargetFor(number).greedyWinRate, s.states, made.attempt);
        } else {
            std::snprintf(summary, sizeof summary,
                          "%s: %s, %s; %d x %d, %d tiles, %d saws, %d rotators; optimum %d, "
                          "moves %d; planner wins %.1f%%, careful %.1f%%, recipe %.1f%%, "
                          "%zu states (attempt %d)",
                          relative.c_str(), made.idea.c_str(), RoleName(RoleOf(number)), s.width,
                          s.height, s.tiles, s.saws, s.rotators, s.optimum, s.budget,
                          100 * s.models[1].WinRate(), 100 * s.models[0].WinRate(),
                          100 * s.models[2].WinRate(), s.states, made.attempt);
        }
        std::cout << summary << std::endl;
        // Missing the pace is a notice, not a failure: the closest candidate is still kept and
        // written.
        if (!made.paceProblem.empty()) {
            std::cout << relative << ": no candidate meets the pace (" << made.paceProblem
                      << "); the closest of " << made.candidates << " is taken" << std::endl;
        }
        // A dry run does all the drawing and prints the same summaries; only the write is skipped.
        if (dryRun) continue;
        if (!WriteAtomically(UnderRoot(root, relative),
                             LevelFileJsonWithIdea(made.level, made.idea), &error)) {
            return Fail(error);
        }
    }
    // New level files do not change the catalogue by themselves, so the reminder appears only when
    // something was written.
    if (!dryRun) std::cout << "run clearway-levels import to rebuild the catalogue\n";
    return 0;
}

}  // namespace levels

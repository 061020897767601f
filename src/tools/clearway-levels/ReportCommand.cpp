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
using game::rules::LevelSolver;

namespace {

// The "idea" string of the level file `path`, empty when it has none. The level reader leaves
// keys it does not know alone, so the file is read here a second time for it.
std::string IdeaOf(const fs::path& path) {
    std::string text;
    if (!engine::TextFile::ReadAll(path.string(), &text, nullptr)) return "";
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    return parsed.ok ? parsed.value["idea"].AsString() : "";
}

std::string IdeaText(const std::string& idea) {
    return idea.empty() ? "-" : idea;
}

// A model's expected attempts, or "never" when it won no game.
std::string Attempts(const ModelMeasures& m) {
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
    return std::string(text) + (never > 0 ? "!" + std::to_string(never) : "");
}

// The player models' table, then their ten-level table.
void PrintModels(const std::vector<LevelStats>& all) {
    std::printf("\n%5s %8s %8s %8s %7s %7s %7s %7s %7s %7s %7s %5s %4s\n", "level", "careful%",
                "planner%", "recipe%", "att-c", "att-p", "att-r", "fatal-c", "after-c", "fatal-p",
                "after-p", "safe%", "idea");
    for (size_t i = 0; i < all.size(); ++i) {
        const LevelStats& s = all[i];
        const ModelMeasures& careful = s.models[0];
        const ModelMeasures& planner = s.models[1];
        char safe[16] = "?";
        if (s.safeTaps >= 0) std::snprintf(safe, sizeof safe, "%.0f", 100 * s.SafeShare());
        std::printf(
            "%5zu %8.1f %8.1f %8.1f %7s %7s %7s %7s %7s %7s %7s %5s %4s\n", i + 1,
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
        const size_t end = std::min(all.size(), first + 10);
        double optimum = 0;
        double budget = 0;
        double spare = 0;
        double tiles = 0;
        double greedy = 0;
        std::array<double, 3> rates{};
        std::set<std::string> ideas;
        for (size_t i = first; i < end; ++i) {
            if (!all[i].idea.empty()) ideas.insert(all[i].idea);
            optimum += all[i].optimum;
            budget += all[i].budget;
            spare += all[i].Gap();
            tiles += all[i].tiles;
            greedy += all[i].greedy.WinRate();
            for (size_t m = 0; m < rates.size(); ++m) rates[m] += all[i].models[m].WinRate();
        }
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

}  // namespace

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
    const int64_t last = counted ? count : game::LevelParser::kMaxLevelFiles;
    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(maxStates);
    GreedyOptions greedy;
    greedy.games = static_cast<int32_t>(games);
    greedy.seed = static_cast<uint64_t>(seed);
    greedy.deadEndGames = static_cast<int32_t>(std::min(deadEndGames, games));
    // The first taps and the positions of greedy games are each a search; a losing one is a
    // proof over every way on, so they get a smaller limit of their own.
    LevelSolver::Limits probe;
    probe.maxStates = static_cast<size_t>(probeStates);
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
        if (!counted && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) return Fail(error);
        levels.push_back(std::move(level));
        ideas.push_back(IdeaOf(file));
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
        const std::string optimum = s.optimum >= 0 ? std::to_string(s.optimum)
                                    : s.status == LevelSolver::Status::kGaveUp ? "?"
                                                                               : "none";
        // A "+" marks a count its searches could only bound from below, as for dead ends.
        const std::string losing = s.losingFirstTaps < 0 ? "?"
                                                         : std::to_string(s.losingFirstTaps) +
                                                               (s.losingUndecided ? "+" : "");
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
        const auto k = static_cast<double>(end - first);
        std::printf("levels %zu-%zu: greedy %.1f%%, optimum %.1f, tiles %.1f\n", first + 1, end,
                    100 * rate / k, optimum / k, tiles / k);
    }
    PrintModels(all);
    if (line.Has("--svg")) {
        const std::string path = line.Value("--svg", "");
        if (!WriteAtomically(path, DifficultyChartSvg(all), &error)) return Fail(error);
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}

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

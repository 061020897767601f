#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DifficultyChart.h"
#include "LevelPicture.h"
#include "LevelStats.h"
#include "ToolFiles.h"
#include "game/managers/LevelParser.h"

namespace levels {

namespace fs = std::filesystem;
using game::rules::LevelSolver;

int RunReport(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--root", "--count", "--svg", "--max-states"}, {}, &error)) {
        return Usage(error);
    }
    if (!line.positional().empty()) return Usage("report takes no file; use --root");
    int64_t count = 0;
    int64_t maxStates = 0;
    if (!line.Int("--count", 1, 0, &count, &error) ||
        !line.Int("--max-states", 1, LevelSolver::Limits{}.maxStates, &maxStates, &error)) {
        return Usage(error);
    }
    const std::string root = line.Value("--root", ".");
    const bool counted = line.Has("--count");
    const int64_t last = counted ? count : game::LevelParser::kMaxLevelFiles;
    LevelSolver::Limits limits;
    limits.maxStates = static_cast<size_t>(maxStates);

    std::printf("%5s  %-6s %5s %4s %4s %7s %6s %9s %6s %8s\n", "level", "size", "tiles", "saws",
                "rot", "optimum", "budget", "branching", "losing", "states");
    std::vector<LevelStats> all;
    for (int64_t n = 1; n <= last; ++n) {
        const fs::path file =
            UnderRoot(root, game::LevelParser::LevelFilePath(static_cast<int32_t>(n)));
        std::error_code ec;
        if (!counted && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) return Fail(error);
        const LevelStats s = AnalyzeLevel(level, limits, true);
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        const std::string optimum = s.optimum >= 0 ? std::to_string(s.optimum)
                                    : s.status == LevelSolver::Status::kGaveUp ? "?"
                                                                               : "none";
        const std::string losing = s.losingFirstTaps >= 0 ? std::to_string(s.losingFirstTaps) : "?";
        std::printf("%5lld  %-6s %5d %4d %4d %7s %6d %9.2f %6s %8zu\n", static_cast<long long>(n),
                    size.c_str(), s.tiles, s.saws, s.rotators, optimum.c_str(), s.budget,
                    s.branching, losing.c_str(), s.states);
        all.push_back(s);
    }
    std::printf("%zu levels\n", all.size());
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

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "ToolFiles.h"
#include "game/configs/LevelCatalogue.h"
#include "game/managers/LevelParser.h"

namespace levels {

namespace fs = std::filesystem;

int RunImport(const std::vector<std::string>& args) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {"--root", "--count"}, {}, &error)) return Usage(error);
    if (!line.positional().empty()) {
        return Usage("unknown option '" + line.positional().front() + "'");
    }
    int64_t count = 0;
    if (!line.Int("--count", 1, 0, &count, &error)) return Usage(error);
    const std::string root = line.Value("--root", ".");
    const bool counted = line.Has("--count");
    const int64_t last = counted ? count : game::LevelParser::kMaxLevelFiles;

    game::LevelSortConfig catalogue;
    for (int64_t n = 1; n <= last; ++n) {
        const fs::path file =
            UnderRoot(root, game::LevelParser::LevelFilePath(static_cast<int32_t>(n)));
        std::error_code ec;
        // Without a count, the first missing file is the end of the list.
        if (!counted && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) {
            return Fail(error + " (catalogue not written)");
        }
        catalogue.levelDataList.push_back(std::move(level));
    }

    const fs::path target = UnderRoot(root, game::LevelCatalogue::kPath);
    const std::string text = game::LevelCatalogue::ToJson(catalogue);
    // What is written must read back as the same catalogue, or the game could not start.
    // (Its entries off the grid have been named with their files.)
    std::vector<std::string> ignored;
    const auto check = game::LevelCatalogue::FromJson(text, target.string(), &error, &ignored);
    if (!check || *check != catalogue) {
        return Fail(check ? "catalogue does not read back as written" : error);
    }
    if (!WriteAtomically(target, text, &error)) return Fail(error);
    std::cout << "imported " << catalogue.levelDataList.size() << " level"
              << (catalogue.levelDataList.size() == 1 ? "" : "s") << " into " << target.string()
              << "\n";
    return 0;
}

}  // namespace levels

// clearway-levels: authoring commands for the level files.
//
//   clearway-levels import [--root DIR] [--count N]
//
// reads Assets/Resources/LevelDataJson/KX/board_KX_<n>.json for n = 1 .. N below DIR and writes
// the level catalogue Assets/Resources/LevelSortConfig.json. Without --count the run ends at the
// first missing file (at most 200 files). Any error leaves the old catalogue as it was.

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/configs/LevelCatalogue.h"
#include "game/managers/LevelParser.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: clearway-levels import [--root DIR] [--count N]\n"
    "  --root DIR   repository root holding Assets/ (default: the current folder)\n"
    "  --count N    import board_KX_1 .. board_KX_N; every one must exist\n"
    "               (default: up to the first missing file, at most 200)\n";

struct ImportOptions {
    std::string root = ".";
    std::optional<int32_t> count;
};

int Fail(const std::string& message) {
    std::cerr << "clearway-levels: " << message << "\n";
    return 1;
}

int Usage(const std::string& problem) {
    std::cerr << "clearway-levels: " << problem << "\n" << kUsage;
    return 2;
}

std::optional<int32_t> ParseCount(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
    return value;
}

// Writes `text` to `path` through a temporary file in the same folder and a rename, so the file
// at `path` is either the old one or the complete new one.
bool WriteAtomically(const fs::path& path, const std::string& text, std::string* error) {
    const fs::path temp = path.string() + ".tmp." + std::to_string(::getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeErrno = errno;
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        *error =
            "cannot write " + temp.string() + ": " + std::strerror(written ? errno : writeErrno);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        *error = "cannot replace " + path.string() + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

int Import(const ImportOptions& options) {
    // Paths below the current folder are shown as the game names them.
    const fs::path root = options.root == "." ? fs::path() : fs::path(options.root);
    const int32_t last = options.count.value_or(game::LevelParser::kMaxLevelFiles);
    game::LevelSortConfig catalogue;
    for (int32_t n = 1; n <= last; ++n) {
        const std::string relative = game::LevelParser::LevelFilePath(n);
        const fs::path file = root / relative;
        std::error_code ec;
        // Without a count, the first missing file is the end of the list.
        if (!options.count && !fs::exists(file, ec) && !ec && n > 1) break;
        game::LevelData level;
        std::string error;
        if (!game::LevelParser::ReadLevelFile(file.string(), &level, &error)) {
            return Fail(error + " (catalogue not written)");
        }
        catalogue.levelDataList.push_back(std::move(level));
    }

    const fs::path target = root / game::LevelCatalogue::kPath;
    const std::string text = game::LevelCatalogue::ToJson(catalogue);
    std::string error;
    // What is written must read back as the same catalogue, or the game could not start.
    const auto check = game::LevelCatalogue::FromJson(text, target.string(), &error);
    if (!check || *check != catalogue) {
        return Fail(check ? "catalogue does not read back as written" : error);
    }
    if (!WriteAtomically(target, text, &error)) return Fail(error);
    std::cout << "imported " << catalogue.levelDataList.size() << " level"
              << (catalogue.levelDataList.size() == 1 ? "" : "s") << " into " << target.string()
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] != "import") return Usage("unknown command '" + args[0] + "'");

    ImportOptions options;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--root" || arg == "--count") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--root") {
                options.root = value;
            } else if (auto count = ParseCount(value)) {
                options.count = count;
            } else {
                return Usage("--count needs a whole number of at least 1, not '" + value + "'");
            }
        } else {
            return Usage("unknown option '" + arg + "'");
        }
    }
    return Import(options);
}

#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "game/managers/LevelParser.h"

namespace levels_test {

// A scratch repository root under the temp folder with the level folder in place; removed with
// everything in it at the end of the test.
class LevelRoot {
public:
    LevelRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "clearway-levels-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
        std::filesystem::create_directories(path_ / "Assets/Resources/LevelDataJson/KX");
    }
    ~LevelRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LevelRoot(const LevelRoot&) = delete;
    LevelRoot& operator=(const LevelRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to `relative` below the root.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }
    // Writes level file n, at the path the game reads it from.
    void WriteLevel(int32_t n, const std::string& text) const {
        Write(game::LevelParser::LevelFilePath(n), text);
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

// A level file with a w x h board and one tile facing up, so that files can be told apart.
inline std::string SmallLevel(int32_t w, int32_t h, int32_t moves) {
    return R"({"size": {"width": )" + std::to_string(w) + R"(, "height": )" + std::to_string(h) +
           R"(}, "tiles": [{"position": {"x": 0, "y": 0}, "direction": 0}], "moves": )" +
           std::to_string(moves) + "}";
}

}  // namespace levels_test

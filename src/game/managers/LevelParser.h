#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/configs/LevelData.h"
#include "game/configs/LevelFile.h"

namespace game {

/// Authoring tool in the scene: the C key reads the level files 1 .. 200 one after the other,
/// keeping only the record read last. Play never depends on it.
class LevelParser : public engine::Component {
public:
    /// Path of the file read last.
    std::string fileName = "Assets/Resources/LevelDataJson/board_0017.json";
    /// The record parsed last; every parse replaces it.
    std::shared_ptr<LevelData> levelData;

    /// Reads level file n (relative to the working directory) into a new record in `levelData`.
    /// A file that cannot be read or parsed leaves the new, empty record there and logs one
    /// error line naming the file (and the position, for bad JSON).
    void ParseData(int32_t levelIndex);
    /// Turning records into catalogue entries is the job of `clearway-levels import`.
    void CreateLevelSO(int32_t levelIndex);

    /// Highest file number the C key tries.
    static constexpr int32_t kMaxLevelFiles = 200;

    /// The level file's reader, under the names the tools and tests know (see LevelFile).
    static std::string LevelFilePath(int32_t n) { return LevelFile::Path(n); }
    static bool ParseLevelJson(std::string_view text, const std::string& fileName, LevelData* out,
                               std::string* error) {
        return LevelFile::Parse(text, fileName, out, error);
    }
    static bool ReadLevelJson(std::string_view text, const std::string& fileName, LevelData* out,
                              std::string* error) {
        return LevelFile::Read(text, fileName, out, error);
    }
    static bool ReadLevelFile(const std::string& path, LevelData* out, std::string* error) {
        return LevelFile::ReadFile(path, out, error);
    }

protected:
    void Update() override;

private:
    // ParseData with the outcome, so that the C run can stop at the first file that fails.
    bool TryParseData(int32_t levelIndex);
};

}  // namespace game

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/configs/LevelData.h"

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

    /// "Assets/Resources/LevelDataJson/KX/board_KX_" + n + ".json", n without padding.
    static std::string LevelFilePath(int32_t n);

    /// The level file format turned into a record; shared with the import command. Keys the
    /// format does not name are ignored; absent values read 0 and absent arrays as empty. False
    /// with `*error` = "<fileName>: line L, column C: ..." only when the text is not JSON.
    static bool ParseLevelJson(std::string_view text, const std::string& fileName, LevelData* out,
                               std::string* error);
    /// The same mapping for files that are going to be played: a present value of the wrong
    /// type, a root that is not an object, or a level `LevelLimits` refuses (bad size, no tile,
    /// pieces off the board or sharing a cell, too many entries) fails with one line
    /// "<fileName>: <fault>" and leaves `*out` alone.
    static bool ReadLevelJson(std::string_view text, const std::string& fileName, LevelData* out,
                              std::string* error);
    /// Reads the file at `path` (within the file size limit) and checks it as above; `*error`
    /// names the file on failure.
    static bool ReadLevelFile(const std::string& path, LevelData* out, std::string* error);

protected:
    void Update() override;

private:
    // ParseData with the outcome, so that the C run can stop at the first file that fails.
    bool TryParseData(int32_t levelIndex);
};

}  // namespace game

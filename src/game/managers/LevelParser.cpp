/*
 * Loads numbered level files, each attempt into a fresh record, and reports through the log when
 * one cannot be read. Pressing C walks the numbers upwards from 1 and stops at the first failure.
 */
#include "game/managers/LevelParser.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"

namespace game {

bool LevelParser::TryParseData(int32_t levelIndex) {
    // Replacing the record instead of refilling it keeps one that someone still holds from an
    // earlier read unchanged.
    levelData = std::make_shared<LevelData>();
    fileName = LevelFile::Path(levelIndex);
    std::string error;
    if (!LevelFile::ReadFile(fileName, levelData.get(), &error)) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}

void LevelParser::ParseData(int32_t levelIndex) {
    TryParseData(levelIndex);
}

void LevelParser::CreateLevelSO(int32_t /*levelIndex*/) {}

void LevelParser::Update() {
    if (!engine().input().GetKeyDown(engine::KeyCode::C)) return;
    for (int32_t n = 1; n <= kMaxLevelFiles; ++n) {
        if (!TryParseData(n)) break;
    }
}

}  // namespace game

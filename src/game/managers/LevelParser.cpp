#include "game/managers/LevelParser.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "engine/loop/Engine.h"

namespace game {

namespace {

// Tiles, saws and rotators keep their cell in a "position" object; solution steps carry "x"
// and "y" directly.
NodeComponent PositionOf(const engine::JsonValue& element) {
    const engine::JsonValue position = element["position"];
    return NodeComponent{position["x"].AsInt32(), position["y"].AsInt32()};
}

}  // namespace

std::string LevelParser::LevelFilePath(int32_t n) {
    return "Assets/Resources/LevelDataJson/KX/board_KX_" + std::to_string(n) + ".json";
}

bool LevelParser::ParseLevelJson(std::string_view text, const std::string& fileName, LevelData* out,
                                 std::string* error) {
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    const engine::JsonValue& root = parsed.value;
    LevelData level;
    level.sizeWidth = root["size"]["width"].AsInt32();
    level.sizeHeight = root["size"]["height"].AsInt32();

    const engine::JsonValue steps = root["solution"]["steps"];
    for (size_t i = 0; i < steps.Size(); ++i) {
        const engine::JsonValue step = steps.At(i);
        level.solution.push_back({step["x"].AsInt32(), step["y"].AsInt32()});
    }

    const engine::JsonValue tiles = root["tiles"];
    for (size_t i = 0; i < tiles.Size(); ++i) {
        const engine::JsonValue tile = tiles.At(i);
        const NodeComponent cell = PositionOf(tile);
        level.tiles.push_back({cell.posX, cell.posY, tile["direction"].AsInt32()});
    }

    const engine::JsonValue saws = root["saws"];
    for (size_t i = 0; i < saws.Size(); ++i) level.saws.push_back(PositionOf(saws.At(i)));

    const engine::JsonValue rotators = root["rotators"];
    for (size_t i = 0; i < rotators.Size(); ++i) {
        const engine::JsonValue element = rotators.At(i);
        const NodeComponent cell = PositionOf(element);
        RotatorComponent rotator;
        rotator.posX = cell.posX;
        rotator.posY = cell.posY;
        const engine::JsonValue hands = element["hands"];
        for (size_t h = 0; h < hands.Size(); ++h) rotator.hands.push_back(hands.At(h).AsInt32());
        rotator.direction = element["direction"].AsInt32();
        level.rotators.push_back(std::move(rotator));
    }

    level.moves = root["moves"].AsInt32();
    *out = std::move(level);
    return true;
}

bool LevelParser::ReadLevelFile(const std::string& path, LevelData* out, std::string* error) {
    std::string text;
    if (!engine::TextFile::ReadAll(path, &text, error)) return false;
    return ParseLevelJson(text, path, out, error);
}

bool LevelParser::TryParseData(int32_t levelIndex) {
    levelData = std::make_shared<LevelData>();
    fileName = LevelFilePath(levelIndex);
    std::string error;
    if (!ReadLevelFile(fileName, levelData.get(), &error)) {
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

#include "game/configs/LevelCatalogue.h"

#include <vector>

#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelCodec.h"
#include "game/configs/LevelLimits.h"
#include "game/configs/PieceKinds.h"

namespace game {

namespace {

// Every field under its own name, the layout-only ones too; pieces carry "posX" and "posY".
const LevelKeys& CatalogueKeys() {
    static const LevelKeys keys{
        .width = {"sizeWidth"},
        .height = {"sizeHeight"},
        .steps = {"solution"},
        .stepX = {"posX"},
        .stepY = {"posY"},
        .pieceX = {"posX"},
        .pieceY = {"posY"},
        .tiles = std::string(kTileKind.recordList),
        .tileDirection = "tileValue",
        .saws = std::string(kSawKind.recordList),
        .rotators = std::string(kRotatorKind.recordList),
        .hands = "hands",
        .rotatorDirection = "direction",
        .moves = "moves",
        .layoutFields = true,
    };
    return keys;
}

}  // namespace

std::string LevelCatalogue::ToJson(const LevelSortConfig& config) {
    // One "field": value line per field; lists stay on one line so that a record reads like the
    // level it describes and a change to one level is a small diff.
    std::string out = "{\n  \"levelDataList\": [";
    for (size_t i = 0; i < config.levelDataList.size(); ++i) {
        out += i == 0 ? "\n    {\n" : ",\n    {\n";
        const std::vector<LevelField> fields =
            LevelCodec::Write(config.levelDataList[i], CatalogueKeys(), false);
        for (size_t f = 0; f < fields.size(); ++f) {
            const LevelField& field = fields[f];
            out += "      \"" + field.key + "\": ";
            if (field.list) {
                out += "[";
                for (size_t e = 0; e < field.items.size(); ++e) {
                    if (e > 0) out += ",";
                    out += field.items[e];
                }
                out += "]";
            } else {
                out += field.text;
            }
            out += f + 1 == fields.size() ? "\n" : ",\n";
        }
        out += "    }";
    }
    out += config.levelDataList.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::FromJson(std::string_view text,
                                                          const std::string& fileName,
                                                          std::string* error,
                                                          std::vector<std::string>* warnings) {
    auto fail = [&](const std::string& fault) -> std::shared_ptr<LevelSortConfig> {
        if (error) *error = "Level catalogue: " + fileName + ": " + fault;
        return nullptr;
    };
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) return fail(parsed.error);
    if (!parsed.value.IsObject()) return fail("not a JSON object");

    constexpr LevelCheck kCheck = LevelCheck::kAllPresent;
    std::string fault;
    const std::vector<engine::JsonValue> records =
        LevelCodec::List(parsed.value, "", "levelDataList", kCheck, &fault);
    if (!fault.empty()) return fail(fault);
    auto config = std::make_shared<LevelSortConfig>();
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string place = "levelDataList[" + std::to_string(i) + "]";
        fault = LevelCodec::ObjectFault(records[i], place, kCheck);
        if (fault.empty()) {
            config->levelDataList.push_back(
                LevelCodec::Read(records[i], place, CatalogueKeys(), kCheck, &fault));
        }
        if (!fault.empty()) return fail(fault);
    }
    if (config->levelDataList.empty()) return fail("levelDataList is empty");
    std::vector<std::string> ignored;
    for (size_t i = 0; i < config->levelDataList.size(); ++i) {
        const std::string place = "levelDataList[" + std::to_string(i) + "]: ";
        std::vector<std::string> entries;
        const std::string levelFault = LevelLimits::Fault(config->levelDataList[i], &entries);
        if (!levelFault.empty()) return fail(place + levelFault);
        for (const std::string& entry : entries) {
            ignored.push_back("Level catalogue: " + fileName + ": " + place + entry);
        }
    }
    for (const std::string& line : ignored) {
        if (warnings) {
            warnings->push_back(line);
        } else {
            engine::Log::Warning(line);
        }
    }
    return config;
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::Load(const std::string& path, std::string* error,
                                                      std::vector<std::string>* warnings) {
    std::string text;
    std::string readError;
    if (!engine::TextFile::ReadAll(path, &text, &readError)) {
        if (error) *error = "Level catalogue: " + readError;
        return nullptr;
    }
    return FromJson(text, path, error, warnings);
}

}  // namespace game

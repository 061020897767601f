/*
 * Turns level records into JSON text and back through one shared key table, so reader and writer
 * cannot drift apart on names. Parse stops after the mapping. ReadFile loads the text and hands it
 * to Read, which maps it with type checks, passes the record to LevelLimits::Fault, and gives it
 * to the caller only once both have found nothing.
 */
#include "game/configs/LevelFile.h"

#include <vector>

#include "engine/io/JsonValue.h"
#include "engine/io/Log.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelCodec.h"
#include "game/configs/LevelLimits.h"
#include "game/configs/PieceKinds.h"

namespace game {

namespace {

// "position": {"x", "y"} on every piece; the solution's steps carry "x" and "y" directly.
const LevelKeys& FileKeys() {
    // Built on the first call and shared afterwards. The piece list names come from the kind
    // table, so renaming a recordList there changes what is read and written here.
    static const LevelKeys keys{
        .width = {"size", "width"},
        .height = {"size", "height"},
        .steps = {"solution", "steps"},
        .stepX = {"x"},
        .stepY = {"y"},
        .pieceX = {"position", "x"},
        .pieceY = {"position", "y"},
        .tiles = std::string(kTileKind.recordList),
        .tileDirection = "direction",
        .saws = std::string(kSawKind.recordList),
        .rotators = std::string(kRotatorKind.recordList),
        .hands = "hands",
        .rotatorDirection = "direction",
        .moves = "moves",
        .layoutFields = false,
    };
    return keys;
}

}  // namespace

std::string LevelFile::Path(int32_t n) {
    return "Assets/Resources/LevelDataJson/KX/board_KX_" + std::to_string(n) + ".json";
}

bool LevelFile::Parse(std::string_view text, const std::string& fileName, LevelData* out,
                      std::string* error) {
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    *out = LevelCodec::Read(parsed.value, "", FileKeys(), LevelCheck::kLenient, nullptr);
    return true;
}

bool LevelFile::Read(std::string_view text, const std::string& fileName, LevelData* out,
                     std::string* error, std::vector<std::string>* warnings) {
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    const auto fail = [&](const std::string& fault) {
        if (error) *error = fileName + ": " + fault;
        return false;
    };
    if (!parsed.value.IsObject()) {
        return fail("the level should be an object, not " + parsed.value.TypeName());
    }
    std::string fault;
    // Mapped into a local, so a fault found below leaves the caller's record as it was.
    LevelData level =
        LevelCodec::Read(parsed.value, "", FileKeys(), LevelCheck::kPresentTyped, &fault);
    std::vector<std::string> ignored;
    // The limits run only on a record that mapped without fault; otherwise a value of the wrong
    // type could be reported as, say, a bad board size.
    if (fault.empty()) fault = LevelLimits::Fault(level, &ignored);
    if (!fault.empty()) return fail(fault);
    // Reached only for an accepted level: a refused one yields its error and no warnings.
    for (const std::string& entry : ignored) {
        if (warnings) {
            warnings->push_back(fileName + ": " + entry);
        } else {
            engine::Log::Warning(fileName + ": " + entry);
        }
    }
    *out = std::move(level);
    return true;
}

bool LevelFile::ReadFile(const std::string& path, LevelData* out, std::string* error,
                         std::vector<std::string>* warnings) {
    std::string text;
    if (!engine::TextFile::ReadAll(path, &text, error)) return false;
    return Read(text, path, out, error, warnings);
}

std::string LevelFile::Write(const LevelData& level) {
    // One field a line, and a list one element a line.
    std::string out = "{\n";
    const std::vector<LevelField> fields = LevelCodec::Write(level, FileKeys(), true);
    for (size_t f = 0; f < fields.size(); ++f) {
        const LevelField& field = fields[f];
        out += "  \"" + field.key + "\": ";
        if (field.list) {
            out += "[";
            for (size_t i = 0; i < field.items.size(); ++i) {
                // The separator goes before each element, so none trails the last, which JSON
                // forbids. Two elements take a line each with the closing bracket on its own line;
                // an empty list stays "[]".
                out += i == 0 ? "\n    " : ",\n    ";
                out += field.items[i];
            }
            out += field.items.empty() ? "]" : "\n  ]";
        } else {
            out += field.text;
        }
        out += f + 1 == fields.size() ? "\n" : ",\n";
    }
    return out + "}\n";
}

}  // namespace game

#include "game/configs/LevelFile.h"

#include <nlohmann/json.hpp>

#include "engine/io/JsonValue.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelLimits.h"

namespace game {

// Reading.

namespace {

// Tiles, saws and rotators keep their cell in a "position" object; solution steps carry "x"
// and "y" directly.
NodeComponent PositionOf(const engine::JsonValue& element) {
    const engine::JsonValue position = element["position"];
    return NodeComponent{position["x"].AsInt32(), position["y"].AsInt32()};
}

// The place of a value in messages, e.g. tiles[2].position.x.
class ShapeCheck {
public:
    // A present value must be `wanted`; an absent one reads as the format's default.
    bool Expect(const engine::JsonValue& v, bool ok, const std::string& place, const char* wanted) {
        if (!fault_.empty()) return false;
        if (v.IsAbsent() || ok) return true;
        fault_ = place + " should be " + wanted + ", not " + v.TypeName();
        return false;
    }
    bool Integer(const engine::JsonValue& v, const std::string& place) {
        return Expect(v, v.IsNumber() && v.AsDouble() == static_cast<double>(v.AsInt32()), place,
                      "a 32-bit integer");
    }
    bool Object(const engine::JsonValue& v, const std::string& place) {
        return Expect(v, v.IsObject(), place, "an object");
    }
    bool Array(const engine::JsonValue& v, const std::string& place) {
        if (!Expect(v, v.IsArray(), place, "a list")) return false;
        if (v.Size() <= kEntries) return true;
        fault_ = place + " has " + std::to_string(v.Size()) + " entries, over the limit of " +
                 std::to_string(kEntries);
        return false;
    }
    void Position(const engine::JsonValue& owner, const std::string& place) {
        const engine::JsonValue p = owner["position"];
        if (Object(p, place + ".position")) {
            Integer(p["x"], place + ".position.x");
            Integer(p["y"], place + ".position.y");
        }
    }
    // Each element of the list `key` must be an object, checked further by `each`.
    template <class F>
    void Objects(const engine::JsonValue& list, const std::string& key, F&& each) {
        if (!Array(list, key)) return;
        for (size_t i = 0; i < list.Size() && fault_.empty(); ++i) {
            const std::string place = key + "[" + std::to_string(i) + "]";
            const engine::JsonValue e = list.At(i);
            if (e.IsNull() || !e.IsObject()) {
                fault_ = place + " should be an object, not " + e.TypeName();
                return;
            }
            each(e, place);
        }
    }
    const std::string& fault() const { return fault_; }

private:
    static constexpr size_t kEntries = LevelLimits::kMaxLevelEntries;

    std::string fault_;
};

// Empty when every value the format names has its type where present: the mapping below then
// reads exactly what the author wrote.
std::string ShapeFault(const engine::JsonValue& root) {
    if (!root.IsObject()) return "the level should be an object, not " + root.TypeName();
    ShapeCheck check;
    const engine::JsonValue size = root["size"];
    if (check.Object(size, "size")) {
        check.Integer(size["width"], "size.width");
        check.Integer(size["height"], "size.height");
    }
    const engine::JsonValue solution = root["solution"];
    if (check.Object(solution, "solution")) {
        check.Objects(solution["steps"], "solution.steps",
                      [&](const engine::JsonValue& e, const std::string& place) {
                          check.Integer(e["x"], place + ".x");
                          check.Integer(e["y"], place + ".y");
                      });
    }
    check.Objects(root["tiles"], "tiles",
                  [&](const engine::JsonValue& e, const std::string& place) {
                      check.Position(e, place);
                      check.Integer(e["direction"], place + ".direction");
                  });
    check.Objects(root["saws"], "saws", [&](const engine::JsonValue& e, const std::string& place) {
        check.Position(e, place);
    });
    check.Objects(
        root["rotators"], "rotators", [&](const engine::JsonValue& e, const std::string& place) {
            check.Position(e, place);
            const engine::JsonValue hands = e["hands"];
            if (check.Array(hands, place + ".hands")) {
                for (size_t h = 0; h < hands.Size(); ++h) {
                    check.Integer(hands.At(h), place + ".hands[" + std::to_string(h) + "]");
                }
            }
            check.Integer(e["direction"], place + ".direction");
        });
    check.Integer(root["moves"], "moves");
    return check.fault();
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

bool LevelFile::Read(std::string_view text, const std::string& fileName, LevelData* out,
                     std::string* error) {
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    if (const std::string fault = ShapeFault(parsed.value); !fault.empty()) {
        if (error) *error = fileName + ": " + fault;
        return false;
    }
    LevelData level;
    if (!Parse(text, fileName, &level, error)) return false;
    if (const std::string fault = LevelLimits::Fault(level); !fault.empty()) {
        if (error) *error = fileName + ": " + fault;
        return false;
    }
    *out = std::move(level);
    return true;
}

bool LevelFile::ReadFile(const std::string& path, LevelData* out, std::string* error) {
    std::string text;
    if (!engine::TextFile::ReadAll(path, &text, error)) return false;
    return Read(text, path, out, error);
}

// Writing.

namespace {

using Json = nlohmann::ordered_json;

Json PositionJson(int32_t x, int32_t y) {
    return Json{{"x", x}, {"y", y}};
}

// A list with one element per line, or [] when empty.
template <class T, class F>
void List(std::string& out, const char* key, const std::vector<T>& items, F&& toJson) {
    out += "  \"";
    out += key;
    out += "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += toJson(items[i]).dump();
    }
    out += items.empty() ? "],\n" : "\n  ],\n";
}

// nlohmann writes objects without spaces; the level files are read by people too.
std::string Spaced(const Json& value) {
    std::string compact = value.dump();
    std::string out;
    bool inString = false;
    for (const char c : compact) {
        out += c;
        if (c == '"') inString = !inString;
        if (!inString && (c == ':' || c == ',')) out += ' ';
    }
    return out;
}

}  // namespace

std::string LevelFile::Write(const LevelData& level) {
    struct Line {
        Json json;
        std::string dump() const { return Spaced(json); }
    };
    std::string out = "{\n";
    out += "  \"size\": " + Spaced(Json{{"width", level.sizeWidth}, {"height", level.sizeHeight}}) +
           ",\n";
    Json steps = Json::array();
    for (const NodeComponent& step : level.solution) {
        steps.push_back(PositionJson(step.posX, step.posY));
    }
    out += "  \"solution\": " + Spaced(Json{{"steps", steps}}) + ",\n";
    List(out, "tiles", level.tiles, [](const TileComponent& t) {
        return Line{Json{{"position", PositionJson(t.posX, t.posY)}, {"direction", t.tileValue}}};
    });
    List(out, "saws", level.saws, [](const NodeComponent& s) {
        return Line{Json{{"position", PositionJson(s.posX, s.posY)}}};
    });
    List(out, "rotators", level.rotators, [](const RotatorComponent& r) {
        return Line{Json{{"position", PositionJson(r.posX, r.posY)},
                         {"hands", r.hands},
                         {"direction", r.direction}}};
    });
    out += "  \"moves\": " + std::to_string(level.moves) + "\n}\n";
    return out;
}

}  // namespace game

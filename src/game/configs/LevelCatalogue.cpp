/*
 * Turns the level catalogue into JSON text and back. Writing lays out the record frame by hand and
 * leaves the values to the JSON library. Reading goes from Load through FromJson, which parses the
 * text, walks it with one Reader and then holds each record to LevelLimits::LimitFault. The
 * Reader's failure is sticky: after the first fault its reads hand back defaults, so half-filled
 * records can exist until FromJson tests failed() and drops them all. That test has to come before
 * the records are used.
 */
#include "game/configs/LevelCatalogue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/JsonValue.h"
#include "engine/io/TextFile.h"
#include "game/configs/LevelLimits.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

Json NodeJson(const NodeComponent& n) {
    // Each inner pair starts with a string, which is what makes the library build an object here
    // and not an array. The ordered type keeps posX ahead of posY in the text.
    return Json{{"posX", n.posX}, {"posY", n.posY}};
}

Json TileJson(const TileComponent& t) {
    return Json{{"posX", t.posX}, {"posY", t.posY}, {"tileValue", t.tileValue}};
}

Json RotatorJson(const RotatorComponent& r) {
    return Json{{"posX", r.posX}, {"posY", r.posY}, {"hands", r.hands}, {"direction", r.direction}};
}

template <class T, class F>
Json ListJson(const std::vector<T>& list, F&& toJson) {
    // Starting from array() makes an empty vector dump as []. A default Json would dump as null,
    // which the Reader refuses as not a list.
    Json out = Json::array();
    for (const T& item : list) out.push_back(toJson(item));
    return out;
}

// One "field": value line of a record. Lists stay on one line so that a record reads like the
// level it describes and a change to one level is a small diff.
void Field(std::string& out, const char* name, const Json& value, bool last) {
    // The name goes out unescaped, so it must be a plain key. Only the closing field of a record
    // may pass last as true, because JSON allows no comma before the brace.
    out += "      \"";
    out += name;
    out += "\": ";
    out += value.dump();
    out += last ? "\n" : ",\n";
}

// Accepts a number by value and not by spelling: 3 and 3.0 pass, 3.5 fails the trunc test and
// 2147483648 fails the upper bound. Both int32 bounds are exact in a double, so the comparison
// does not round.
bool IsInt32(const engine::JsonValue& v) {
    const double d = v.AsDouble();
    return v.IsNumber() && std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
           d <= std::numeric_limits<int32_t>::max();
}

// Strict reading: every field present with its type. The context names the place of a fault,
// e.g. levelDataList[2].tiles[0].
class Reader {
public:
    explicit Reader(std::string* error) : error_(error) {}

    bool failed() const { return failed_; }

    // Keeps the first fault and drops the text of later ones, so the message names the place where
    // reading first went wrong. The flag is set even when error_ is null. The false result lets a
    // bool check report and return in one statement.
    bool Fail(const std::string& context, const std::string& fault) {
        if (!failed_ && error_) *error_ = context.empty() ? fault : context + ": " + fault;
        failed_ = true;
        return false;
    }

    engine::JsonValue Member(const engine::JsonValue& object, const std::string& context,
                             const std::string& key) {
        // After a fault nothing more is looked up. The empty value returned here is no answer, so
        // callers test failed_ before they use it.
        if (failed_) return {};
        if (!object.Has(key)) {
            Fail(context, "\"" + key + "\" is missing");
            return {};
        }
        return object[key];
    }

    // The 0 returned on failure looks like a real 0; only failed() tells them apart. Record
    // readers can therefore call this field after field without a test, as long as the outermost
    // caller checks once at the end.
    int32_t Int(const engine::JsonValue& object, const std::string& context,
                const std::string& key) {
        engine::JsonValue v = Member(object, context, key);
        if (failed_) return 0;
        if (!IsInt32(v)) {
            Fail(context, "\"" + key + "\" is not a 32-bit integer");
            return 0;
        }
        return v.AsInt32();
    }

    float Float(const engine::JsonValue& object, const std::string& context,
                const std::string& key) {
        engine::JsonValue v = Member(object, context, key);
        if (failed_) return 0;
        if (!v.IsNumber()) {
            Fail(context, "\"" + key + "\" is not a number");
            return 0;
        }
        return v.AsFloat();
    }

    // The array `key` of `object`, each element read by `readOne(element, elementContext)`.
    template <class T, class F>
    std::vector<T> List(const engine::JsonValue& object, const std::string& context,
                        const std::string& key, F&& readOne) {
        std::vector<T> out;
        engine::JsonValue v = Member(object, context, key);
        if (failed_) return out;
        if (!v.IsArray()) {
            Fail(context, "\"" + key + "\" is not a list");
            return out;
        }
        // The top-level call passes an empty context, giving levelDataList[2] without a leading
        // dot. A nested list then extends that to levelDataList[2].tiles[0].
        const std::string prefix = (context.empty() ? "" : context + ".") + key;
        // Stops after the first bad element, which has already been pushed in its half-read state.
        // The result is usable only while failed_ is false.
        for (size_t i = 0; i < v.Size() && !failed_; ++i) {
            out.push_back(readOne(v.At(i), prefix + "[" + std::to_string(i) + "]"));
        }
        return out;
    }

    bool RequireObject(const engine::JsonValue& v, const std::string& context) {
        if (failed_) return false;
        if (!v.IsObject()) return Fail(context, "not an object");
        return true;
    }

    NodeComponent Node(const engine::JsonValue& v, const std::string& context) {
        NodeComponent n;
        if (!RequireObject(v, context)) return n;
        n.posX = Int(v, context, "posX");
        n.posY = Int(v, context, "posY");
        return n;
    }

    TileComponent Tile(const engine::JsonValue& v, const std::string& context) {
        TileComponent t;
        if (!RequireObject(v, context)) return t;
        t.posX = Int(v, context, "posX");
        t.posY = Int(v, context, "posY");
        t.tileValue = Int(v, context, "tileValue");
        return t;
    }

    RotatorComponent Rotator(const engine::JsonValue& v, const std::string& context) {
        RotatorComponent r;
        if (!RequireObject(v, context)) return r;
        r.posX = Int(v, context, "posX");
        r.posY = Int(v, context, "posY");
        // The arm values are bare numbers, so they are checked in place here; Int works only on
        // named members of an object.
        engine::JsonValue hands = Member(v, context, "hands");
        if (failed_) return r;
        if (!hands.IsArray()) {
            Fail(context, "\"hands\" is not a list");
            return r;
        }
        for (size_t i = 0; i < hands.Size() && !failed_; ++i) {
            const engine::JsonValue e = hands.At(i);
            if (!IsInt32(e)) {
                Fail(context + ".hands[" + std::to_string(i) + "]", "not a 32-bit integer");
                break;
            }
            r.hands.push_back(e.AsInt32());
        }
        r.direction = Int(v, context, "direction");
        return r;
    }

    // The order of the reads decides which fault is reported when a record has several: a bad
    // sizeWidth hides a missing moves. A new LevelData field needs a line here and one in ToJson,
    // or written catalogues stop matching what is read.
    LevelData Level(const engine::JsonValue& v, const std::string& c) {
        LevelData l;
        if (!RequireObject(v, c)) return l;
        auto node = [this](const engine::JsonValue& e, const std::string& ctx) {
            return Node(e, ctx);
        };
        auto tile = [this](const engine::JsonValue& e, const std::string& ctx) {
            return Tile(e, ctx);
        };
        auto rotator = [this](const engine::JsonValue& e, const std::string& ctx) {
            return Rotator(e, ctx);
        };
        l.sizeWidth = Int(v, c, "sizeWidth");
        l.sizeHeight = Int(v, c, "sizeHeight");
        l.solution = List<NodeComponent>(v, c, "solution", node);
        l.tiles = List<TileComponent>(v, c, "tiles", tile);
        l.saws = List<NodeComponent>(v, c, "saws", node);
        l.walls = List<NodeComponent>(v, c, "walls", node);
        l.bombs = List<NodeComponent>(v, c, "bombs", node);
        l.locks = List<TileComponent>(v, c, "locks", tile);
        l.rotators = List<RotatorComponent>(v, c, "rotators", rotator);
        l.offsetX = Float(v, c, "offsetX");
        l.offsetY = Float(v, c, "offsetY");
        l.moves = Int(v, c, "moves");
        return l;
    }

private:
    // Borrowed and may be null; the string must outlive the Reader. FromJson points it at a local,
    // so that the file name can be put in front before the caller sees the text.
    std::string* error_;
    bool failed_ = false;
};

}  // namespace

std::string LevelCatalogue::ToJson(const LevelSortConfig& config) {
    std::string out = "{\n  \"levelDataList\": [";
    for (size_t i = 0; i < config.levelDataList.size(); ++i) {
        const LevelData& l = config.levelDataList[i];
        // The comma is written ahead of each record after the first, so the last one needs no
        // special case.
        out += i == 0 ? "\n    {\n" : ",\n    {\n";
        Field(out, "sizeWidth", l.sizeWidth, false);
        Field(out, "sizeHeight", l.sizeHeight, false);
        Field(out, "solution", ListJson(l.solution, NodeJson), false);
        Field(out, "tiles", ListJson(l.tiles, TileJson), false);
        Field(out, "saws", ListJson(l.saws, NodeJson), false);
        Field(out, "walls", ListJson(l.walls, NodeJson), false);
        Field(out, "bombs", ListJson(l.bombs, NodeJson), false);
        Field(out, "locks", ListJson(l.locks, TileJson), false);
        Field(out, "rotators", ListJson(l.rotators, RotatorJson), false);
        // The library holds a float as a double, so 0.1f is written as 0.10000000149011612, enough
        // digits to get the same float back.
        Field(out, "offsetX", l.offsetX, false);
        Field(out, "offsetY", l.offsetY, false);
        Field(out, "moves", l.moves, true);
        out += "    }";
    }
    // With no records the bracket closes on its own line as "levelDataList": []. That is valid
    // JSON, yet FromJson refuses it, since a catalogue must hold at least one level.
    out += config.levelDataList.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::FromJson(std::string_view text,
                                                          const std::string& fileName,
                                                          std::string* error) {
    auto fail = [&](const std::string& fault) -> std::shared_ptr<LevelSortConfig> {
        if (error) *error = "Level catalogue: " + fileName + ": " + fault;
        return nullptr;
    };
    const engine::JsonParseResult parsed = engine::JsonValue::Parse(text);
    if (!parsed.ok) return fail(parsed.error);

    std::string fault;
    Reader reader(&fault);
    // Tested before the list is read, so that a root such as [] is reported as the wrong kind of
    // value and not as a missing levelDataList.
    if (!parsed.value.IsObject()) return fail("not a JSON object");
    auto config = std::make_shared<LevelSortConfig>();
    config->levelDataList =
        reader.List<LevelData>(parsed.value, "", "levelDataList",
                               [&reader](const engine::JsonValue& e, const std::string& ctx) {
                                   return reader.Level(e, ctx);
                               });
    if (reader.failed()) return fail(fault);
    if (config->levelDataList.empty()) return fail("levelDataList is empty");
    for (size_t i = 0; i < config->levelDataList.size(); ++i) {
        // Only the size and length limits apply here. A record without tiles, or with a piece off
        // the grid, still loads; LevelLimits::Fault would refuse both.
        const std::string levelFault = LevelLimits::LimitFault(config->levelDataList[i]);
        if (!levelFault.empty()) {
            return fail("levelDataList[" + std::to_string(i) + "]: " + levelFault);
        }
    }
    return config;
}

std::shared_ptr<LevelSortConfig> LevelCatalogue::Load(const std::string& path, std::string* error) {
    std::string text;
    std::string readError;
    if (!engine::TextFile::ReadAll(path, &text, &readError)) {
        if (error) *error = "Level catalogue: " + readError;
        return nullptr;
    }
    // The path doubles as the file name in messages, so a parse fault reads "Level catalogue:
    // <path>: ...".
    return FromJson(text, path, error);
}

}  // namespace game

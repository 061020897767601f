/*
 * Builds the text of one level file, laying out the outer object by hand and using nlohmann values
 * only for the pieces, so that each tile, saw and rotator gets a line of its own. LevelFileJson
 * appends the fields to one string in a fixed order, with List and Spaced shaping the parts. The
 * ordered JSON type keeps keys in the order they are given, so equal levels give equal text.
 */
#include "LevelJson.h"

#include <nlohmann/json.hpp>

namespace levels {

namespace {

using Json = nlohmann::ordered_json;

Json Position(int32_t x, int32_t y) {
    return Json{{"x", x}, {"y", y}};
}

// A list with one element per line, or [] when empty.
template <class T, class F>
void List(std::string& out, const char* key, const std::vector<T>& items, F&& toJson) {
    out += "  \"";
    out += key;
    out += "\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        // The comma goes before every element but the first, so the last one is never followed by
        // one.
        out += i == 0 ? "\n    " : ",\n    ";
        out += toJson(items[i]).dump();
    }
    // Both endings leave a comma behind, so the caller must append another field after a list.
    out += items.empty() ? "],\n" : "\n  ],\n";
}

// nlohmann writes objects without spaces; the level files are read by people too.
std::string Spaced(const Json& value) {
    std::string compact = value.dump();
    std::string out;
    bool inString = false;
    for (const char c : compact) {
        out += c;
        // The flag flips at each quote, so a colon or comma inside a string gets no extra space:
        // {"x":1,"y":2} becomes {"x": 1, "y": 2}.
        if (c == '"') inString = !inString;
        if (!inString && (c == ':' || c == ',')) out += ' ';
    }
    return out;
}

}  // namespace

std::string LevelFileJson(const game::LevelData& level) {
    // Offers the dump() that List calls, but routes it through Spaced.
    struct Line {
        Json json;
        std::string dump() const { return Spaced(json); }
    };
    std::string out = "{\n";
    out += "  \"size\": " + Spaced(Json{{"width", level.sizeWidth}, {"height", level.sizeHeight}}) +
           ",\n";
    Json steps = Json::array();
    for (const game::NodeComponent& step : level.solution) {
        steps.push_back(Position(step.posX, step.posY));
    }
    out += "  \"solution\": " + Spaced(Json{{"steps", steps}}) + ",\n";
    List(out, "tiles", level.tiles, [](const game::TileComponent& t) {
        return Line{Json{{"position", Position(t.posX, t.posY)}, {"direction", t.tileValue}}};
    });
    List(out, "saws", level.saws, [](const game::NodeComponent& s) {
        return Line{Json{{"position", Position(s.posX, s.posY)}}};
    });
    List(out, "rotators", level.rotators, [](const game::RotatorComponent& r) {
        return Line{Json{{"position", Position(r.posX, r.posY)},
                         {"hands", r.hands},
                         {"direction", r.direction}}};
    });
    // The moves come last because this line has no comma and closes the object.
    out += "  \"moves\": " + std::to_string(level.moves) + "\n}\n";
    return out;
}

}  // namespace levels

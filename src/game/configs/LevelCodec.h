#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonValue.h"
#include "game/configs/LevelData.h"

namespace game {

/// Where one JSON dialect of the level record keeps each field. A path of two keys names a value
/// inside an object (e.g. {"size", "width"}); both dialects list the fields in the record's order.
struct LevelKeys {
    using Path = std::vector<std::string>;
    Path width;
    Path height;
    Path steps;  // the solution's list
    Path stepX;  // within a step
    Path stepY;
    Path pieceX;  // within a tile, saw or rotator
    Path pieceY;
    std::string tiles;
    std::string tileDirection;
    std::string saws;
    std::string rotators;
    std::string hands;
    std::string rotatorDirection;
    std::string moves;
    /// The dialect also stores the layout-only fields: walls, bombs and locks after the saws,
    /// offsetX and offsetY after the rotators.
    bool layoutFields = false;
};

/// How a reader holds the text to the record's types.
enum class LevelCheck {
    /// Whatever is there is read as it comes: absent or mistyped values read 0, lists empty.
    kLenient,
    /// Absent values read as the defaults, but for the cells of pieces and solution steps,
    /// which have none ("tiles[2].position.x is missing"); a present one of the wrong type, a
    /// list over `LevelLimits::kMaxLevelEntries` or an offset out of range is a fault, as in
    /// "tiles[2].position.x should be a 32-bit integer, not string".
    kPresentTyped,
    /// Every field present with its type, an offset within range; the fault names its record
    /// and key, as in "levelDataList[2].tiles[0]: \"posX\" is missing".
    kAllPresent,
};

/// One field of a record as written: its key and its JSON text, or for a list the text of each
/// element, so that the dialect lays lists out as it likes.
struct LevelField {
    std::string key;
    bool list = false;
    std::string text;
    std::vector<std::string> items;
};

/// The level record read from, and written to, JSON in the dialect a `LevelKeys` describes.
class LevelCodec {
public:
    /// The record in `object`, the JSON value at `place` ("" for the document, else its dotted
    /// path, e.g. "levelDataList[2]"), which the caller has seen to be an object. Empty `*fault`
    /// when it reads cleanly under `check`, else the first fault.
    static LevelData Read(const engine::JsonValue& object, const std::string& place,
                          const LevelKeys& keys, LevelCheck check, std::string* fault);

    /// The fault `check` finds in a value at `place` that should hold an object, or "" when it
    /// does ("levelDataList[2]: not an object").
    static std::string ObjectFault(const engine::JsonValue& value, const std::string& place,
                                   LevelCheck check);

    /// The list `key` of `object` under `check`: each element at its place (`key` + "[i]"),
    /// `*fault` set when the list itself is missing or mistyped.
    static std::vector<engine::JsonValue> List(const engine::JsonValue& object,
                                               const std::string& place, const std::string& key,
                                               LevelCheck check, std::string* fault);

    /// The record's fields in order under `keys`, each written compactly, or with a space after
    /// every colon and comma when `spaced`.
    static std::vector<LevelField> Write(const LevelData& level, const LevelKeys& keys,
                                         bool spaced);
};

}  // namespace game

/*
 * Converts one level record between JSON and `LevelData`, taking key names from a `LevelKeys` and
 * strictness from a `LevelCheck`. Reading uses a `Decoder` made for the call, which walks the
 * fields in a fixed sequence and carries a place string along, so that a fault can say where it
 * arose. A fault turns later lookups into defaults, so the walk needs no test after each field.
 * Writing builds an insertion-ordered JSON object and cuts it into fields, leaving the file's
 * layout to the caller. A field added to one direction has to be added to the other.
 */
#include "game/configs/LevelCodec.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/configs/LevelLimits.h"

namespace game {

namespace {

using engine::JsonValue;
using Path = LevelKeys::Path;

// The empty place is the document itself, so "" and tiles give tiles, while tiles[2] and position
// give tiles[2].position.
std::string Join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

std::string Item(const std::string& listPlace, size_t i) {
    return listPlace + "[" + std::to_string(i) + "]";
}

// 3.0 counts as an integer, 2.5 does not, and 2147483648 is one past the upper bound. Double holds
// every 32-bit integer exactly, so the comparisons lose nothing; NaN fails because it equals
// nothing.
bool IsInt32(const JsonValue& v) {
    const double d = v.AsDouble();
    return v.IsNumber() && std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
           d <= std::numeric_limits<int32_t>::max();
}

// One reading of one record: the values as the check takes them, and the first fault. After a
// fault nothing more is looked at.
class Decoder {
public:
    // A fault, once set, is not cleared, so each reading needs a decoder of its own.
    explicit Decoder(LevelCheck check) : check_(check) {}

    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }

    // The result says whether to go on to the value's members, not that an object is there:
    // kLenient lets anything pass, and kPresentTyped lets an absent value pass.
    bool ObjectOk(const JsonValue& v, const std::string& place) {
        if (failed()) return false;
        switch (check_) {
            case LevelCheck::kLenient:
                return true;
            case LevelCheck::kPresentTyped:
                if (v.IsAbsent() || v.IsObject()) return true;
                return Typed(place, "an object", v);
            case LevelCheck::kAllPresent:
                return v.IsObject() || Missing(place, "not an object");
        }
        // Reached only if `check_` holds none of the three enumerators.
        return false;
    }

    // `Value` also hands back the object holding the last key, for the message: with {"size",
    // "width"} a mistyped value is reported at size.width under kPresentTyped, and at size with
    // the key quoted under kAllPresent. A number is returned even when `IntOk` has just set a
    // fault, so the fault decides.
    int32_t Int(const JsonValue& object, const std::string& place, const Path& path) {
        JsonValue owner;
        std::string ownerPlace;
        const JsonValue v = Value(object, place, path, &owner, &ownerPlace);
        if (failed()) return 0;
        IntOk(v, ownerPlace, path.back());
        return v.AsInt32();
    }

    // A cell's column or row, which has no default: read as 0 when absent, a missing
    // coordinate would put the piece or step in a cell the file never named.
    int32_t Coordinate(const JsonValue& object, const std::string& place, const Path& path) {
        JsonValue owner;
        std::string ownerPlace;
        const JsonValue v = Value(object, place, path, &owner, &ownerPlace);
        if (failed()) return 0;
        // Under kAllPresent a missing key has already failed inside `Value`, and kLenient accepts
        // it, so this one mode needs the test.
        if (check_ == LevelCheck::kPresentTyped && v.IsAbsent()) {
            fault_ = Join(ownerPlace, path.back()) + " is missing";
            return 0;
        }
        IntOk(v, ownerPlace, path.back());
        return v.AsInt32();
    }

    // A layout offset: beyond the lenient reading, a finite number within
    // `LevelLimits::kMaxOffset`, so that what is read can be written back as it was.
    float Float(const JsonValue& object, const std::string& place, const std::string& key) {
        const JsonValue v = Member(object, place, key);
        if (failed()) return 0;
        if (check_ == LevelCheck::kAllPresent && !v.IsNumber()) {
            Missing(place, "\"" + key + "\" is not a number");
        } else if (check_ == LevelCheck::kPresentTyped && !v.IsAbsent() && !v.IsNumber()) {
            // The range test is written as a negated `<=` so that NaN, for which the comparison is
            // false, is caught along with infinity and values too large in either direction.
            Typed(Join(place, key), "a number", v);
        } else if (check_ != LevelCheck::kLenient && v.IsNumber() &&
                   !(std::fabs(v.AsDouble()) <= LevelLimits::kMaxOffset)) {
            const std::string what = LevelLimits::OffsetFault(v.AsDouble());
            if (check_ == LevelCheck::kAllPresent) {
                Missing(place, "\"" + key + "\" " + what);
            } else {
                fault_ = Join(place, key) + " " + what;
            }
        }
        return v.AsFloat();
    }

    // The elements of the list at `path`, and the list's place.
    std::vector<JsonValue> List(const JsonValue& object, const std::string& place, const Path& path,
                                std::string* listPlace) {
        std::vector<JsonValue> items;
        JsonValue owner;
        std::string ownerPlace;
        const JsonValue v = Value(object, place, path, &owner, &ownerPlace);
        *listPlace = Join(ownerPlace, path.back());
        if (failed()) return items;
        if (check_ == LevelCheck::kAllPresent && !v.IsArray()) {
            Missing(ownerPlace, "\"" + path.back() + "\" is not a list");
            return items;
        }
        if (check_ == LevelCheck::kPresentTyped) {
            if (v.IsAbsent()) return items;
            if (!v.IsArray()) {
                Typed(*listPlace, "a list", v);
                return items;
            }
            // Tested before any element is copied. The cap applies to each list on its own, a
            // rotator's hands included, and a list of exactly the limit passes.
            if (v.Size() > LevelLimits::kMaxLevelEntries) {
                fault_ = *listPlace + " has " + std::to_string(v.Size()) +
                         " entries, over the limit of " +
                         std::to_string(LevelLimits::kMaxLevelEntries);
                return items;
            }
        }
        for (size_t i = 0; i < v.Size(); ++i) items.push_back(v.At(i));
        return items;
    }

    // The sequence of reads decides which fault is reported when a record has several: a bad width
    // wins over a bad tile. Braces, as in {k.saws}, make a one-key path of a plain key.
    LevelData Level(const JsonValue& o, const std::string& p, const LevelKeys& k) {
        LevelData l;
        l.sizeWidth = Int(o, p, k.width);
        l.sizeHeight = Int(o, p, k.height);
        l.solution = Nodes(o, p, k.steps, k.stepX, k.stepY);
        l.tiles = Tiles(o, p, k.tiles, k);
        l.saws = Nodes(o, p, {k.saws}, k.pieceX, k.pieceY);
        // Without `layoutFields` these keys are not looked at, so walls, bombs and locks keep what
        // `LevelData` starts them with, and any in the text raise no fault.
        if (k.layoutFields) {
            l.walls = Nodes(o, p, {"walls"}, k.pieceX, k.pieceY);
            l.bombs = Nodes(o, p, {"bombs"}, k.pieceX, k.pieceY);
            l.locks = Tiles(o, p, "locks", k);
        }
        l.rotators = Rotators(o, p, k);
        if (k.layoutFields) {
            l.offsetX = Float(o, p, "offsetX");
            l.offsetY = Float(o, p, "offsetY");
        }
        l.moves = Int(o, p, {k.moves});
        return l;
    }

private:
    // The dialects differ in how they word a fault: the file names the value's place and what it
    // should be; the catalogue names the record and the key.
    bool Typed(const std::string& place, const char* wanted, const JsonValue& v) {
        // Returning false lets a check set the fault and give its answer in one expression, as
        // `ObjectOk` does; `Missing` works the same way.
        fault_ = place + " should be " + wanted + ", not " + v.TypeName();
        return false;
    }
    bool Missing(const std::string& place, const std::string& what) {
        fault_ = place.empty() ? what : place + ": " + what;
        return false;
    }

    JsonValue Member(const JsonValue& object, const std::string& place, const std::string& key) {
        // With the `failed()` tests in the callers, this stop keeps a later lookup from
        // overwriting the first message.
        if (failed()) return {};
        if (check_ == LevelCheck::kAllPresent && !object.Has(key)) {
            Missing(place, "\"" + key + "\" is missing");
            return {};
        }
        return object[key];
    }

    // The value at `path` below `object`, every key but the last naming an object; `*owner`
    // is the object holding the last key.
    JsonValue Value(const JsonValue& object, const std::string& place, const Path& path,
                    JsonValue* owner, std::string* ownerPlace) {
        *owner = object;
        *ownerPlace = place;
        // For {"size", "width"} the loop steps into size and leaves width for the final lookup; a
        // one-key path skips the loop and is looked up in `object` itself. A path needs at least
        // one key, as `back()` on an empty vector is undefined.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const JsonValue inner = Member(*owner, *ownerPlace, path[i]);
            const std::string innerPlace = Join(*ownerPlace, path[i]);
            if (!ObjectOk(inner, innerPlace)) return {};
            *owner = inner;
            *ownerPlace = innerPlace;
        }
        return Member(*owner, *ownerPlace, path.back());
    }

    // Under kPresentTyped a number must equal its own 32-bit conversion: 1.5 equals no integer and
    // fails. An absent value passes there, and under kLenient neither branch applies.
    void IntOk(const JsonValue& v, const std::string& ownerPlace, const std::string& key) {
        if (check_ == LevelCheck::kPresentTyped && !v.IsAbsent() &&
            !(v.IsNumber() && v.AsDouble() == static_cast<double>(v.AsInt32()))) {
            Typed(Join(ownerPlace, key), "a 32-bit integer", v);
        } else if (check_ == LevelCheck::kAllPresent && !IsInt32(v)) {
            Missing(ownerPlace, "\"" + key + "\" is not a 32-bit integer");
        }
    }

    // The item's place is built on the list's, so the first saw of the third catalogue record is
    // levelDataList[2].saws[0]. The item in which a fault arises may still be appended half read,
    // so the result counts only when no fault is set.
    std::vector<NodeComponent> Nodes(const JsonValue& o, const std::string& p, const Path& path,
                                     const Path& x, const Path& y) {
        std::vector<NodeComponent> out;
        std::string listPlace;
        const std::vector<JsonValue> items = List(o, p, path, &listPlace);
        for (size_t i = 0; i < items.size() && !failed(); ++i) {
            const std::string place = Item(listPlace, i);
            if (!ObjectOk(items[i], place)) break;
            NodeComponent n;
            n.posX = Coordinate(items[i], place, x);
            n.posY = Coordinate(items[i], place, y);
            out.push_back(n);
        }
        return out;
    }

    // Serves the locks as well as the tiles, which have the same fields, hence the key as a
    // parameter.
    std::vector<TileComponent> Tiles(const JsonValue& o, const std::string& p,
                                     const std::string& key, const LevelKeys& k) {
        std::vector<TileComponent> out;
        std::string listPlace;
        const std::vector<JsonValue> items = List(o, p, {key}, &listPlace);
        for (size_t i = 0; i < items.size() && !failed(); ++i) {
            const std::string place = Item(listPlace, i);
            if (!ObjectOk(items[i], place)) break;
            TileComponent t;
            t.posX = Coordinate(items[i], place, k.pieceX);
            t.posY = Coordinate(items[i], place, k.pieceY);
            // Unlike the cell, the direction may be absent under kPresentTyped, so it goes through
            // `Int` and not `Coordinate`.
            t.tileValue = Int(items[i], place, {k.tileDirection});
            out.push_back(t);
        }
        return out;
    }

    std::vector<RotatorComponent> Rotators(const JsonValue& o, const std::string& p,
                                           const LevelKeys& k) {
        std::vector<RotatorComponent> out;
        std::string listPlace;
        const std::vector<JsonValue> items = List(o, p, {k.rotators}, &listPlace);
        for (size_t i = 0; i < items.size() && !failed(); ++i) {
            const std::string place = Item(listPlace, i);
            if (!ObjectOk(items[i], place)) break;
            RotatorComponent r;
            r.posX = Coordinate(items[i], place, k.pieceX);
            r.posY = Coordinate(items[i], place, k.pieceY);
            std::string handsPlace;
            const std::vector<JsonValue> hands = List(items[i], place, {k.hands}, &handsPlace);
            for (size_t h = 0; h < hands.size() && !failed(); ++h) {
                const JsonValue& v = hands[h];
                // A list element has an index and no key, so `IntOk`, which words its message
                // around a key, does not fit. The same two tests stand here with a place such as
                // levelDataList[2].rotators[0].hands[1]; a change to the rule belongs in both.
                if (check_ == LevelCheck::kPresentTyped &&
                    !(v.IsNumber() && v.AsDouble() == static_cast<double>(v.AsInt32()))) {
                    Typed(Item(handsPlace, h), "a 32-bit integer", v);
                } else if (check_ == LevelCheck::kAllPresent && !IsInt32(v)) {
                    Missing(Item(handsPlace, h), "not a 32-bit integer");
                }
                r.hands.push_back(v.AsInt32());
            }
            r.direction = Int(items[i], place, {k.rotatorDirection});
            out.push_back(std::move(r));
        }
        return out;
    }

    LevelCheck check_;
    std::string fault_;
};

using Json = nlohmann::ordered_json;

// Sets the value at `path`, making the objects on the way; keys keep the order they are set in.
void Put(Json& object, const Path& path, Json value) {
    Json* at = &object;
    // `operator[]` adds a key that is not there yet, so {"size", "width"} followed by {"size",
    // "height"} fills one size object. A key on the way that already holds a number or a list
    // would make nlohmann throw.
    for (size_t i = 0; i + 1 < path.size(); ++i) at = &(*at)[path[i]];
    (*at)[path.back()] = std::move(value);
}

Json NodeJson(int32_t x, int32_t y, const Path& xKey, const Path& yKey) {
    Json out = Json::object();
    Put(out, xKey, x);
    Put(out, yKey, y);
    return out;
}

template <class T, class F>
Json ListJson(const std::vector<T>& list, F&& toJson) {
    // Starting from an array and not from the default null makes an empty list come out as [],
    // which `Write` still recognises as a list.
    Json out = Json::array();
    for (const T& item : list) out.push_back(toJson(item));
    return out;
}

// nlohmann writes objects without spaces; the level files are read by people too.
std::string Spaced(const std::string& compact) {
    std::string out;
    bool inString = false;
    for (const char c : compact) {
        out += c;
        // Colons and commas inside strings must stay untouched. Each quote flips the state, which
        // relies on no string holding an escaped quote; the record's values are numbers, so this
        // is a rule for the keys. {"x":1,"y":2} becomes {"x": 1, "y": 2}.
        if (c == '"') inString = !inString;
        if (!inString && (c == ':' || c == ',')) out += ' ';
    }
    return out;
}

}  // namespace

LevelData LevelCodec::Read(const JsonValue& object, const std::string& place, const LevelKeys& keys,
                           LevelCheck check, std::string* fault) {
    Decoder decoder(check);
    LevelData level = decoder.Level(object, place, keys);
    // The level is returned even after a fault, filled only as far as the reading got, so a caller
    // passing a null `fault` cannot tell a partial level from a full one.
    if (fault) *fault = decoder.fault();
    return level;
}

std::string LevelCodec::ObjectFault(const JsonValue& value, const std::string& place,
                                    LevelCheck check) {
    Decoder decoder(check);
    // The returned bool can be dropped because the fault gives the same answer: it stays empty
    // when the value passes.
    decoder.ObjectOk(value, place);
    return decoder.fault();
}

std::vector<JsonValue> LevelCodec::List(const JsonValue& object, const std::string& place,
                                        const std::string& key, LevelCheck check,
                                        std::string* fault) {
    Decoder decoder(check);
    std::string listPlace;
    // Only the list itself is tested, so a caller that needs objects has to check the elements,
    // for instance with `ObjectFault`.
    std::vector<JsonValue> items = decoder.List(object, place, {key}, &listPlace);
    if (fault) *fault = decoder.fault();
    return items;
}

std::vector<LevelField> LevelCodec::Write(const LevelData& l, const LevelKeys& k, bool spaced) {
    // Pieces and solution steps have separate coordinate keys in `LevelKeys`, so the steps are
    // written by a lambda of their own and not by this one.
    const auto node = [&](const NodeComponent& n) {
        return NodeJson(n.posX, n.posY, k.pieceX, k.pieceY);
    };
    const auto tile = [&](const TileComponent& t) {
        Json out = NodeJson(t.posX, t.posY, k.pieceX, k.pieceY);
        out[k.tileDirection] = t.tileValue;
        return out;
    };
    // The sequence of these assignments is the order of the fields in the file, since
    // `ordered_json` keeps keys as they were inserted.
    Json record = Json::object();
    Put(record, k.width, l.sizeWidth);
    Put(record, k.height, l.sizeHeight);
    Put(record, k.steps, ListJson(l.solution, [&](const NodeComponent& n) {
            return NodeJson(n.posX, n.posY, k.stepX, k.stepY);
        }));
    record[k.tiles] = ListJson(l.tiles, tile);
    record[k.saws] = ListJson(l.saws, node);
    if (k.layoutFields) {
        record["walls"] = ListJson(l.walls, node);
        record["bombs"] = ListJson(l.bombs, node);
        record["locks"] = ListJson(l.locks, tile);
    }
    record[k.rotators] = ListJson(l.rotators, [&](const RotatorComponent& r) {
        Json out = NodeJson(r.posX, r.posY, k.pieceX, k.pieceY);
        out[k.hands] = r.hands;
        out[k.rotatorDirection] = r.direction;
        return out;
    });
    if (k.layoutFields) {
        // nlohmann dumps NaN and infinity as null, so an offset has to be finite for the written
        // record to be read back.
        record["offsetX"] = l.offsetX;
        record["offsetY"] = l.offsetY;
    }
    record[k.moves] = l.moves;

    const auto text = [spaced](const Json& value) {
        return spaced ? Spaced(value.dump()) : value.dump();
    };
    std::vector<LevelField> fields;
    // Top-level keys become fields, so width and height stored under size make a single field
    // whose text is an object, such as {"width": 5, "height": 7} when spaced.
    for (const auto& [key, value] : record.items()) {
        LevelField field;
        field.key = key;
        field.list = value.is_array();
        if (field.list) {
            // Only the outer list is taken apart; a rotator's hands stay within the text of their
            // rotator.
            for (const Json& item : value) field.items.push_back(text(item));
        } else {
            field.text = text(value);
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/InputLimits.h"

namespace engine {

struct JsonParseResult;

// A read-only view of one node of a parsed JSON document, made for importers that read what
// they know and take defaults for the rest: a missing member or element reads as an "absent"
// value, and every accessor answers on any kind of node without throwing (a number read from a
// string is 0, the size of a non-array is 0, and so on). Copies are cheap and share the document,
// which lives as long as any value taken from it.
class JsonValue {
public:
    // An absent value.
    JsonValue();

    // Parses a whole document. On malformed text `ok` is false and `error` says what is wrong
    // and where ("line 3, column 7: syntax error ..."). Arrays and objects nested deeper than
    // `maxDepth` are refused the same way, before anything is built.
    static JsonParseResult Parse(std::string_view text, int maxDepth = InputLimits::kMaxJsonDepth);

    // The member `key` of an object; absent for any other node or a missing key.
    JsonValue operator[](const std::string& key) const;
    // Element `index` of an array; absent for any other node or an index past the end.
    JsonValue At(size_t index) const;
    // The number of elements of an array, 0 for anything else.
    size_t Size() const;
    bool Has(const std::string& key) const;
    // Member names of an object in document order; empty for anything else.
    std::vector<std::string> Keys() const;

    bool IsAbsent() const { return !node_; }
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    // "absent", "null", "boolean", "number", "string", "array" or "object", for messages.
    std::string TypeName() const;

    // A number truncated toward zero and clamped to the int32 range; 0 for anything else.
    int32_t AsInt32() const;
    // A number; 0 for anything else.
    double AsDouble() const;
    // A number as the nearest float; beyond the float range it is the infinity of its sign (a
    // plain cast would be undefined there), for the reader to refuse.
    float AsFloat() const;
    // A boolean as is; false for anything else.
    bool AsBool() const;
    // A string as is; "" for anything else.
    std::string AsString() const;

private:
    explicit JsonValue(std::shared_ptr<const nlohmann::ordered_json> node);

    // Points into the shared document (aliasing its owner); null when absent.
    std::shared_ptr<const nlohmann::ordered_json> node_;
};

struct JsonParseResult {
    bool ok = false;
    JsonValue value;
    std::string error;
    // Where parsing stopped on malformed text: 1-based line and column (in bytes) and the
    // 0-based byte offset. All 0 when `ok`.
    size_t line = 0;
    size_t column = 0;
    size_t byteOffset = 0;
};

}  // namespace engine

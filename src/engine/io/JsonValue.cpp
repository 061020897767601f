/*
 * Parses JSON text into a shared, read-only tree and hands out light views of its nodes. Parse
 * scans the nesting depth first, then runs the library parser, and reports failures in the result
 * instead of throwing the library's exceptions. Lookups return further views that share ownership
 * of the document, or an absent view when the type, key or index does not fit, so chains of
 * lookups need no checks between them. The As readers end such a chain with a zero, false or empty
 * value on a type mismatch.
 */
#include "engine/io/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The reason part of a parser message, without the library's prefix and position, which we
// give ourselves.
std::string Reason(const std::string& what) {
    const size_t start = what.find("parse error");
    if (start == std::string::npos) return what;
    const size_t colon = what.find(": ", start);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The byte offset of the first bracket that opens a level deeper than `maxDepth`, or npos. Only
// brackets outside strings count; whatever else is wrong is left to the parser.
size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, the text "[[[" returns offset 2, while "[[]]" passes.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket must not take the depth below zero, or later openings would
            // be undercounted.
            --depth;
        }
    }
    return std::string_view::npos;
}

void SetPosition(JsonParseResult& result, std::string_view text, size_t byteOffset) {
    // An error at the end of input may lie past the last byte, so it is clamped to the text size.
    result.byteOffset = std::min(byteOffset, text.size());
    const std::string_view before = text.substr(0, result.byteOffset);
    result.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    result.column =
        result.byteOffset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
}

std::string PositionText(const JsonParseResult& result) {
    return "line " + std::to_string(result.line) + ", column " + std::to_string(result.column) +
           ": ";
}

}  // namespace

JsonValue::JsonValue() = default;

JsonValue::JsonValue(std::shared_ptr<const Json> node) : node_(std::move(node)) {}

JsonParseResult JsonValue::Parse(std::string_view text, int maxDepth) {
    JsonParseResult result;
    if (const size_t deep = TooDeepAt(text, maxDepth); deep != std::string_view::npos) {
        SetPosition(result, text, deep);
        result.error = PositionText(result) + "nested deeper than the limit of " +
                       std::to_string(maxDepth) + " levels";
        return result;
    }
    try {
        auto document = std::make_shared<const Json>(Json::parse(text.begin(), text.end()));
        result.ok = true;
        result.value = JsonValue(std::move(document));
        return result;
    } catch (const Json::parse_error& e) {
        // e.byte counts the characters read, the offending one included.
        SetPosition(result, text, e.byte == 0 ? 0 : e.byte - 1);
        result.error = PositionText(result) + Reason(e.what());
    } catch (const std::exception& e) {
        // Reached by failures other than syntax errors, such as a number too large for a double;
        // no position is set for these.
        result.error = std::string("cannot parse JSON: ") + e.what();
    }
    return result;
}

JsonValue JsonValue::operator[](const std::string& key) const {
    if (!IsObject()) return JsonValue();
    auto it = node_->find(key);
    if (it == node_->end()) return JsonValue();
    // The aliasing constructor points at the child but shares ownership of the whole document, so
    // the view outlives its parent view and nothing is copied.
    return JsonValue(std::shared_ptr<const Json>(node_, &*it));
}

JsonValue JsonValue::At(size_t index) const {
    if (!IsArray() || index >= node_->size()) return JsonValue();
    return JsonValue(std::shared_ptr<const Json>(node_, &(*node_)[index]));
}

size_t JsonValue::Size() const {
    return IsArray() ? node_->size() : 0;
}

bool JsonValue::Has(const std::string& key) const {
    return IsObject() && node_->contains(key);
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    keys.reserve(node_->size());
    for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
    return keys;
}

bool JsonValue::IsNull() const {
    return node_ && node_->is_null();
}
bool JsonValue::IsBool() const {
    return node_ && node_->is_boolean();
}
bool JsonValue::IsNumber() const {
    return node_ && node_->is_number();
}
bool JsonValue::IsString() const {
    return node_ && node_->is_string();
}
bool JsonValue::IsArray() const {
    return node_ && node_->is_array();
}
bool JsonValue::IsObject() const {
    return node_ && node_->is_object();
}

std::string JsonValue::TypeName() const {
    return node_ ? node_->type_name() : "absent";
}

int32_t JsonValue::AsInt32() const {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    if (!node_) return 0;
    // Tested first because is_number_integer is also true for unsigned values, and reading a huge
    // one as int64_t could turn it negative. 3000000000 becomes 2147483647.
    if (node_->is_number_unsigned()) {
        return static_cast<int32_t>(std::min<uint64_t>(node_->get<uint64_t>(), kMax));
    }
    if (node_->is_number_integer()) {
        return static_cast<int32_t>(std::clamp<int64_t>(node_->get<int64_t>(), kMin, kMax));
    }
    if (node_->is_number_float()) {
        // Drops the fraction toward zero, so -2.7 gives -2. NaN and the limits are handled before
        // the cast, which is undefined for values outside the int32_t range.
        const double value = std::trunc(node_->get<double>());
        if (std::isnan(value)) return 0;
        if (value <= kMin) return kMin;
        if (value >= kMax) return kMax;
        return static_cast<int32_t>(value);
    }
    return 0;
}

double JsonValue::AsDouble() const {
    return IsNumber() ? node_->get<double>() : 0.0;
}

float JsonValue::AsFloat() const {
    const double value = AsDouble();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Narrowing a double beyond float's range is undefined, so 1e39 becomes infinity explicitly.
    // NaN fails both comparisons and passes through the cast.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool JsonValue::AsBool() const {
    return IsBool() && node_->get<bool>();
}

std::string JsonValue::AsString() const {
    return IsString() ? node_->get_ref<const std::string&>() : std::string();
}

}  // namespace engine

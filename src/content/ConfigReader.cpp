/*
 * Copies typed settings from parsed JSON into variables that already hold their defaults. The
 * readers return quietly on an absent key and send a wrong type to Fail, so a caller can read a
 * whole configuration without checks and ask Succeeded once at the end. Ranged numbers all pass
 * through InRange, where a value outside the limits is only logged and does not make Succeeded
 * false.
 */
#include "content/ConfigReader.h"

#include <cstdio>
#include <utility>

#include "engine/io/Log.h"

namespace content {

using engine::JsonValue;

namespace {

// 1e+300, 2.5, 60: as short as the number allows.
std::string Shown(double value) {
    // Ten digits with sign, point and exponent, as in -1.234567891e-308, take 17 characters, so 32
    // is enough.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

ConfigReader::ConfigReader(std::string fileName) : fileName_(std::move(fileName)) {}

// Static, so it reports through `error` and not through a reader's own first error. `root` is
// written only on success.
bool ConfigReader::ParseObject(std::string_view text, const std::string& fileName,
                               const std::string& what, JsonValue* root, std::string* error) {
    engine::JsonParseResult parsed = JsonValue::Parse(text);
    if (!parsed.ok) {
        if (error) *error = fileName + ": " + parsed.error;
        return false;
    }
    if (!parsed.value.IsObject()) {
        if (error) *error = fileName + ": " + what + " should be an object";
        return false;
    }
    *root = std::move(parsed.value);
    return true;
}

// Example: with limits 0 to 60 and a default of 2.5, a value of 75 is logged and gives nothing, so
// the caller's output stays 2.5. `fallback` serves only the text of that warning.
std::optional<double> ConfigReader::InRange(const JsonValue& parent, const std::string& path,
                                            const std::string& key, double min, double max,
                                            double fallback) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return std::nullopt;
    if (!v.IsNumber()) {
        Fail(path + key, "a number", v);
        return std::nullopt;
    }
    const double value = v.AsDouble();
    // Both limits are allowed. Written as a negated test so that NaN, which fails every
    // comparison, is refused too.
    if (!(value >= min && value <= max)) {
        engine::Log::Warning(fileName_ + ": \"" + path + key + "\" is " + Shown(value) +
                             ", outside " + Shown(min) + " to " + Shown(max) + "; the default " +
                             Shown(fallback) + " is used");
        return std::nullopt;
    }
    return value;
}

void ConfigReader::Number(const JsonValue& parent, const std::string& path, const std::string& key,
                          double* out, double min, double max) {
    if (auto value = InRange(parent, path, key, min, max, *out)) *out = *value;
}

void ConfigReader::Number(const JsonValue& parent, const std::string& path, const std::string& key,
                          float* out, double min, double max) {
    if (auto value = InRange(parent, path, key, min, max, *out)) *out = static_cast<float>(*value);
}

void ConfigReader::Seconds(const JsonValue& parent, const std::string& path, const std::string& key,
                           double* out, double maxSeconds) {
    Number(parent, path, key, out, 0.0, maxSeconds);
}

void ConfigReader::Integer(const JsonValue& parent, const std::string& path, const std::string& key,
                           int* out, int min, int max) {
    // The range is tested on the double first, so a number such as 1e+300 never reaches the
    // conversion to int.
    if (auto value = InRange(parent, path, key, min, max, *out)) {
        *out = parent[key].AsInt32();
    }
}

// Without limits, any number goes straight to the conversion.
void ConfigReader::Integer(const JsonValue& parent, const std::string& path, const std::string& key,
                           int* out) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return;
    if (!v.IsNumber()) return Fail(path + key, "a number", v);
    *out = v.AsInt32();
}

void ConfigReader::Bool(const JsonValue& parent, const std::string& path, const std::string& key,
                        bool* out) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return;
    if (!v.IsBool()) return Fail(path + key, "a boolean", v);
    *out = v.AsBool();
}

void ConfigReader::String(const JsonValue& parent, const std::string& path, const std::string& key,
                          std::string* out) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return;
    if (!v.IsString()) return Fail(path + key, "a string", v);
    *out = v.AsString();
}

JsonValue ConfigReader::Object(const JsonValue& parent, const std::string& path,
                               const std::string& key) {
    JsonValue v = parent[key];
    if (!v.IsAbsent() && !v.IsObject()) Fail(path + key, "an object", v);
    // A value of the wrong type is returned as well. The caller can go on reading from it, because
    // the error is already recorded and later ones do not replace it.
    return v;
}

void ConfigReader::Fail(const std::string& key, const std::string& wanted, const JsonValue& got) {
    Fail(key, wanted, got.TypeName());
}

void ConfigReader::Fail(const std::string& key, const std::string& wanted, const std::string& got) {
    // The first mismatch wins; later ones are dropped.
    if (!error_.empty()) return;
    error_ = fileName_ + ": \"" + key + "\" should be " + wanted + ", not " + got;
}

bool ConfigReader::Succeeded(std::string* error) const {
    if (error_.empty()) return true;
    if (error) *error = error_;
    return false;
}

}  // namespace content

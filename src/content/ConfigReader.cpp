/*
 * Reads typed values out of parsed JSON and gathers errors instead of stopping at them.
 * ParseObject produces the root, the typed readers then take one key each, and Succeeded is asked
 * once at the end. The readers share error_, which holds the first mismatch, so callers need no
 * check after each key.
 */
#include "content/ConfigReader.h"

#include <utility>

namespace content {

using engine::JsonValue;

ConfigReader::ConfigReader(std::string fileName) : fileName_(std::move(fileName)) {}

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
    // Reached only on success; on either failure *root is left as it was.
    return true;
}

void ConfigReader::Number(const JsonValue& parent, const std::string& path, const std::string& key,
                          double* out) {
    JsonValue v = parent[key];
    // Tested before the type, since an absent key is allowed and must not be reported as a
    // mismatch.
    if (v.IsAbsent()) return;
    if (!v.IsNumber()) return Fail(path + key, "a number", v);
    *out = v.AsDouble();
}

void ConfigReader::Number(const JsonValue& parent, const std::string& path, const std::string& key,
                          float* out) {
    // Starts from the current value, so an absent or mistyped key writes the same float back.
    double d = *out;
    Number(parent, path, key, &d);
    *out = static_cast<float>(d);
}

void ConfigReader::Seconds(const JsonValue& parent, const std::string& path, const std::string& key,
                           double* out) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return;
    if (!v.IsNumber()) return Fail(path + key, "a number", v);
    // Zero passes, as a delay of nothing is valid.
    if (v.AsDouble() < 0.0) {
        return Fail(path + key, "a number of seconds from 0 up", "a negative number");
    }
    *out = v.AsDouble();
}

void ConfigReader::Integer(const JsonValue& parent, const std::string& path, const std::string& key,
                           int* out) {
    JsonValue v = parent[key];
    if (v.IsAbsent()) return;
    // Only the type is checked here; a fraction or a large number is left to AsInt32.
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
    // A value of the wrong type is still returned so that reading can go on; the error recorded
    // here makes Succeeded false in the end.
    if (!v.IsAbsent() && !v.IsObject()) Fail(path + key, "an object", v);
    return v;
}

void ConfigReader::Fail(const std::string& key, const std::string& wanted, const JsonValue& got) {
    Fail(key, wanted, got.TypeName());
}

void ConfigReader::Fail(const std::string& key, const std::string& wanted, const std::string& got) {
    // Later mismatches are dropped. For -2 at "delay" under "ads." in a.json the text is: a.json:
    // "ads.delay" should be a number of seconds from 0 up, not a negative number.
    if (!error_.empty()) return;
    error_ = fileName_ + ": \"" + key + "\" should be " + wanted + ", not " + got;
}

// On false, the keys that did read well have already been written to their outputs.
bool ConfigReader::Succeeded(std::string* error) const {
    if (error_.empty()) return true;
    if (error) *error = error_;
    return false;
}

}  // namespace content

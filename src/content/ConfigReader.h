#pragma once

#include <string>
#include <string_view>

#include "engine/io/JsonValue.h"

namespace content {

// Reads known keys of a JSON configuration with their type checked. An absent key leaves its
// output as it was; the first mismatch is kept as the error, as
// `<fileName>: "<path><key>" should be <wanted>, not <got>`. `path` is the dotted prefix of
// `parent` ("" at the root, "ads." below "ads").
class ConfigReader {
public:
    explicit ConfigReader(std::string fileName);

    // Parses `text` into `root`, which must be an object; otherwise false, with the error as
    // `<fileName>: <parse error>` or `<fileName>: <what> should be an object`.
    static bool ParseObject(std::string_view text, const std::string& fileName,
                            const std::string& what, engine::JsonValue* root, std::string* error);

    void Number(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                double* out);
    void Number(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                float* out);
    // A number that may not be negative: a delay or a duration.
    void Seconds(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                 double* out);
    void Integer(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                 int* out);
    void Bool(const engine::JsonValue& parent, const std::string& path, const std::string& key,
              bool* out);
    void String(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                std::string* out);
    // An object member that is absent reads as an absent object (every key keeps its default).
    engine::JsonValue Object(const engine::JsonValue& parent, const std::string& path,
                             const std::string& key);

    void Fail(const std::string& key, const std::string& wanted, const engine::JsonValue& got);
    void Fail(const std::string& key, const std::string& wanted, const std::string& got);
    const std::string& error() const { return error_; }
    // True when every key read well; otherwise false, with the first mismatch in `error`.
    bool Succeeded(std::string* error) const;

private:
    std::string fileName_;
    std::string error_;
};

}  // namespace content

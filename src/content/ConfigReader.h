#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonValue.h"

namespace content {

// Reads known keys of a JSON configuration with their type checked. An absent key leaves its
// output as it was; the first mismatch is kept as the error, as
// `<fileName>: "<path><key>" should be <wanted>, not <got>`. `path` is the dotted prefix of
// `parent` ("" at the root, "ads." below "ads"). A number given a range that lies outside it
// leaves its output at the default too, with one warning:
// `<fileName>: "<path><key>" is <value>, outside <min> to <max>; the default <default> is used`.
class ConfigReader {
public:
    explicit ConfigReader(std::string fileName);

    // Parses `text` into `root`, which must be an object; otherwise false, with the error as
    // `<fileName>: <parse error>` or `<fileName>: <what> should be an object`.
    static bool ParseObject(std::string_view text, const std::string& fileName,
                            const std::string& what, engine::JsonValue* root, std::string* error);

    void Number(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                double* out, double min, double max);
    void Number(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                float* out, double min, double max);
    // A delay or a duration: from 0 to `maxSeconds`.
    void Seconds(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                 double* out, double maxSeconds);
    void Integer(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                 int* out);
    void Integer(const engine::JsonValue& parent, const std::string& path, const std::string& key,
                 int* out, int min, int max);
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
    // The number at `key` when it is one and lies in [min, max]; absent, the wrong type (kept as
    // the error) or out of range (warned about) give nothing.
    std::optional<double> InRange(const engine::JsonValue& parent, const std::string& path,
                                  const std::string& key, double min, double max, double fallback);

    std::string fileName_;
    std::string error_;
};

}  // namespace content

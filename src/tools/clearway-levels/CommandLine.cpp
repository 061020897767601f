/*
 * Turns a command's words into positional arguments and named options, then answers typed
 * questions about them. Parse fills both stores and checks names against the caller's two sets;
 * Value and Int read the result later, so a malformed number is reported only when Int asks for
 * it.
 */
#include "CommandLine.h"

#include <charconv>
#include <system_error>

namespace levels {

std::optional<int64_t> ParseWhole(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or spaces. "12x" stops before the end and
    // a number too large for 64 bits sets ec, so both give nullopt.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool CommandLine::Parse(const std::vector<std::string>& args,
                        const std::set<std::string>& withValue, const std::set<std::string>& flags,
                        std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            positional_.push_back(arg);
        } else if (withValue.count(arg)) {
            if (i + 1 >= args.size()) {
                *error = arg + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, even if it starts with "--". A
            // repeated option keeps its last value.
            values_[arg] = args[++i];
        } else if (flags.count(arg)) {
            values_[arg] = "";
        } else {
            *error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

// The fallback is returned as given, without a check against `minimum`. On failure `*out` is left
// untouched.
bool CommandLine::Int(const std::string& name, int64_t minimum, int64_t fallback, int64_t* out,
                      std::string* error) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        *out = fallback;
        return true;
    }
    const auto value = ParseWhole(it->second);
    if (!value || *value < minimum) {
        *error = name + " needs a whole number of at least " + std::to_string(minimum) + ", not '" +
                 it->second + "'";
        return false;
    }
    *out = *value;
    return true;
}

}  // namespace levels

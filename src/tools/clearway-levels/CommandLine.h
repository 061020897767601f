#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levels {

/// The arguments of one command: positional words and "--name value" / "--flag" options.
class CommandLine {
public:
    /// Splits `args` (the words after the command). `withValue` names the options that take a
    /// value, `flags` those that do not. False with `*error` for an unknown option or a missing
    /// value.
    bool Parse(const std::vector<std::string>& args, const std::set<std::string>& withValue,
               const std::set<std::string>& flags, std::string* error);

    const std::vector<std::string>& positional() const { return positional_; }
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::string Value(const std::string& name, const std::string& fallback) const;

    /// The value of `name` as a whole number of at least `minimum`; `fallback` when absent.
    /// False with `*error` when present but not such a number.
    bool Int(const std::string& name, int64_t minimum, int64_t fallback, int64_t* out,
             std::string* error) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
};

/// A whole number written in decimal, nothing else.
std::optional<int64_t> ParseWhole(const std::string& text);

}  // namespace levels

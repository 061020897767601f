#include "GameScript.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/io/TextFile.h"

namespace sim {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const std::string& text) {
    double value = -1.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 ||
        value > kMaxWaitSeconds) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool ParseScript(std::string_view script, std::vector<ScriptAction>* out, std::string* error) {
    std::istringstream in{std::string(script)};
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string where = "script line " + std::to_string(line) + ": ";
        ScriptAction action;
        action.line = line;
        if (w[0] == "press") {
            if (w.size() != 2) {
                *error = where + "press takes one button name";
                return false;
            }
            action.kind = ScriptAction::Kind::PRESS;
            action.name = w[1];
        } else if (w[0] == "tap") {
            const auto x = w.size() == 3 ? ParseInt(w[1]) : std::nullopt;
            const auto y = w.size() == 3 ? ParseInt(w[2]) : std::nullopt;
            if (!x || !y || *x < 0 || *y < 0) {
                *error = where + "tap takes a cell as two whole numbers of at least 0: tap X Y";
                return false;
            }
            action.kind = ScriptAction::Kind::TAP;
            action.x = *x;
            action.y = *y;
        } else if (w[0] == "wait") {
            const auto seconds = w.size() == 2 ? ParseSeconds(w[1]) : std::nullopt;
            if (!seconds) {
                *error = where + "wait takes a number of seconds from 0 to 3600";
                return false;
            }
            action.kind = ScriptAction::Kind::WAIT;
            action.seconds = *seconds;
        } else if (w[0] == "settle") {
            if (w.size() != 1) {
                *error = where + "settle takes nothing";
                return false;
            }
            action.kind = ScriptAction::Kind::SETTLE;
        } else if (w[0] == "restart") {
            if (w.size() != 1) {
                *error = where + "restart takes nothing";
                return false;
            }
            action.kind = ScriptAction::Kind::RESTART;
        } else {
            *error = where + "unknown action '" + w[0] + "' (press, tap, wait, settle or restart)";
            return false;
        }
        out->push_back(action);
    }
    return true;
}

bool ReadScript(const std::string& path, std::vector<ScriptAction>* out, std::string* error) {
    std::string text;
    const bool read =
        path == "-" ? engine::TextFile::ReadStream(STDIN_FILENO, "standard input", &text, error)
                    : engine::TextFile::ReadAll(path, &text, error);
    if (!read) {
        // "cannot read the script <path>: <reason>", as for any file the sim cannot use.
        const std::string_view prefix = "cannot read ";
        if (error->rfind(prefix, 0) == 0)
            *error = "cannot read the script " + error->substr(prefix.size());
        return false;
    }
    if (!ParseScript(text, out, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

}  // namespace sim

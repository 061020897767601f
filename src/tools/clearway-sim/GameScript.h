#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

/// One line of a game script.
struct ScriptAction {
    enum class Kind { PRESS, TAP, WAIT, SETTLE, RESTART } kind = Kind::SETTLE;
    int line = 0;
    std::string name;
    int x = 0;
    int y = 0;
    double seconds = 0.0;
};

/// The longest single wait a script may ask for.
inline constexpr double kMaxWaitSeconds = 3600.0;

/// The script's lines "press NAME", "tap X Y", "wait SECONDS", "settle" and "restart" ('#'
/// starts a comment) into `*out`; false with `*error` = "script line L: ..." at the first bad line.
bool ParseScript(std::string_view text, std::vector<ScriptAction>* out, std::string* error);

/// The script at `path` ("-" for standard input) read within the file size limit, then parsed:
/// false with `*error` naming the file and the fault.
bool ReadScript(const std::string& path, std::vector<ScriptAction>* out, std::string* error);

}  // namespace sim

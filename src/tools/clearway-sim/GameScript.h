#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"

namespace sim {

/// One line of a game script.
struct ScriptAction {
    enum class Kind { PRESS, TAP, WAIT, SETTLE, CLOCK, ZONE, RESTART } kind = Kind::SETTLE;
    int line = 0;
    std::string name;
    int x = 0;
    int y = 0;
    double seconds = 0.0;
    // CLOCK: how far the player sets the clock; ZONE: the new zone's offset from UTC.
    engine::TimeSpan span;
};

/// The longest single wait a script may ask for.
inline constexpr double kMaxWaitSeconds = 3600.0;

/// The script's lines "press NAME", "tap X Y", "wait SECONDS", "settle", "clock +SECONDS",
/// "clock -SECONDS", "tz ZONE" and "restart" ('#' starts a comment) into `*out`; false with
/// `*error` = "script line L: ..." at the first bad line.
bool ParseScript(std::string_view text, std::vector<ScriptAction>* out, std::string* error);

/// The script at `path` ("-" for standard input) read within the file size limit, then parsed:
/// false with `*error` naming the file and the fault.
bool ReadScript(const std::string& path, std::vector<ScriptAction>* out, std::string* error);

/// "UTC", "Z", "+HH:MM", "-HH:MM", "+H", "UTC+H", "UTC-HH:MM": the zone's offset from UTC, at
/// most 14 hours.
std::optional<engine::TimeSpan> ParseZone(std::string text);

struct ClockStart {
    engine::DateTime local;
    engine::TimeSpan utcOffset;
};

/// YYYY-MM-DDTHH:MM[:SS] then an optional zone (Z, +HH:MM, -HH:MM): the local time there and
/// the zone.
std::optional<ClockStart> ParseIsoTime(const std::string& text);

/// A calendar date YYYY-MM-DD, as a local midnight; nothing for text that is not a real date.
std::optional<engine::DateTime> ParseIsoDate(const std::string& text);
/// The clock `clock` moved to the local date `date`, keeping its time of day and zone.
ClockStart OnDate(const ClockStart& clock, engine::DateTime date);

}  // namespace sim

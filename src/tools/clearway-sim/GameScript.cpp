/*
 * Turns script text, dates and zones into typed values and carries out none of them. ReadScript
 * loads the text and hands it to ParseScript, which splits it into lines and words and appends one
 * ScriptAction for each line that holds any words. ParseZone serves both the tz action and
 * ParseIsoTime, and ParseIsoDate reuses ParseIsoTime, so the formats share one set of checks. No
 * state is kept between calls: bad input comes back as an empty optional, or as false with a
 * message.
 */
#include "GameScript.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <system_error>

#include "TapList.h"
#include "engine/io/TextFile.h"

namespace sim {

namespace {

// The furthest a script may set the clock at once, and the widest zone offset.
constexpr double kMaxClockShiftSeconds = 3650.0 * 86400.0;
constexpr int kMaxZoneMinutes = 14 * 60;

// Takes exactly `count` decimal digits, so a sign or a space is refused. `*out` is written only on
// success. The callers ask for at most four digits, which keeps `value` far from overflow.
bool ParseDigits(const std::string& text, size_t at, size_t count, int* out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
}

std::optional<double> ParseSeconds(const std::string& text, double most = kMaxWaitSeconds) {
    double value = -1.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", hence the isfinite test, and it stops at the first
    // character it cannot use, hence `ptr != end`: "2s" is refused rather than read as 2.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 ||
        value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// "UTC", "Z", "+HH:MM", "-HH:MM", "+H", "UTC+H", "UTC-HH:MM": the zone's offset from UTC.
std::optional<engine::TimeSpan> ParseZone(std::string text) {
    // Once "UTC" is cut off, the rest is read like a bare offset: "UTC+2" becomes "+2", and "UTC"
    // alone leaves an empty text, which means no offset.
    if (text.rfind("UTC", 0) == 0) text = text.substr(3);
    if (text.empty() || text == "Z") return engine::TimeSpan();
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    const std::string rest = text.substr(1);
    int hours = 0;
    int minutes = 0;
    const size_t colon = rest.find(':');
    const std::string h = rest.substr(0, colon);
    if (h.empty() || h.size() > 2 || !ParseDigits(h, 0, h.size(), &hours)) return std::nullopt;
    // After a colon exactly two digits must follow: "+5:30" is read, "+5:3" is not. "+0530" has
    // already failed above, as its hour part is four characters long.
    if (colon != std::string::npos &&
        (rest.size() != colon + 3 || !ParseDigits(rest, colon + 1, 2, &minutes) || minutes > 59)) {
        return std::nullopt;
    }
    // The sign is applied to the sum so that the minutes follow the hours: "-03:30" gives 210,
    // then -210. The limit is checked before that and so holds alike on both sides of UTC.
    const int total = hours * 60 + minutes;
    if (total > kMaxZoneMinutes) return std::nullopt;
    return engine::TimeSpan::FromMinutes(sign * total);
}

// YYYY-MM-DDTHH:MM[:SS] then an optional zone: the local time there and the zone.
std::optional<ClockStart> ParseIsoTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must come first: the fixed positions read after it, up to index 15, exist
    // only in a text of at least 16 characters.
    if (text.size() < 16 || !ParseDigits(text, 0, 4, &year) || text[4] != '-' ||
        !ParseDigits(text, 5, 2, &month) || text[7] != '-' || !ParseDigits(text, 8, 2, &day) ||
        text[10] != 'T' || !ParseDigits(text, 11, 2, &hour) || text[13] != ':' ||
        !ParseDigits(text, 14, 2, &minute)) {
        return std::nullopt;
    }
    // `at` marks where the zone begins: 16 without seconds, 19 with them.
    size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!ParseDigits(text, at + 1, 2, &second)) return std::nullopt;
        at += 3;
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    const engine::DateTime local =
        engine::DateTime::FromDate(year, month, day, hour, minute, second);
    // A day past the month's end (31 April) carries over: refuse it instead.
    if (local.Day() != day) return std::nullopt;
    const std::optional<engine::TimeSpan> zone =
        at == text.size() ? engine::TimeSpan() : ParseZone(text.substr(at));
    // ParseZone would accept a leading "UTC", but a time takes only Z or a signed offset, so that
    // spelling is turned away here.
    if (!zone || (at < text.size() && text.compare(at, 3, "UTC") == 0)) return std::nullopt;
    return ClockStart{local, *zone};
}

std::optional<engine::DateTime> ParseIsoDate(const std::string& text) {
    // The date part of a time: the same reader, the same checks.
    if (text.size() != 10) return std::nullopt;
    // With exactly ten characters checked, the added "T" lands at index 10, where ParseIsoTime
    // expects it, and the text cannot bring its own time or zone.
    const std::optional<ClockStart> midnight = ParseIsoTime(text + "T00:00");
    if (!midnight) return std::nullopt;
    return midnight->local;
}

// Only the year, month and day of `date` are used; a time of day it carries is dropped.
ClockStart OnDate(const ClockStart& clock, engine::DateTime date) {
    const engine::DateTime local =
        engine::DateTime::FromDate(date.Year(), date.Month(), date.Day(), clock.local.Hour(),
                                   clock.local.Minute(), clock.local.Second());
    return ClockStart{local, clock.utcOffset};
}

// Appends to `*out` without clearing it, and on failure the actions of the earlier lines stay
// there, so the list counts only when the result is true. Blank and comment lines still advance
// the line number.
bool ParseScript(std::string_view script, std::vector<ScriptAction>* out, std::string* error) {
    std::istringstream in{std::string(script)};
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // The comment is cut before the words are counted, so "wait 2 # pause" has two words and
        // passes.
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
            // The word count guards w[1] and w[2]; a wrong count ends in the same message as a bad
            // number.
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
        } else if (w[0] == "clock") {
            // The sign is required and stripped because ParseSeconds refuses negative values and
            // from_chars takes no '+'. "-90" is read as 90 and negated below; "+-5" fails, as "-5"
            // is left.
            const bool signedText = w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-');
            const auto seconds =
                signedText ? ParseSeconds(w[1].substr(1), kMaxClockShiftSeconds) : std::nullopt;
            if (!seconds) {
                *error = where + "clock takes +SECONDS or -SECONDS, at most 10 years";
                return false;
            }
            action.kind = ScriptAction::Kind::CLOCK;
            action.span = engine::TimeSpan::FromSeconds(w[1][0] == '-' ? -*seconds : *seconds);
        } else if (w[0] == "tz") {
            const auto zone = w.size() == 2 ? ParseZone(w[1]) : std::nullopt;
            if (!zone) {
                *error = where + "tz takes a zone: UTC, +HH:MM or -HH:MM, at most 14 hours";
                return false;
            }
            action.kind = ScriptAction::Kind::ZONE;
            action.span = *zone;
        } else if (w[0] == "restart") {
            if (w.size() != 1) {
                *error = where + "restart takes nothing";
                return false;
            }
            action.kind = ScriptAction::Kind::RESTART;
        } else {
            *error = where + "unknown action '" + w[0] +
                     "' (press, tap, wait, settle, clock, tz or restart)";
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
        // Only the known opening is reworded; a message that starts differently is passed on
        // unchanged.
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

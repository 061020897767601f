// clearway-sim: plays one level file headless through the game's own scene and prints what is
// left as one JSON object.
//
//   clearway-sim LEVEL.json [--taps "x,y x,y ..."] [--solution] [--interval SECONDS]
//
// It taps the given cells (or the file's own "solution" steps) in order, letting every
// animation settle between taps, or waiting exactly SECONDS between them with --interval. After
// the last tap the board settles and, when no move is left, the out-of-moves wait runs out. The
// object holds "state" (the game state's name), "moves", "remainBlocks", "taps", the "tiles",
// "saws" and "rotators" on the board with their cells (and directions, arms and carried pieces),
// and "log": every log line of the run in order.

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "SimSession.h"
#include "TapList.h"
#include "game/configs/LevelFile.h"

namespace {

constexpr const char* kUsage =
    "usage: clearway-sim LEVEL.json [--taps \"x,y x,y ...\"] [--solution] [--interval SECONDS]\n"
    "  --taps        the cells to tap, in order, as column,row pairs (0,0 is the top left)\n"
    "  --solution    tap the file's own solution steps instead\n"
    "  --interval S  seconds between taps (default: let every animation settle)\n"
    "       clearway-sim --game [--level N] [--level-file FILE] [--coins C] [--hammers H]\n"
    "                    [--bombs B] [--clock ISO-TIME] --script FILE|-\n"
    "  --game        play the whole game from the home screen, following the script\n"
    "  --level N     the level to start at, 1 for the first (default 1)\n"
    "  --level-file  the board played for level N instead of the catalogue's\n"
    "  --coins, --hammers, --bombs  the stock to start with (default 100, 3, 3)\n"
    "  --clock T     the device's clock at the start, YYYY-MM-DDTHH:MM[:SS] local time with\n"
    "                an optional zone, Z or +HH:MM / -HH:MM (default 2024-05-01T10:00:00Z)\n"
    "  --script      the script file, or - for standard input; one action a line:\n"
    "                press NAME | tap X Y | wait SECONDS | settle   (# starts a comment)\n"
    "                clock +SECONDS | clock -SECONDS   the player sets the clock forward or back\n"
    "                tz ZONE   the device moves to zone UTC, +HH:MM or -HH:MM (UTC+H also)\n"
    "                (wait moves the clock with the game's time; clock and tz pass no time)\n";

// The longest any one tap's animations may take to settle.
constexpr double kSettleSeconds = 30.0;

int Usage(const std::string& problem) {
    std::cerr << "clearway-sim: " << problem << "\n" << kUsage;
    return 2;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The furthest a script may set the clock at once, and the widest zone offset.
constexpr double kMaxClockShiftSeconds = 3650.0 * 86400.0;
constexpr int kMaxZoneMinutes = 14 * 60;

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

// "UTC", "Z", "+HH:MM", "-HH:MM", "+H", "UTC+H", "UTC-HH:MM": the zone's offset from UTC.
std::optional<engine::TimeSpan> ParseZone(std::string text) {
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
    if (colon != std::string::npos &&
        (rest.size() != colon + 3 || !ParseDigits(rest, colon + 1, 2, &minutes) || minutes > 59)) {
        return std::nullopt;
    }
    const int total = hours * 60 + minutes;
    if (total > kMaxZoneMinutes) return std::nullopt;
    return engine::TimeSpan::FromMinutes(sign * total);
}

struct ClockStart {
    engine::DateTime local;
    engine::TimeSpan utcOffset;
};

// YYYY-MM-DDTHH:MM[:SS] then an optional zone: the local time there and the zone.
std::optional<ClockStart> ParseIsoTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 16 || !ParseDigits(text, 0, 4, &year) || text[4] != '-' ||
        !ParseDigits(text, 5, 2, &month) || text[7] != '-' || !ParseDigits(text, 8, 2, &day) ||
        text[10] != 'T' || !ParseDigits(text, 11, 2, &hour) || text[13] != ':' ||
        !ParseDigits(text, 14, 2, &minute)) {
        return std::nullopt;
    }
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
    if (!zone || (at < text.size() && text.compare(at, 3, "UTC") == 0)) return std::nullopt;
    return ClockStart{local, *zone};
}

// One line of a game script.
struct Action {
    enum class Kind { PRESS, TAP, WAIT, SETTLE, CLOCK, ZONE } kind = Kind::SETTLE;
    int line = 0;
    std::string name;
    int x = 0;
    int y = 0;
    double seconds = 0.0;
    engine::TimeSpan span;
};

// The longest single wait a script may ask for.
constexpr double kMaxWaitSeconds = 3600.0;

std::optional<double> ParseSeconds(const std::string& text, double most = kMaxWaitSeconds) {
    double value = -1.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0.0 ||
        value > most) {
        return std::nullopt;
    }
    return value;
}

bool ParseScript(std::istream& in, std::vector<Action>* out, std::string* error) {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const std::string where = "script line " + std::to_string(line) + ": ";
        Action action;
        action.line = line;
        if (w[0] == "press") {
            if (w.size() != 2) {
                *error = where + "press takes one button name";
                return false;
            }
            action.kind = Action::Kind::PRESS;
            action.name = w[1];
        } else if (w[0] == "tap") {
            const auto x = w.size() == 3 ? ParseInt(w[1]) : std::nullopt;
            const auto y = w.size() == 3 ? ParseInt(w[2]) : std::nullopt;
            if (!x || !y || *x < 0 || *y < 0) {
                *error = where + "tap takes a cell as two whole numbers of at least 0: tap X Y";
                return false;
            }
            action.kind = Action::Kind::TAP;
            action.x = *x;
            action.y = *y;
        } else if (w[0] == "wait") {
            const auto seconds = w.size() == 2 ? ParseSeconds(w[1]) : std::nullopt;
            if (!seconds) {
                *error = where + "wait takes a number of seconds from 0 to 3600";
                return false;
            }
            action.kind = Action::Kind::WAIT;
            action.seconds = *seconds;
        } else if (w[0] == "settle") {
            if (w.size() != 1) {
                *error = where + "settle takes nothing";
                return false;
            }
            action.kind = Action::Kind::SETTLE;
        } else if (w[0] == "clock") {
            const bool signedText = w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-');
            const auto seconds =
                signedText ? ParseSeconds(w[1].substr(1), kMaxClockShiftSeconds) : std::nullopt;
            if (!seconds) {
                *error = where + "clock takes +SECONDS or -SECONDS, at most 10 years";
                return false;
            }
            action.kind = Action::Kind::CLOCK;
            action.span = engine::TimeSpan::FromSeconds(w[1][0] == '-' ? -*seconds : *seconds);
        } else if (w[0] == "tz") {
            const auto zone = w.size() == 2 ? ParseZone(w[1]) : std::nullopt;
            if (!zone) {
                *error = where + "tz takes a zone: UTC, +HH:MM or -HH:MM, at most 14 hours";
                return false;
            }
            action.kind = Action::Kind::ZONE;
            action.span = *zone;
        } else {
            *error =
                where + "unknown action '" + w[0] + "' (press, tap, wait, settle, clock or tz)";
            return false;
        }
        out->push_back(action);
    }
    return true;
}

int RunGame(const std::vector<std::string>& args) {
    sim::SimSession::GameStart start;
    std::optional<std::string> levelFile;
    std::optional<std::string> scriptPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--game") continue;
        if (arg != "--level" && arg != "--level-file" && arg != "--coins" && arg != "--hammers" &&
            arg != "--bombs" && arg != "--script" && arg != "--clock") {
            if (arg.rfind("--", 0) == 0) return Usage("unknown option '" + arg + "' with --game");
            return Usage("--game takes no level file of its own, not '" + arg +
                         "' (use --level-file)");
        }
        if (i + 1 >= args.size()) return Usage(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--level-file") {
            levelFile = value;
        } else if (arg == "--script") {
            scriptPath = value;
        } else if (arg == "--clock") {
            const std::optional<ClockStart> clock = ParseIsoTime(value);
            if (!clock) {
                return Usage("--clock needs a time such as 2024-05-01T10:00:00+02:00, not '" +
                             value + "'");
            }
            start.clock = clock->local;
            start.utcOffset = clock->utcOffset;
        } else {
            const auto number = ParseInt(value);
            const int least = arg == "--level" ? 1 : 0;
            if (!number || *number < least) {
                return Usage(arg + " needs a whole number of at least " + std::to_string(least) +
                             ", not '" + value + "'");
            }
            if (arg == "--level") start.level = *number;
            if (arg == "--coins") start.coins = *number;
            if (arg == "--hammers") start.hammers = *number;
            if (arg == "--bombs") start.bombs = *number;
        }
    }
    if (!scriptPath) return Usage("--game needs a --script");

    std::vector<Action> actions;
    std::string error;
    bool parsed = false;
    if (*scriptPath == "-") {
        parsed = ParseScript(std::cin, &actions, &error);
    } else {
        std::ifstream file(*scriptPath);
        if (!file) return Usage("cannot read the script '" + *scriptPath + "'");
        parsed = ParseScript(file, &actions, &error);
    }
    if (!parsed) return Usage(*scriptPath + ": " + error);

    std::string levelPath = game::LevelFile::Path(start.level);
    if (levelFile) {
        game::LevelData board;
        if (!game::LevelFile::ReadFile(*levelFile, &board, &error)) {
            std::cerr << "clearway-sim: " << error << "\n";
            return 1;
        }
        start.board = board;
        levelPath = *levelFile;
    }

    sim::SimSession session;
    if (!session.StartGame(start, &error)) {
        std::cerr << "clearway-sim: " << error << "\n";
        return 1;
    }
    std::vector<int> taps;
    std::vector<sim::SimSession::RefusedPress> refused;
    for (const Action& action : actions) {
        switch (action.kind) {
            case Action::Kind::PRESS:
                if (std::string why = session.Press(action.name); !why.empty()) {
                    refused.push_back({action.line, action.name, why});
                }
                break;
            case Action::Kind::TAP:
                session.TapCell(action.x, action.y);
                taps.push_back(action.x);
                taps.push_back(action.y);
                break;
            case Action::Kind::WAIT:
                session.Wait(action.seconds);
                break;
            case Action::Kind::SETTLE:
                session.SettleGame(kSettleSeconds);
                break;
            case Action::Kind::CLOCK:
                session.SetClockBy(action.span);
                break;
            case Action::Kind::ZONE:
                session.MoveToZone(action.span);
                break;
        }
    }
    std::cout << session.GameReportJson(levelPath, taps, refused);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--game") return RunGame(args);
    }
    std::optional<std::string> path;
    std::optional<std::string> tapsText;
    std::optional<double> interval;
    bool solution = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--taps" || arg == "--interval") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--taps") {
                tapsText = value;
                continue;
            }
            double seconds = -1.0;
            const auto [ptr, ec] =
                std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec != std::errc() || ptr != value.data() + value.size() || !(seconds >= 0.0) ||
                !std::isfinite(seconds)) {
                return Usage("--interval needs a number of seconds of at least 0, not '" + value +
                             "'");
            }
            interval = seconds;
        } else if (arg == "--solution") {
            solution = true;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option '" + arg + "'");
        } else if (path) {
            return Usage("one level file only, not also '" + arg + "'");
        } else {
            path = arg;
        }
    }
    if (!path) return Usage("no level file given");
    if (solution && tapsText) return Usage("--taps and --solution exclude each other");

    game::LevelData level;
    std::string error;
    if (!game::LevelFile::ReadFile(*path, &level, &error)) {
        std::cerr << "clearway-sim: " << error << "\n";
        return 1;
    }
    std::vector<int> taps;
    if (tapsText && !sim::ParseTaps(*tapsText, &taps, &error)) return Usage(error);
    if (solution) {
        for (const game::NodeComponent& step : level.solution) {
            taps.push_back(step.posX);
            taps.push_back(step.posY);
        }
    }
    for (size_t i = 0; i + 1 < taps.size(); i += 2) {
        if (taps[i] < 0 || taps[i + 1] < 0 || taps[i] >= level.sizeWidth ||
            taps[i + 1] >= level.sizeHeight) {
            const std::string cell = std::to_string(taps[i]) + "," + std::to_string(taps[i + 1]);
            const std::string size =
                std::to_string(level.sizeWidth) + " x " + std::to_string(level.sizeHeight);
            if (solution) {
                std::cerr << "clearway-sim: " << *path << ": solution step " << cell
                          << " lies off the " << size << " board\n";
                return 1;
            }
            return Usage("--taps: " + cell + " lies off the " + size + " board");
        }
    }

    sim::SimSession session;
    if (!session.Start(level, &error)) {
        std::cerr << "clearway-sim: " << *path << ": " << error << "\n";
        return 1;
    }
    for (size_t i = 0; i + 1 < taps.size(); i += 2) {
        session.TapCell(taps[i], taps[i + 1]);
        if (interval) {
            session.Frames(static_cast<int>(std::lround(*interval / sim::SimSession::kFrameTime)));
        } else {
            session.Settle(kSettleSeconds);
        }
    }
    session.Settle(kSettleSeconds);
    session.FinishOutOfMoves();
    std::cout << session.ReportJson(*path, taps);
    return 0;
}

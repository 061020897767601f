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
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "GameScript.h"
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
    "                    [--bombs B] [--undos U] [--hints H] [--clock ISO-TIME]\n"
    "                    [--date YYYY-MM-DD] --script FILE|-\n"
    "  --game        play the whole game from the home screen, following the script\n"
    "  --level N     the level to start at, 1 for the first (default 1)\n"
    "  --level-file  the board played for level N instead of the catalogue's\n"
    "  --coins, --hammers, --bombs, --undos, --hints\n"
    "                the stock to start with (default 100, 3, 3, 3, 3)\n"
    "  --clock T     the device's clock at the start, YYYY-MM-DDTHH:MM[:SS] local time with\n"
    "                an optional zone, Z or +HH:MM / -HH:MM (default 2024-05-01T10:00:00Z)\n"
    "  --date D      the device's local date at the start, at the time of day and in the zone\n"
    "                of --clock (or 10:00 UTC); with --clock both must name the same date\n"
    "  --script      the script file, or - for standard input; one action a line:\n"
    "                press NAME | tap X Y | wait SECONDS | settle | restart   (# starts a "
    "comment)\n"
    "                clock +SECONDS | clock -SECONDS   the player sets the clock forward or back\n"
    "                tz ZONE   the device moves to zone UTC, +HH:MM or -HH:MM (UTC+H also)\n"
    "                (wait moves the clock with the game's time; clock and tz pass no time)\n"
    "                restart ends the game as a kill would and starts it again on the same\n"
    "                stored settings\n";

// The longest any one tap's animations may take to settle.
constexpr double kSettleSeconds = 30.0;

// Returns 2 so that a caller can write "return Usage(...)". That status marks a bad command line
// or script; a level or a game that fails gives 1.
int Usage(const std::string& problem) {
    std::cerr << "clearway-sim: " << problem << "\n" << kUsage;
    return 2;
}

// The level file at `path`; false when it cannot be played, with the one error line printed. The
// entries it holds off the grid, which the board ignores, are a warning line each.
bool ReadLevel(const std::string& path, game::LevelData* level) {
    std::string error;
    std::vector<std::string> warnings;
    if (!game::LevelFile::ReadFile(path, level, &error, &warnings)) {
        std::cerr << "clearway-sim: " << error << "\n";
        return false;
    }
    // Warnings go to standard error like the errors do, which keeps standard output to the JSON
    // report alone. They do not stop the run.
    for (const std::string& warning : warnings) {
        std::cerr << "clearway-sim: warning: " << warning << "\n";
    }
    return true;
}

// Plays the --game mode in one pass: options first, then the starting clock, the script and the
// optional board, and only then the session. A mistake in the input therefore ends the run before
// a game is built. `args` is the whole command line, with --game itself still in it.
int RunGame(const std::vector<std::string>& args) {
    sim::SimSession::GameStart start;
    std::optional<std::string> levelFile;
    std::optional<std::string> scriptPath;
    std::optional<sim::ClockStart> clockGiven;
    std::optional<engine::DateTime> dateGiven;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--game") continue;
        // Every option past this point takes a value. A name added to this list also needs a
        // branch below, or it falls into the last one, which reads its value as a whole number.
        if (arg != "--level" && arg != "--level-file" && arg != "--coins" && arg != "--hammers" &&
            arg != "--bombs" && arg != "--undos" && arg != "--hints" && arg != "--script" &&
            arg != "--clock" && arg != "--date") {
            // rfind with position 0 can only match at the start, so this is a plain "begins with
            // --" test.
            if (arg.rfind("--", 0) == 0) return Usage("unknown option '" + arg + "' with --game");
            return Usage("--game takes no level file of its own, not '" + arg +
                         "' (use --level-file)");
        }
        if (i + 1 >= args.size()) return Usage(arg + " needs a value");
        // The value is taken whatever it looks like and skipped by the loop. "--coins -5" thus
        // reaches the range check below and is refused there, not as an unknown option.
        const std::string& value = args[++i];
        if (arg == "--level-file") {
            levelFile = value;
        } else if (arg == "--script") {
            scriptPath = value;
        } else if (arg == "--clock") {
            const std::optional<sim::ClockStart> clock = sim::ParseIsoTime(value);
            if (!clock) {
                return Usage("--clock needs a time such as 2024-05-01T10:00:00+02:00, not '" +
                             value + "'");
            }
            clockGiven = clock;
        } else if (arg == "--date") {
            dateGiven = sim::ParseIsoDate(value);
            if (!dateGiven) {
                return Usage("--date needs a calendar date such as 2024-05-01, not '" + value +
                             "'");
            }
        } else {
            const auto number = sim::ParseInt(value);
            // Levels count from 1, while a stock may be empty. ParseInt gives nothing for "3x" or
            // for a number too large for an int, so those end in the same message.
            const int least = arg == "--level" ? 1 : 0;
            if (!number || *number < least) {
                return Usage(arg + " needs a whole number of at least " + std::to_string(least) +
                             ", not '" + value + "'");
            }
            if (arg == "--level") start.level = *number;
            if (arg == "--coins") start.coins = *number;
            if (arg == "--hammers") start.hammers = *number;
            if (arg == "--bombs") start.bombs = *number;
            if (arg == "--undos") start.undos = *number;
            if (arg == "--hints") start.hints = *number;
        }
    }
    if (!scriptPath) return Usage("--game needs a --script");
    // GameStart's own defaults stand unless --clock replaces both the time and the zone. --date
    // then changes the day of whichever clock won.
    sim::ClockStart clock{start.clock, start.utcOffset};
    if (clockGiven) clock = *clockGiven;
    if (dateGiven) {
        const engine::DateTime& local = clock.local;
        // Only a clock given by the player can contradict --date; the default one simply moves to
        // the new day. The local dates are compared, so 2024-05-01T00:30+02:00 agrees with --date
        // 2024-05-01 although it is still April 30 in UTC.
        if (clockGiven &&
            (local.Year() != dateGiven->Year() || local.Month() != dateGiven->Month() ||
             local.Day() != dateGiven->Day())) {
            return Usage("--date and --clock name different dates");
        }
        clock = sim::OnDate(clock, *dateGiven);
    }
    start.clock = clock.local;
    start.utcOffset = clock.utcOffset;

    std::vector<sim::ScriptAction> actions;
    std::string error;
    if (!sim::ReadScript(*scriptPath, &actions, &error)) return Usage(error);

    // This path only names the level in the report. It is the catalogue's file for the starting
    // level unless --level-file gives another.
    std::string levelPath = game::LevelFile::Path(start.level);
    if (levelFile) {
        game::LevelData board;
        if (!ReadLevel(*levelFile, &board)) return 1;
        start.board = board;
        levelPath = *levelFile;
    }

    // One session serves the whole script, restarts included. `taps` and `refused` live outside
    // it, so they keep what happened before a restart.
    sim::SimSession session;
    if (!session.StartGame(start, &error)) {
        std::cerr << "clearway-sim: " << error << "\n";
        return 1;
    }
    std::vector<int> taps;
    std::vector<sim::SimSession::RefusedPress> refused;
    for (const sim::ScriptAction& action : actions) {
        switch (action.kind) {
            case sim::ScriptAction::Kind::PRESS:
                // Press returns an empty string when the button acted. A refusal does not stop the
                // script: it is kept with its script line for the report, and the next action
                // runs.
                if (std::string why = session.Press(action.name); !why.empty()) {
                    refused.push_back({action.line, action.name, why});
                }
                break;
            case sim::ScriptAction::Kind::TAP:
                session.TapCell(action.x, action.y);
                // Stored flat, x then y, the same shape main builds for ReportJson.
                taps.push_back(action.x);
                taps.push_back(action.y);
                break;
            case sim::ScriptAction::Kind::WAIT:
                session.Wait(action.seconds);
                break;
            case sim::ScriptAction::Kind::SETTLE:
                // The result is not looked at, so the script goes on after at most 30 seconds of
                // game time.
                session.SettleGame(kSettleSeconds);
                break;
            case sim::ScriptAction::Kind::CLOCK:
                // The span carries its sign: a negative one sets the clock back.
                session.SetClockBy(action.span);
                break;
            case sim::ScriptAction::Kind::ZONE:
                session.MoveToZone(action.span);
                break;
            case sim::ScriptAction::Kind::RESTART:
                // Without a running game there is nothing left to play, so this ends the run with
                // status 1 and prints no report.
                if (!session.Restart(&error)) {
                    std::cerr << "clearway-sim: " << error << "\n";
                    return 1;
                }
                break;
        }
    }
    // Refused presses show up in the report only; the exit status stays 0.
    std::cout << session.GameReportJson(levelPath, taps, refused);
    return 0;
}

}  // namespace

// Plays a single level unless --game is present. It parses the options, reads the level, gathers
// the taps into one flat list from --taps or the solution, checks them against the board, and only
// then starts the session and plays them in order.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The mode is picked before any option is parsed, because the two modes accept different
    // options. --game may therefore stand anywhere on the line.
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
            // Asked-for help goes to standard output with status 0, unlike Usage, which writes to
            // standard error and returns 2.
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
            // from_chars also reads "inf" and "nan". The negated comparison refuses nan, for which
            // every ordering test is false, and isfinite refuses inf. Comparing ptr with the end
            // refuses trailing text such as "2s".
            if (ec != std::errc() || ptr != value.data() + value.size() || !(seconds >= 0.0) ||
                !std::isfinite(seconds)) {
                return Usage("--interval needs a number of seconds of at least 0, not '" + value +
                             "'");
            }
            interval = seconds;
        } else if (arg == "--solution") {
            solution = true;
        } else if (arg.rfind("--", 0) == 0) {
            // Only a double dash marks an option here; apart from -h, a word with a single dash is
            // taken as the level's path.
            return Usage("unknown option '" + arg + "'");
        } else if (path) {
            return Usage("one level file only, not also '" + arg + "'");
        } else {
            path = arg;
        }
    }
    if (!path) return Usage("no level file given");
    // The optional tells "not given" from "given but empty": --taps "" counts as given, clashes
    // with --solution, and alone plays no taps.
    if (solution && tapsText) return Usage("--taps and --solution exclude each other");

    game::LevelData level;
    // The level is read before the taps are parsed, since their bounds come from its size.
    if (!ReadLevel(*path, &level)) return 1;
    std::string error;
    std::vector<int> taps;
    if (tapsText && !sim::ParseTaps(*tapsText, &taps, &error)) return Usage(error);
    if (solution) {
        for (const game::NodeComponent& step : level.solution) {
            taps.push_back(step.posX);
            taps.push_back(step.posY);
        }
    }
    // The whole list is checked before the session exists, so a bad cell at the end does not leave
    // a half-played level. Cells count from 0: on a board 9 wide, column 8 is the last and 9 is
    // refused.
    for (size_t i = 0; i + 1 < taps.size(); i += 2) {
        if (taps[i] < 0 || taps[i + 1] < 0 || taps[i] >= level.sizeWidth ||
            taps[i + 1] >= level.sizeHeight) {
            const std::string cell = std::to_string(taps[i]) + "," + std::to_string(taps[i + 1]);
            const std::string size =
                std::to_string(level.sizeWidth) + " x " + std::to_string(level.sizeHeight);
            // The same fault has two sources. A solution step off the board is an error in the
            // level file, so it gives status 1 and names the file; a --taps cell is the caller's
            // and goes through Usage.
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
            // Rounding matters because kFrameTime is a float slightly above 1/60: 0.5 seconds
            // comes to about 29.999998 frames, which a plain cast would cut to 29 instead of 30.
            // Intervals under half a frame give 0, leaving just the one frame that TapCell runs
            // itself.
            session.Frames(static_cast<int>(std::lround(*interval / sim::SimSession::kFrameTime)));
        } else {
            session.Settle(kSettleSeconds);
        }
    }
    // With --interval the last wait may end in mid-animation, and with no taps nothing has settled
    // yet. The board has to be at rest before the out-of-moves wait is run out and the report is
    // read.
    session.Settle(kSettleSeconds);
    session.FinishOutOfMoves();
    std::cout << session.ReportJson(*path, taps);
    // Status 0 says that the run was played and reported, not that the level was cleared; the
    // report's "state" tells that.
    return 0;
}

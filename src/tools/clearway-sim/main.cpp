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

#include "SimSession.h"
#include "TapList.h"
#include "game/managers/LevelParser.h"

namespace {

constexpr const char* kUsage =
    "usage: clearway-sim LEVEL.json [--taps \"x,y x,y ...\"] [--solution] [--interval SECONDS]\n"
    "  --taps        the cells to tap, in order, as column,row pairs (0,0 is the top left)\n"
    "  --solution    tap the file's own solution steps instead\n"
    "  --interval S  seconds between taps (default: let every animation settle)\n";

// The longest any one tap's animations may take to settle.
constexpr double kSettleSeconds = 30.0;

int Usage(const std::string& problem) {
    std::cerr << "clearway-sim: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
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
    if (!game::LevelParser::ReadLevelFile(*path, &level, &error)) {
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

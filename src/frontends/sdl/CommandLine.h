#pragma once

#include <optional>
#include <string>
#include <vector>

namespace frontend {

// The `clearway` command line.
class CommandLine {
public:
    struct Options {
        std::string dataDir;        // empty: the user's data folder
        std::string fontPath;       // empty: fontconfig's match
        std::string logFile;        // empty: console only
        std::string screenshotDir;  // where F12 and SIGUSR1 screenshots go; empty: "."
        int windowWidth = 540;
        int windowHeight = 960;
        int benchFrames = 0;     // > 0: play the largest level's solution, report, quit
        int maxFrames = 0;       // > 0: quit after this many frames
        bool authoring = false;  // --authoring: the level author's keys (G, C) act
        bool help = false;
    };

#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif

    // Whether the authoring keys (G credits coins, C re-imports the level files) act: only for
    // a game started with --authoring, and in every debug build. A player's build ignores them.
    static bool AuthoringKeys(const Options& options, bool debugBuild = kDebugBuild) {
        return options.authoring || debugBuild;
    }

    // Parses argv[1..]. Accepts "--name value" and "--name=value". Nothing on error, with
    // `*error` saying which argument is wrong.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string* error);

    static std::string Usage();
};

}  // namespace frontend

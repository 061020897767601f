/*
 * Turns the argument list into an Options value, or into one error message, in a single pass from
 * left to right. Parse starts from the defaults in Options, splits off an inline value, deals with
 * the flags that need none, and fetches a value for the other options before storing it. Numbers
 * go through ParseInt and ParseSize, which accept a text only as a whole. The first bad argument
 * ends the pass, and the partly filled Options is dropped.
 */
#include "frontends/sdl/CommandLine.h"

#include <charconv>

namespace frontend {

namespace {

// from_chars takes no leading space or plus sign and stops at the first character that does not
// fit, so the stop must be the end of the text: "60" passes, "60fps" and "" do not. A number too
// large for int comes back as an error code. `*out` is written only on success.
bool ParseInt(const std::string& text, int min, int* out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min) return false;
    *out = value;
    return true;
}

bool ParseSize(const std::string& text, int* width, int* height) {
    // The first 'x' splits the text, so "540x960" gives "540" and "960", while "540x960x2" leaves
    // "960x2", which ParseInt refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), 1, width) && ParseInt(text.substr(x + 1), 1, height);
}

}  // namespace

std::optional<CommandLine::Options> CommandLine::Parse(const std::vector<std::string>& args,
                                                       std::string* error) {
    Options options;
    auto fail = [&](const std::string& message) -> std::optional<Options> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--log-file=a=b" has the value "a=b".
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--authoring") {
            if (inlineValue) return fail("--authoring takes no value");
            options.authoring = true;
            continue;
        }
        const bool known = name == "--data-dir" || name == "--font" || name == "--log-file" ||
                           name == "--screenshot-dir" || name == "--window" ||
                           name == "--bench-frames" || name == "--max-frames";
        // Checked before a value is looked for, so a mistyped last option is reported as unknown,
        // not as lacking a value.
        if (!known) return fail("unknown option " + args[i]);
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i here keeps the loop from reading the value as the next option.
            value = args[++i];
        } else {
            return fail(name + " needs a value");
        }
        if (name == "--data-dir") {
            // An empty dataDir means the default folder in Options, so "--data-dir=" is refused
            // rather than quietly taken as that.
            if (value.empty()) return fail("--data-dir needs a folder");
            options.dataDir = value;
        } else if (name == "--font") {
            if (value.empty()) return fail("--font needs a font file");
            options.fontPath = value;
        } else if (name == "--log-file") {
            options.logFile = value;
        } else if (name == "--screenshot-dir") {
            options.screenshotDir = value;
        } else if (name == "--window") {
            if (!ParseSize(value, &options.windowWidth, &options.windowHeight)) {
                return fail("--window takes WIDTHxHEIGHT in points, such as 540x960, not \"" +
                            value + "\"");
            }
        } else if (name == "--bench-frames") {
            if (!ParseInt(value, 1, &options.benchFrames)) {
                return fail("--bench-frames takes a positive number of frames, not \"" + value +
                            "\"");
            }
        } else if (name == "--max-frames") {
            if (!ParseInt(value, 1, &options.maxFrames)) {
                return fail("--max-frames takes a positive number of frames, not \"" + value +
                            "\"");
            }
        }
    }
    return options;
}

std::string CommandLine::Usage() {
    return "Usage: clearway [options]\n"
           "  --data-dir DIR        keep the stored settings in DIR (default: the user's data\n"
           "                        folder, $XDG_DATA_HOME/clearway or ~/.local/share/clearway)\n"
           "  --font PATH           the font file for all text (default: fontconfig's DejaVu\n"
           "                        Sans or best sans-serif match)\n"
           "  --window WxH          window size in points (default 540x960)\n"
           "  --log-file PATH       also append the log to PATH\n"
           "  --screenshot-dir DIR  where F12 (or SIGUSR1) saves screenshots (default: .)\n"
           "  --bench-frames N      play the largest level's solution for N frames, print frame\n"
           "                        times and quit\n"
           "  --max-frames N        quit after N frames\n"
           "  --authoring           the authoring keys act: G gives 200 coins, C re-imports\n"
           "                        the level files (always on in debug builds)\n"
           "  --help                this text\n";
}

}  // namespace frontend

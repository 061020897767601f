#include "engine/io/ConsoleLogSink.h"

#include <string>

namespace engine {

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 12);
    line.append("[").append(LogLevelName(level)).append("] ").append(text).append("\n");
    // One write per line, so lines from several sources do not interleave.
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

}  // namespace engine

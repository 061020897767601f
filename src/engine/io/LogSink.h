#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning" or "Error".
std::string_view LogLevelName(LogLevel level);

// Receives every line written through Log.
class LogSink {
public:
    virtual ~LogSink();
    // `text` is the line exactly as logged, without a level prefix or a line end.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace engine

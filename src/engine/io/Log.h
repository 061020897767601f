#pragma once

#include <memory>
#include <string_view>

#include "engine/io/LogSink.h"

namespace engine {

// The engine's and the game's log. Every line goes to each registered sink, in the order the
// sinks were added; with no sink registered, lines are dropped. The text reaches the sinks
// exactly as given (tests compare it); sinks that show lines to people add the level.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adding a sink already registered, or null, does nothing.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

}  // namespace engine

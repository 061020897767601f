#pragma once

#include <cstdio>
#include <string_view>

#include "engine/io/LogSink.h"

namespace engine {

// Writes each line to a console stream (stderr unless given) as "[Level] text".
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(std::FILE* stream = stderr) : stream_(stream) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* stream_;
};

}  // namespace engine
